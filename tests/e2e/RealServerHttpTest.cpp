// The game's client against the reference server: both sides of every request are the shipped code.
#include "e2e/RealServerFixture.h"
#include "e2e/ServerRelay.h"

#include <gtest/gtest.h>

namespace {

using METHOD = HttpSystem::METHOD;

// Names come back in the dictionary's own iteration order, so comparing the result with a list
// checks the order of the fields as well as their presence.
std::vector<std::string> Keys(const JsonDictionary& fields) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : fields)
        keys.push_back(key);
    return keys;
}

std::string Field(const HttpResponse& response, const char* key) {
    return JsonParser::getTextByKeyFromJson(response.text, key);
}

// Adds nothing to the fixture but a suite name. The server is a member of the fixture and is built
// anew for each test, so an account registered in one test is unknown in the next and has to be
// registered again.
class RealServerHttpTest : public RealServerFixture {};

TEST_F(RealServerHttpTest, CredentialsTravelInsideTheTokenAndTheServerReadsThemBack) {
    // The base URL moves to the relay before the first request, so the relay sees the client's
    // traffic and its request 0 is the registration.
    ServerRelay relay(server.BaseUrl());
    HttpSystem::SetBaseUrl(relay.BaseUrl());
    const HttpResponse registered = Register("Ann", "ann@example.org", "s3cret pw");
    ASSERT_EQ(registered.responseCode, 200) << registered.text;

    const RecordedRequest sent = relay.Requests().at(0);
    // The caller passed name, email, password and is_agree. The token takes the place of the pair,
    // between name and is_agree, and the eight common parameters follow the caller's fields.
    EXPECT_EQ(Keys(JsonParser::ParseJsonToDictionary(sent.body)),
              (std::vector<std::string>{"name", "auth_token", "is_agree", "game_id", "rp_id", "platform_id",
                                        "app_ver", "game_store", "ir", "ut", "ui"}));
    // The raw body is searched, not its parsed fields, so a password or address left in clear
    // anywhere in it fails the test.
    EXPECT_EQ(sent.body.find("s3cret"), std::string::npos) << sent.body;
    EXPECT_EQ(sent.body.find("ann@example.org"), std::string::npos) << sent.body;

    // The server decrypted the same address and password: it stored the one and checks the other.
    const auto accounts = Rows("SELECT name, email, password_hash FROM accounts");
    ASSERT_EQ(accounts.size(), 1u);
    EXPECT_EQ(accounts[0][0], "Ann");
    EXPECT_EQ(accounts[0][1], "ann@example.org");
    // This only shows that the column does not hold the password in clear; the two logins below
    // show that the server can still check it.
    EXPECT_EQ(accounts[0][2].find("s3cret"), std::string::npos);
    const HttpResponse login =
        Request(METHOD::POST, Identity("ann@example.org", "s3cret pw"), "/api/v1/login");
    EXPECT_EQ(login.responseCode, 200) << login.text;
    EXPECT_EQ(Field(login, "name"), "Ann");
    // Only the last character differs, so a 401 here means the password was compared to its end.
    EXPECT_EQ(Request(METHOD::POST, Identity("ann@example.org", "s3cret pX"), "/api/v1/login").responseCode,
              401);
}

