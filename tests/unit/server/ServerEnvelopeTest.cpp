/*
 * Checks what the server does with a request before it acts on it: signatures rebuilt from a
 * query, tokens, password hashes, rate limits, query parsing and log escaping. The signature tests
 * play the game's side with Sign and hand the server's side only the query and the identity from
 * the token. Time is passed in as a value, so the limits of the windows are tested exactly and
 * without waiting. The parts are tested separately, but the order ParseQueryString keeps matters
 * to signatures, which cover the fields in sequence.
 */
#include "AuthToken.h"
#include "PasswordHash.h"
#include "QueryString.h"
#include "RateLimiter.h"
#include "RequestSignature.h"
#include "ServerLog.h"
#include "persistence/AesCryptSystem.h"
#include "persistence/DigitalSignatureSystem.h"
#include "server_api/JsonParser.h"

#include <gtest/gtest.h>

namespace {

std::string Sign(const JsonDictionary& fields) {
    // The signature covers the JSON text, so the order of the fields and whether a value is a
    // number or a text both change it.
    return DigitalSignatureSystem::CreateSignature(JsonParser::DictionaryToJson(fields));
}

} // namespace

TEST(ServerEnvelopeTest, GetSignaturesAreRebuiltFromTheQuery) {
    // Added to the end of each case's query but absent from its signed fields, so the check has to
    // leave this run out.
    const RequestSignature::QueryPairs common = {
        {"game_id", "73"}, {"rp_id", "2"}, {"ut", "1700000000"}, {"ui", "KEY"}};
    // signedFields is what the game signed, query what it sent, and email and password what the
    // token held. A query does not tell 5 from "5", so either reading may match the signature.
    // "007" can only have been a text, since the number 7 is never written that way.
    const struct {
        JsonDictionary signedFields;
        RequestSignature::QueryPairs query;
        std::string email, password;
        bool isAccepted;
    } cases[] = {
        {{}, {}, "", "", true},
        {{{"resultId", 14}, {"5", "5"}, {"1", 0}},
         {{"resultId", "14"}, {"5", "5"}, {"1", "0"}},
         "",
         "",
         true},
        {{{"email", "a@b.c"}, {"password", "pw"}}, {{"auth_token", "T"}}, "a@b.c", "pw", true},
        {{{"email", "a@b.c"}, {"name", "Ada"}}, {{"auth_token", "T"}, {"name", "Ada"}}, "a@b.c", "", true},
        // A caller's own game_id stays a signed field; the appended run of common keys does not.
        {{{"game_id", 5}}, {{"game_id", "5"}}, "", "", true},
        {{{"resultId", 14}}, {{"resultId", "15"}}, "", "", false},
        {{{"n", "007"}}, {{"n", "007"}}, "", "", true},
        {{{"n", 7}}, {{"n", "007"}}, "", "", false},
        {{{"email", "a@b.c"}, {"password", "pw"}}, {{"auth_token", "T"}}, "a@b.c", "other", false},
        // The token stands at the password's place; the e-mail may have been anywhere.
        {{{"password", "pw"}, {"email", "a@b.c"}}, {{"auth_token", "T"}}, "a@b.c", "pw", true},
        {{{"email", "a@b.c"}, {"name", "Ada"}, {"password", "pw"}},
         {{"name", "Ada"}, {"auth_token", "T"}},
         "a@b.c",
         "pw",
         true},
        {{{"n", 1}, {"password", "pw"}, {"name", "Ada"}, {"email", "a@b.c"}},
         {{"n", "1"}, {"auth_token", "T"}, {"name", "Ada"}},
         "a@b.c",
         "pw",
         true},
        {{{"name", "Ada"}, {"email", "a@b.c"}, {"password", "pw"}, {"resultId", 14}},
         {{"name", "Ada"}, {"auth_token", "T"}, {"resultId", "14"}},
         "a@b.c",
         "pw",
         true},
        // An empty password in the token: the game sent it empty, or sent the e-mail alone.
        {{{"email", "a@b.c"}, {"password", ""}}, {{"auth_token", "T"}}, "a@b.c", "", true},
        {{{"password", "pw"}}, {{"auth_token", "T"}}, "", "pw", true},
        {{{"5", "5"}, {"6", 3}, {"lang", "12"}, {"m", -12}},
         {{"5", "5"}, {"6", "3"}, {"lang", "12"}, {"m", "-12"}},
         "",
         "",
         true},
        {{{"email", "a@b.c"}, {"name", "Ada"}, {"password", "pw"}},
         {{"name", "Ada"}, {"auth_token", "T"}},
         "a@b.c",
         "other",
         false},
    };
    for (const auto& c : cases) {
        RequestSignature::QueryPairs query = c.query;
        query.insert(query.end(), common.begin(), common.end());
        EXPECT_EQ(RequestSignature::VerifyQuery(query, c.email, c.password, Sign(c.signedFields)),
                  c.isAccepted)
            << JsonParser::DictionaryToJson(c.signedFields);
    }
}

