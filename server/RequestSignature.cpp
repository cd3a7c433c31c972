#include "RequestSignature.h"

#include "persistence/DigitalSignatureSystem.h"
#include "server_api/JsonParser.h"

#include <algorithm>
#include <charconv>
#include <openssl/crypto.h>
#include <optional>

namespace {

// A text the game's writer would also produce from an integer: optional minus, no leading zeros.
std::optional<int64_t> CanonicalInteger(std::string_view text) {
    int64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    if (std::to_string(value) != text) return std::nullopt;
    return value;
}

struct Field {
    std::string key;
    std::string text;
    std::optional<int64_t> integer;
};

bool TryAllTypings(const std::vector<Field>& fields, std::string_view received) {
    std::vector<size_t> ambiguous;
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].integer) ambiguous.push_back(i);
    if (ambiguous.size() > RequestSignature::MAX_AMBIGUOUS_VALUES) return false;
    for (uint32_t mask = 0; mask < (1u << ambiguous.size()); ++mask) {
        JsonDictionary dictionary;
        size_t bit = 0;
        for (const Field& field : fields) {
            if (field.integer && ((mask >> bit++) & 1u) == 0)
                dictionary.Set(field.key, *field.integer);
            else
                dictionary.Set(field.key, field.text);
        }
        if (RequestSignature::VerifyBody(JsonParser::DictionaryToJson(dictionary), received)) return true;
    }
    return false;
}

} // namespace

const std::vector<std::string_view>& RequestSignature::CommonParameterKeys() {
    static const std::vector<std::string_view> keys = {"game_id",    "rp_id", "platform_id", "app_ver",
                                                       "game_store", "ir",    "ut",          "ui"};
    return keys;
}

bool RequestSignature::Matches(std::string_view expected, std::string_view received) {
    return expected.size() == received.size() &&
           CRYPTO_memcmp(expected.data(), received.data(), expected.size()) == 0;
}

bool RequestSignature::VerifyBody(std::string_view body, std::string_view received) {
    return Matches(DigitalSignatureSystem::CreateSignature(body), received);
}

bool RequestSignature::VerifyQuery(const QueryPairs& query, std::string_view email, std::string_view password,
                                   std::string_view received) {
    // The common parameters were appended after the caller's fields, each only when the caller had not
    // set it, so they form a trailing run of distinct common keys.
    const auto& common = CommonParameterKeys();
    size_t end = query.size();
    std::vector<std::string_view> seen;
    while (end > 0) {
        const std::string& key = query[end - 1].first;
        if (std::find(common.begin(), common.end(), key) == common.end()) break;
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) break;
        seen.push_back(key);
        --end;
    }
    std::vector<Field> callerFields;
    std::optional<size_t> tokenAt;
    for (size_t i = 0; i < end; ++i) {
        if (query[i].first == "auth_token") {
            tokenAt = callerFields.size();
            continue;
        }
        callerFields.push_back({query[i].first, query[i].second, CanonicalInteger(query[i].second)});
    }
    if (!tokenAt) return TryAllTypings(callerFields, received);

    const auto insertAt = [](std::vector<Field> fields, size_t index, const Field& field) {
        fields.insert(fields.begin() + static_cast<std::ptrdiff_t>(index), field);
        return fields;
    };
    const Field emailField{"email", std::string(email), {}};
    const Field passwordField{"password", std::string(password), {}};
    // The token took the password's place; the e-mail may have stood anywhere before or after it.
    // The usual order, the e-mail just before the password, is tried first.
    const std::vector<Field> withPassword = insertAt(callerFields, *tokenAt, passwordField);
    std::vector<size_t> emailPlaces = {*tokenAt};
    for (size_t i = 0; i <= withPassword.size(); ++i)
        if (i != *tokenAt) emailPlaces.push_back(i);
    for (const size_t place : emailPlaces)
        if (TryAllTypings(insertAt(withPassword, place, emailField), received)) return true;
    // Without a password the token took the e-mail's place; without an e-mail, the password's.
    if (password.empty() && TryAllTypings(insertAt(callerFields, *tokenAt, emailField), received))
        return true;
    if (email.empty() && TryAllTypings(insertAt(callerFields, *tokenAt, passwordField), received))
        return true;
    return false;
}