TEST_F(RealServerHttpTest, EachMethodSignsWhatTheServerChecks) {
    // Registered before the base URL moves to the relay, so the relay's request 0 is the first
    // case of the table and not this registration.
    ASSERT_EQ(Register("Bo", "bo@example.org", "pass-word").responseCode, 200);
    ServerRelay relay(server.BaseUrl());
    HttpSystem::SetBaseUrl(relay.BaseUrl());
    // The order of the cases matters: the account is read, then deleted, then asked for again with
    // the same identity, which must turn the 200 into a 401.
    const struct {
        METHOD method;
        const char* path;
        JsonDictionary fields;
        int64_t status;
    } cases[] = {
        {METHOD::GET, "/api/v1/leaders", {{"name", "Bo"}, {"resultId", 14}, {"1", 120}}, 200},
        {METHOD::GET, "/api/v1/account", Identity("bo@example.org", "pass-word"), 200},
        {METHOD::POST,
         "/api/v1/statistic",
         {{"wh", "1x1"}, {"action_id", 1}, {"description", "d"}, {"is_first", "1"}},
         200},
        {METHOD::DELETE, "/api/v1/account", Identity("bo@example.org", "pass-word"), 200},
        // The account is gone: the same identity no longer reads it.
        {METHOD::GET, "/api/v1/account", Identity("bo@example.org", "pass-word"), 401},
    };
    size_t index = 0;
    for (const auto& c : cases) {
        const std::string name = std::string(HttpSystem::MethodName(c.method)) + " " + c.path;
        const HttpResponse r = Request(c.method, c.fields, c.path);
        EXPECT_EQ(r.responseCode, c.status) << name << ": " << r.text;
        // Each case sends one request, so the index stays in step with the table; at() throws if
        // the relay recorded fewer.
        const RecordedRequest sent = relay.Requests().at(index++);
        EXPECT_EQ(sent.method, HttpSystem::MethodName(c.method));
        // The signature is optional and is dereferenced below, so a missing one has to end the
        // test here.
        ASSERT_TRUE(sent.signature) << name;
        // GET signs the caller's fields as passed; POST and DELETE sign the body they send.
        const std::string signedText =
            c.method == METHOD::GET ? JsonParser::DictionaryToJson(c.fields) : sent.body;
        // For the GET of the account the signed text holds the plain email and password fields,
        // although they are not what a token request shows on the wire; for its DELETE it is the
        // body as sent.
        EXPECT_EQ(*sent.signature, DigitalSignatureSystem::CreateSignature(signedText)) << name;
    }
    // The DELETE case removed the only account, while the single statistic report stays stored.
    EXPECT_TRUE(Rows("SELECT id FROM accounts").empty());
    EXPECT_EQ(Rows("SELECT id FROM statistics").size(), 1u);
}

// The signature of a GET covers the JSON of the fields, but the query carries them as text. A 200
// therefore means that the server came to the same signed text for that shape of field; a mismatch
// gives 401, as the tampering test below shows.
TEST_F(RealServerHttpTest, GetFieldsOfEveryShapeAreReadAndTheirSignatureHolds) {
    ASSERT_EQ(Register("Cy", "cy@example.org", "pass-word").responseCode, 200);
    const struct {
        const char* why;
        JsonDictionary fields;
    } cases[] = {
        {"no fields", {}},
        {"reserved characters and a space", {{"name", "A & B = C/D?+%"}, {"q", "two words"}}},
        {"UTF-8 text", {{"name", "Zoë ✓"}}},
        {"integers and a number written as text", {{"n", 3}, {"m", -12}, {"t", "7"}, {"z", "007"}}},
        {"a float and a boolean", {{"f", 1.5}, {"b", true}}},
        {"an empty text", {{"name", ""}}},
        {"the cache field", {{HttpSystem::KEY_CACHED_DATA_PARAM, "leaders_key_cache"}}},
        {"identity first", {{"email", "cy@example.org"}, {"password", "pass-word"}, {"1", 5}}},
        {"identity last", {{"1", 5}, {"email", "cy@example.org"}, {"password", "pass-word"}}},
        {"e-mail only", {{"email", "cy@example.org"}, {"name", "Cy"}}},
        {"password before e-mail", {{"password", "pass-word"}, {"email", "cy@example.org"}}},
        {"e-mail apart from the password",
         {{"email", "cy@example.org"}, {"name", "Cy"}, {"password", "pass-word"}}},
    };
    for (const auto& c : cases) {
        const HttpResponse r = Request(METHOD::GET, c.fields, "/api/v1/leaders");
        EXPECT_EQ(r.responseCode, 200) << c.why << ": " << r.text;
        // Twelve GETs go to the same path in quick succession; clearing the client's rate limit
        // after each keeps one case from affecting the next.
        HttpSystem::ResetRateLimit();
    }
}