TEST(ServerEnvelopeTest, AHostileGetCostsAFewHashesOfItsOwnLength) {
    // 14 numbers and 100 texts around a token: once 2^14 readings times every place of the e-mail.
    RequestSignature::QueryPairs query;
    // The 8 added for each pair leaves room for the quotes, colon and comma that the JSON text
    // puts around it.
    size_t queryLength = 0;
    for (int i = 0; i < 114; ++i) {
        // The first 14 values are all digits, so each could have been signed as a number or as a
        // text: 2^14 = 16384 combinations if all were tried.
        query.emplace_back("f" + std::to_string(i), i < 14 ? std::to_string(i * 7) : std::string(20, 'x'));
        // The token follows f50, so it sits at index 51 and f51 moves to index 52.
        if (i == 50) query.emplace_back("auth_token", "T");
    }
    query.emplace_back("ui", "KEY");
    for (const auto& [key, value] : query)
        queryLength += key.size() + value.size() + 8;
    // Covers both parts of the identity, each part alone, and neither.
    for (const auto& [email, password] : {std::pair{"a@b.c", "pw"}, {"", "pw"}, {"a@b.c", ""}, {"", ""}}) {
        // The game's readings (at most three, each the query plus the identity), then a fixed budget.
        size_t hashed = 0;
        // Adds up the length of each text the check would hash, so the cost is measured in bytes
        // and not in time.
        for (const std::string& text : RequestSignature::SignedTexts(query, email, password))
            hashed += text.size();
        EXPECT_LE(hashed, 3 * (queryLength + 64) + RequestSignature::SEARCH_BUDGET_BYTES);
        EXPECT_FALSE(RequestSignature::VerifyQuery(query, email, password, std::string(64, '0')));
    }
    // However large, the query as the game signs it (fields it does not know are texts) still passes.
    JsonDictionary signedFields;
    for (int i = 0; i < 114; ++i) {
        // Skips the token at index 51: f50 is read from query[50], f51 from query[52]. Values are
        // signed as texts, digits included.
        signedFields.Set("f" + std::to_string(i), query[static_cast<size_t>(i <= 50 ? i : i + 1)].second);
        if (i != 50) continue;
        // E-mail and password go in right after f50, where the token stands in the query.
        signedFields.Set("email", "a@b.c");
        signedFields.Set("password", "pw");
    }
    EXPECT_TRUE(RequestSignature::VerifyQuery(query, "a@b.c", "pw", Sign(signedFields)));
}

TEST(ServerEnvelopeTest, TokensAreReadWithinTheClockWindowOnly) {
    const int64_t now = 1'700'000'000;
    auto token = [](const std::string& ts) {
        // The time is passed as text, so that the cases below can also write times that are not
        // numbers.
        return AesCryptSystem().Base64EncryptWithIvAndCheckSum(
            JsonParser::DictionaryToJson({{"e", "a@b.c"}, {"p", "pw \"x"}, {"ts", ts}}));
    };
    // 300 seconds is the last age accepted; 301 is refused below, in the past and in the future
    // alike.
    const auto fresh = AuthToken::Read(token(std::to_string(now - 300)), now);
    ASSERT_TRUE(std::holds_alternative<Credentials>(fresh));
    EXPECT_EQ(std::get<Credentials>(fresh).email, "a@b.c");
    EXPECT_EQ(std::get<Credentials>(fresh).password, "pw  x") << "the writer turns a quote into a space";
    // CLOCK_SKEW means a believable time too far from now. MALFORMED covers a token that cannot be
    // read and a time that is no number, negative or above LATEST_TOKEN_SECONDS.
    const struct {
        std::string token;
        AuthToken::Problem problem;
    } refused[] = {
        {token(std::to_string(now - 301)), AuthToken::Problem::CLOCK_SKEW},
        {token(std::to_string(now + 301)), AuthToken::Problem::CLOCK_SKEW},
        {token("soon"), AuthToken::Problem::MALFORMED},
        // Times no clock writes; INT64_MIN once overflowed the skew and passed.
        {token(std::to_string(INT64_MIN)), AuthToken::Problem::MALFORMED},
        {token(std::to_string(INT64_MAX)), AuthToken::Problem::MALFORMED},
        {token("-1"), AuthToken::Problem::MALFORMED},
        {token(std::to_string(AuthToken::LATEST_TOKEN_SECONDS + 1)), AuthToken::Problem::MALFORMED},
        {"0123", AuthToken::Problem::MALFORMED},
        {token(std::to_string(now)).substr(0, 60), AuthToken::Problem::MALFORMED}};
    for (const auto& c : refused) {
        const auto result = AuthToken::Read(c.token, now);
        // Checked before std::get, which throws when the variant holds the other type.
        ASSERT_TRUE(std::holds_alternative<AuthToken::Problem>(result)) << c.token;
        EXPECT_EQ(std::get<AuthToken::Problem>(result), c.problem) << c.token;
    }
}

