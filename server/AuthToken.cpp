/*
 * Reads an auth token into the credentials it carries. The token is decrypted, parsed as JSON and
 * checked field by field, and its time is compared with the server's. A failure at any of these
 * steps returns a Problem instead of throwing.
 */
#include "AuthToken.h"

#include "persistence/AesCryptSystem.h"
#include "server_api/JsonParser.h"

#include <algorithm>
#include <charconv>
#include <exception>

AuthToken::Result AuthToken::Read(std::string_view token, int64_t nowSeconds) {
    std::string record;
    try {
        record = AesCryptSystem().DecryptIvAndCheckSumToken(token);
    } catch (const std::exception&) {
        return Problem::MALFORMED;
    }
    JsonDictionary fields;
    try {
        fields = JsonParser::ParseJsonToDictionary(record);
    } catch (const std::exception&) {
        return Problem::MALFORMED;
    }
    const JsonValue* email = fields.Find("e");
    const JsonValue* password = fields.Find("p");
    const JsonValue* time = fields.Find("ts");
    if (!email || !password || !time || !email->IsString() || !password->IsString() || !time->IsString())
        return Problem::MALFORMED;
    int64_t madeAt = 0;
    const std::string& digits = time->GetString();
    const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), madeAt);
    // The whole text must be a number: "17x" stops before the end, and empty or too large text
    // sets an error code.
    if (parsed.ec != std::errc() || parsed.ptr != digits.data() + digits.size()) return Problem::MALFORMED;
    // A time the game cannot have written (before 1970 or after 9999) is no token; the range also keeps
    // the difference below from overflowing for a hostile ts such as INT64_MIN.
    if (madeAt < 0 || madeAt > LATEST_TOKEN_SECONDS) return Problem::MALFORMED;
    // Clamping cannot let a wrong clock through, since either bound is still a full
    // LATEST_TOKEN_SECONDS away from the nearest valid madeAt.
    const int64_t now = std::clamp<int64_t>(nowSeconds, -LATEST_TOKEN_SECONDS, 2 * LATEST_TOKEN_SECONDS);
    const int64_t skew = madeAt > now ? madeAt - now : now - madeAt;
    // The limit works in both directions and includes its end: made at 1000, a token is accepted
    // at 1300 and refused at 1301.
    if (skew > MAX_CLOCK_SKEW_SECONDS) return Problem::CLOCK_SKEW;
    return Credentials{email->GetString(), password->GetString()};
}
