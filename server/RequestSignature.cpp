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
    bool isIdentity = false;
    bool isWholeNumber = false; // written as an integer, so the caller may have passed a number or a text
};

// The fields as JSON; isNumber says which whole-number fields are written as numbers.
template <class IsNumber>
std::string WriteSigned(const std::vector<Field>& fields, IsNumber isNumber) {
    JsonDictionary dictionary;
    size_t wholeNumber = 0;
    for (const Field& field : fields) {
        if (field.isWholeNumber && isNumber(field, wholeNumber++))
            dictionary.Set(field.key, *CanonicalInteger(field.text));
        else
            dictionary.Set(field.key, std::string(field.text));
    }
    return JsonParser::DictionaryToJson(dictionary);
}

std::vector<Field> Inserted(std::vector<Field> fields, size_t at, const Field& field) {
    fields.insert(fields.begin() + static_cast<std::ptrdiff_t>(at), field);
    return fields;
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
    fields.reserve(end + 2);
    std::optional<size_t> tokenAt;
    size_t wholeNumbers = 0;
    for (size_t i = 0; i < end; ++i) {
        if (query[i].first == "auth_token") {
            if (!tokenAt) tokenAt = fields.size();
            continue;
        }
        const bool isWholeNumber = CanonicalInteger(query[i].second).has_value();
        wholeNumbers += isWholeNumber;
        fields.push_back({query[i].first, query[i].second, false, isWholeNumber});
    }

    // The arrangements of the identity the token stands for. The game's is the e-mail followed by the
    // password: the token takes the password's place and the e-mail goes, or takes the e-mail's place
    // when there was no password. Other places of the e-mail follow, for other callers of the client.
    const Field emailField{"email", email, true, false};
    const Field passwordField{"password", password, true, false};
    std::vector<std::vector<Field>> gameArrangements;
    if (!tokenAt) {
        gameArrangements.push_back(fields);
    } else {
        gameArrangements.push_back(Inserted(Inserted(fields, *tokenAt, passwordField), *tokenAt, emailField));
        if (password.empty()) gameArrangements.push_back(Inserted(fields, *tokenAt, emailField));
        if (email.empty()) gameArrangements.push_back(Inserted(fields, *tokenAt, passwordField));
    }

    // First the one text the game signs, its whole numbers typed by field.
    std::vector<std::string> texts;
    for (const std::vector<Field>& arrangement : gameArrangements)
        texts.push_back(
            WriteSigned(arrangement, [](const Field& field, size_t) { return IsNumericField(field.key); }));
    // Then every place and every number-or-text reading of the whole numbers, for fields the game's
    // callers do not send, until the budget of text is spent: a hostile query gets no more than that.
    // Every such text is about as long as the game's, so a long query is not searched at all.
    if (wholeNumbers >= 31 || texts.front().size() > SEARCH_BUDGET_BYTES) return texts;
    const size_t gameReadings = texts.size();
    const size_t places = tokenAt ? fields.size() + 2 : 0;
    size_t budget = SEARCH_BUDGET_BYTES;
    for (size_t arrangementIndex = 0; arrangementIndex < gameReadings + places; ++arrangementIndex) {
        std::vector<Field> arrangement;
        if (arrangementIndex < gameReadings) {
            arrangement = gameArrangements[arrangementIndex];
        } else {
            const size_t place = arrangementIndex - gameReadings;
            if (place == *tokenAt) continue; // the game's own arrangement
            arrangement = Inserted(Inserted(fields, *tokenAt, passwordField), place, emailField);
        }
        for (uint32_t mask = 0; mask < (1u << wholeNumbers); ++mask) {
            std::string text = WriteSigned(
                arrangement, [mask](const Field&, size_t index) { return ((mask >> index) & 1u) == 0; });
            const auto gameEnd = texts.begin() + static_cast<std::ptrdiff_t>(gameReadings);
            if (std::find(texts.begin(), gameEnd, text) != gameEnd) continue;
            if (text.size() > budget) return texts;
            budget -= text.size();
            texts.push_back(std::move(text));
        }
    }
    return texts;
}

bool RequestSignature::VerifyQuery(const QueryPairs& query, std::string_view email, std::string_view password,
                                   std::string_view received) {
    for (const std::string& text : SignedTexts(query, email, password))
        if (VerifyBody(text, received)) return true;
    return false;
}