TEST(ServerEnvelopeTest, PasswordHashesAreSaltedAndVerified) {
    const std::string first = PasswordHash::Create("secret", 1000);
    const std::string second = PasswordHash::Create("secret", 1000);
    // The same password and count give different texts because each hash has its own salt, so
    // hashes are compared through Verify and never as strings.
    EXPECT_NE(first, second);
    EXPECT_EQ(first.find("secret"), std::string::npos);
    EXPECT_TRUE(PasswordHash::Verify("secret", first));
    EXPECT_FALSE(PasswordHash::Verify("Secret", first));
    // An empty text, one without fields, a count of zero, a hash two characters short and another
    // scheme must each give false rather than throw.
    for (const std::string& bad : {std::string(), std::string("plain"), std::string("pbkdf2-sha256$0$00$00"),
                                   first.substr(0, first.size() - 2), std::string("md5$1000$00$00")})
        EXPECT_FALSE(PasswordHash::Verify("secret", bad)) << bad;
}

TEST(ServerEnvelopeTest, RateLimiterRefillsPerKey) {
    // 60 tokens may be spent at once, and they come back at one a second: after the bucket is
    // emptied, one second later allows exactly one more call.
    RateLimiter limiter(60);
    const auto start = RateLimiter::Clock::now();
    for (int i = 0; i < 60; ++i)
        EXPECT_TRUE(limiter.Allow("a", start));
    EXPECT_FALSE(limiter.Allow("a", start));
    EXPECT_TRUE(limiter.Allow("b", start)) << "keys have their own buckets";
    EXPECT_TRUE(limiter.Allow("a", start + std::chrono::seconds(1)));
    EXPECT_FALSE(limiter.Allow("a", start + std::chrono::seconds(1)));
    // A limit of 0 turns limiting off rather than refusing everything.
    RateLimiter off(0);
    for (int i = 0; i < 1000; ++i)
        EXPECT_TRUE(off.Allow("a", start));
}

TEST(ServerEnvelopeTest, QueryPairsKeepTheirOrderAndDecode) {
    // The empty piece between && is dropped, a name without "=" gets an empty value, and escapes
    // that are not complete stay as they are.
    const auto pairs = ParseQueryString("b=2&a=x+y%21&&empty=&flag&bad=%zz%4");
    const RequestSignature::QueryPairs expected = {
        {"b", "2"}, {"a", "x y!"}, {"empty", ""}, {"flag", ""}, {"bad", "%zz%4"}};
    EXPECT_EQ(pairs, expected);
}

TEST(ServerEnvelopeTest, LogTextsCannotBreakTheLineOrReachTheTerminal) {
    // Backslashes are doubled so that a typed \n cannot pass for an escaped line break. The nul
    // case gives its length, 4 + 1 + 4 = 9, since a plain literal would end at the nul. The csi
    // literal is split because \x9b would otherwise take in the 2 as another hex digit. U+009B is
    // a control character and is escaped, while é and the no-break space pass unchanged.
    const struct {
        std::string text, logged;
    } cases[] = {
        {"GET /api/v1/version 200", "GET /api/v1/version 200"},
        {"GET /x\nconfirmation link for a@b.c", "GET /x\\nconfirmation link for a@b.c"},
        {"a\r\tb", "a\\r\\tb"},
        {"red \x1b[31m", "red \\x1b[31m"},
        {std::string("nul \0 end", 9), "nul \\x00 end"},
        {"del \x7f", "del \\x7f"},
        {"csi \xc2\x9b"
         "2J",
         "csi \\u009b2J"},
        {"back\\slash", "back\\\\slash"},
        {"caf\xc3\xa9 \xc2\xa0", "caf\xc3\xa9 \xc2\xa0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ServerLog::Escape(c.text), c.logged) << c.logged;
}
