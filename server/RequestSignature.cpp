#include "RequestSignature.h"

#include "foundation/ProgressCurrenciesEnum.h"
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
    std::string_view key;
    std::string_view text;
};

// The caller's fields in their query order with the identity put back at the token's place.
std::string WriteSigned(const std::vector<Field>& fields, size_t tokenAt,
                        const std::vector<Field>& identity) {
    JsonDictionary dictionary;
    const auto add = [&](const Field& field) {
        const std::optional<int64_t> number =
            RequestSignature::IsNumericField(field.key) ? CanonicalInteger(field.text) : std::nullopt;
        if (number)
            dictionary.Set(field.key, *number);
        else
            dictionary.Set(field.key, std::string(field.text));
    };
    for (size_t i = 0; i <= fields.size(); ++i) {
        if (i == tokenAt)
            for (const Field& field : identity)
                add(field);
        if (i < fields.size()) add(fields[i]);
    }
    return JsonParser::DictionaryToJson(dictionary);
}

} // namespace

bool RequestSignature::IsNumericField(std::string_view key) {
    // The common parameters a caller may set itself, the leaderboard's result id and the progress
    // values, which the game sends by type id; health alone travels as text.
    for (const std::string_view numeric : {"game_id", "rp_id", "platform_id", "resultId"})
        if (key == numeric) return true;
    int32_t typeId = 0;
    const auto result = std::from_chars(key.data(), key.data() + key.size(), typeId);
    if (result.ec != std::errc() || result.ptr != key.data() + key.size() || std::to_string(typeId) != key)
        return false;
    const auto name = ProgressCurrenciesEnum::NameOf(typeId);
    return name && !name->empty() && typeId != ProgressCurrenciesEnum::HEALTH;
}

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

std::vector<std::string> RequestSignature::SignedTexts(const QueryPairs& query, std::string_view email,
                                                       std::string_view password) {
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
    std::vector<Field> fields;
    fields.reserve(end);
    std::optional<size_t> tokenAt;
    for (size_t i = 0; i < end; ++i) {
        if (query[i].first == "auth_token") {
            if (!tokenAt) tokenAt = fields.size();
            continue;
        }
        fields.push_back({query[i].first, query[i].second});
    }
    if (!tokenAt) return {WriteSigned(fields, fields.size(), {})};

    // The game's identity is the e-mail followed by the password; the token takes the password's place
    // and the e-mail goes, or takes the e-mail's place when there was no password.
    const Field emailField{"email", email};
    const Field passwordField{"password", password};
    std::vector<std::string> texts = {WriteSigned(fields, *tokenAt, {emailField, passwordField})};
    if (password.empty()) texts.push_back(WriteSigned(fields, *tokenAt, {emailField}));
    if (email.empty()) texts.push_back(WriteSigned(fields, *tokenAt, {passwordField}));
    return texts;
}

bool RequestSignature::VerifyQuery(const QueryPairs& query, std::string_view email, std::string_view password,
                                   std::string_view received) {
    for (const std::string& text : SignedTexts(query, email, password))
        if (VerifyBody(text, received)) return true;
    return false;
}