TEST_F(RealServerHttpTest, ATamperedRequestOrAWrongSignatureIsRefused) {
    ServerRelay relay(server.BaseUrl());
    HttpSystem::SetBaseUrl(relay.BaseUrl());
    // Overwrites the first byte of the match with 'x', or with 'y' if it already is 'x', so the
    // text always differs and keeps its length: "kept" becomes "xept". An empty search text
    // matches at position 0, which picks the first byte of a signature.
    auto changeByte = [](std::string& text, const std::string& near) {
        const size_t at = text.find(near);
        ASSERT_NE(at, std::string::npos) << near << " in " << text;
        text[at] = text[at] == 'x' ? 'y' : 'x';
    };
    // The same fields serve the POST and the GET cases. The word "kept" is what the changes look
    // for in the body or the query, and what the database is searched for at the end.
    const JsonDictionary report{{"wh", "1x1"}, {"action_id", 1}, {"description", "kept"}};
    // The first case changes nothing and must pass, which ties the 401 of the others to their
    // change. The signature of another body is a well-formed one, made for a text one space
    // longer.
    const struct {
        const char* why;
        METHOD method;
        const char* path;
        ServerRelay::Change change;
        int64_t status;
    } cases[] = {
        {"as sent", METHOD::POST, "/api/v1/statistic", nullptr, 200},
        {"one body byte", METHOD::POST, "/api/v1/statistic",
         [&](RecordedRequest& r) { changeByte(r.body, "kept"); }, 401},
        {"one byte of a common parameter", METHOD::POST, "/api/v1/statistic",
         [&](RecordedRequest& r) { changeByte(r.body, "uptodown"); }, 401},
        {"one signature byte", METHOD::POST, "/api/v1/statistic",
         [&](RecordedRequest& r) { changeByte(*r.signature, ""); }, 401},
        {"the signature of another body", METHOD::POST, "/api/v1/statistic",
         [](RecordedRequest& r) { r.signature = DigitalSignatureSystem::CreateSignature(r.body + " "); },
         401},
        {"no signature", METHOD::POST, "/api/v1/statistic", [](RecordedRequest& r) { r.signature.reset(); },
         401},
        {"one byte of a signed GET field", METHOD::GET, "/api/v1/leaders",
         [&](RecordedRequest& r) { changeByte(r.target, "kept"); }, 401},
        {"one signature byte of a GET", METHOD::GET, "/api/v1/leaders",
         [&](RecordedRequest& r) { changeByte(*r.signature, ""); }, 401},
    };
    for (const auto& c : cases) {
        // Set before the request goes out, since the relay applies it on the way to the server.
        relay.SetChange(c.change);
        const HttpResponse r = Request(c.method, report, c.path);
        EXPECT_EQ(r.responseCode, c.status) << c.why << ": " << r.text;
    }
    // Only the untouched report was stored.
    const auto stored = Rows("SELECT description FROM statistics");
    // Five altered POSTs went to the same path, so a single row also shows that a refused report
    // leaves nothing in the table.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0][0], "kept");
}

TEST_F(RealServerHttpTest, AStoppedServerGivesStatusZeroAndTheCallbackRuns) {
    // Proves that the server was reachable first, so the zeros below come from stopping it.
    ASSERT_EQ(Request(METHOD::GET, {}, "/api/v1/version").responseCode, 200);
    // Idle kept-alive connections hold the server's exit back by its keep-alive timeout; drop them.
    HttpClient::Instance().AbortAll();
    ASSERT_EQ(server.Stop(), 0);
    // Without an HTTP answer the request still finishes: isDone is set, the status is 0 and the
    // text is empty, whatever the method.
    for (const METHOD method : {METHOD::GET, METHOD::POST, METHOD::DELETE}) {
        const HttpResponse r = Request(method, {{"a", 1}}, "/api/v1/statistic");
        EXPECT_TRUE(r.isDone) << HttpSystem::MethodName(method);
        EXPECT_EQ(r.responseCode, 0) << HttpSystem::MethodName(method);
        EXPECT_EQ(r.text, "");
    }
    // An optional tells a callback that never ran from one that ran with an empty message. The
    // callback writes to it by reference while frames are stepped, so it has to outlive the wait.
    std::optional<std::string> failure;
    HttpSystem::SendPostRequest("/api/v1/error", {{"description", "x"}}, nullptr,
                                [&](const std::string& why) { failure = why; });
    ASSERT_TRUE(StepUntil([&] { return failure.has_value(); }));
    EXPECT_FALSE(failure->empty());
}

} // namespace
