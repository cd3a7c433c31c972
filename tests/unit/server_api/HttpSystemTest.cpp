/*
 * Checks how HttpSystem prepares a request and how it reports the state of the connection. Most
 * tests pass a JsonDictionary through one static function and compare key order as well as values,
 * since that order reaches the query string and the signed text. The last test runs a real request
 * as a routine of a component and destroys its object midway. The base URL, the reachability
 * override and the saved install key are shared state outside the dictionaries.
 */
#include "e2e/HttpFixture.h"
#include "persistence/SaveSystem.h"

#include <gtest/gtest.h>

namespace {

class HttpSystemTest : public HttpFixture {};

// Iteration follows insertion order, so comparing this list checks the order of the fields and not
// just their presence.
std::vector<std::string> Keys(const JsonDictionary& d) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : d)
        keys.push_back(k);
    return keys;
}

TEST_F(HttpSystemTest, CommonParametersFollowTheCallersFieldsAndTheCallersValueWins) {
    // The caller's game_id stays second with 999 and is not added again; the seven other common
    // fields are appended behind it.
    JsonDictionary fields{{"score", 5}, {"game_id", 999}};
    HttpSystem::AddCommonParams(fields);
    EXPECT_EQ(Keys(fields), (std::vector<std::string>{"score", "game_id", "rp_id", "platform_id", "app_ver",
                                                      "game_store", "ir", "ut", "ui"}));
    EXPECT_EQ(fields.Find("game_id")->GetInt32(), 999);
    EXPECT_EQ(fields.Find("rp_id")->GetInt32(), 2);
    EXPECT_EQ(fields.Find("game_store")->GetString(), "uptodown_store");
    EXPECT_EQ(fields.Find("ir")->GetString(), "un");
    EXPECT_TRUE(fields.Find("ut")->IsString());
    // The time travels as text, so it is turned back into a number; five seconds of slack cover a
    // slow run.
    const double ut = std::stod(fields.Find("ut")->GetString());
    EXPECT_NEAR(ut, static_cast<double>(std::time(nullptr)), 5);
}

TEST_F(HttpSystemTest, TheInstallKeyIsMadeOnceAndSaved) {
    // Two separate dictionaries are filled, so an equal key can't come from the first one's
    // fields; it has to be remembered between the calls.
    JsonDictionary first, second;
    HttpSystem::AddCommonParams(first);
    HttpSystem::AddCommonParams(second);
    const std::string key = first.Find("ui")->GetString();
    EXPECT_EQ(second.Find("ui")->GetString(), key);
    ASSERT_EQ(key.size(), 10u);
    EXPECT_EQ(key.find_first_not_of(HttpSystem::INSTALL_KEY_CHARS), std::string::npos);
    // The same key must also be in the save data, or a later start of the game would make a new
    // one.
    EXPECT_EQ(SaveSystem::Instance().LoadData<std::string>(SaveSystem::UI_KEY, ""), key);
}

TEST_F(HttpSystemTest, TheTokenTakesThePlaceOfTheLastRemovedCredential) {
    // Here keys is the expected order after the exchange, and e and p are the credentials expected
    // inside the decrypted token.
    struct Case {
        JsonDictionary fields;
        std::vector<std::string> keys;
        std::string e, p;
    };
    // With both credentials present the token lands where the password stood, whatever their
    // order: password, name, email becomes auth_token, name. With just an email it takes the
    // email's place, so name, email, x becomes name, auth_token, x. The absent credential is sent
    // as an empty text.
    const std::vector<Case> cases = {
        {{{"email", "a@b.c"}, {"name", "n"}, {"password", "pw"}}, {"name", "auth_token"}, "a@b.c", "pw"},
        {{{"password", "pw"}, {"name", "n"}, {"email", "a@b.c"}}, {"auth_token", "name"}, "a@b.c", "pw"},
        {{{"name", "n"}, {"email", "only@b.c"}, {"x", 1}}, {"name", "auth_token", "x"}, "only@b.c", ""},
        {{{"password", "p2"}}, {"auth_token"}, "", "p2"},
    };
    for (const Case& c : cases) {
        // ReplaceWithToken edits its argument in place, hence the copy of the constant case.
        JsonDictionary fields = c.fields;
        HttpSystem::ReplaceWithToken(fields);
        EXPECT_EQ(Keys(fields), c.keys);
        const auto credentials = JsonParser::ParseJsonToDictionary(
            AesCryptSystem().DecryptIvAndCheckSumToken(fields.Find("auth_token")->GetString()));
        EXPECT_EQ(Keys(credentials), (std::vector<std::string>{"e", "p", "ts"}));
        EXPECT_EQ(credentials.Find("e")->GetString(), c.e);
        EXPECT_EQ(credentials.Find("p")->GetString(), c.p);
        EXPECT_TRUE(credentials.Find("ts")->IsString());
    }
    // Without an email or a password no token is added and the fields stay as they were.
    JsonDictionary none{{"name", "n"}};
    HttpSystem::ReplaceWithToken(none);
    EXPECT_EQ(Keys(none), (std::vector<std::string>{"name"}));
}

TEST_F(HttpSystemTest, QueriesAreFormEncodedInFieldOrder) {
    // One value covers the escapes: a space becomes +, reserved characters become %XX, and é
    // becomes its two UTF-8 bytes, %C3%A9. Booleans are spelled True, and the marks - _ . ~ pass
    // unchanged.
    const JsonDictionary fields{{"q", "a b&c=d/é"}, {"n", -7}, {"flag", true}, {"safe", "A-z_0.9~"}};
    EXPECT_EQ(HttpSystem::BuildUrlWithParams("http://h/p", fields),
              "http://h/p?q=a+b%26c%3Dd%2F%C3%A9&n=-7&flag=True&safe=A-z_0.9~");
    // With no fields there is no trailing question mark either.
    EXPECT_EQ(HttpSystem::BuildUrlWithParams("http://h/p", {}), "http://h/p");
}

TEST_F(HttpSystemTest, CacheKeysDependOnMethodPathAndFields) {
    const JsonDictionary fields{{"a", 1}};
    const std::string key = HttpSystem::MakeKeyCache(HttpSystem::METHOD::GET, "/api/v1/leaders", fields);
    // The key is a signature over method name, path and the fields as the JSON writer spells them,
    // including the space after the colon. A change in that spelling changes the cache keys too.
    EXPECT_EQ(key, DigitalSignatureSystem::CreateSignature("GET/api/v1/leaders{\"a\": 1}"));
    EXPECT_NE(key, HttpSystem::MakeKeyCache(HttpSystem::METHOD::POST, "/api/v1/leaders", fields));
    EXPECT_EQ(HttpSystem::GetCache(""), "");
    EXPECT_EQ(HttpSystem::GetCache("never_stored"), "");
}

TEST_F(HttpSystemTest, ConnectivityStatesGiveTheirTextsAndFailures) {
    using Kind = NetworkReachability::Kind;
    // An empty failure means that the connection check must not throw for that state.
    struct Case {
        Kind kind;
        int32_t state;
        std::string text;
        std::optional<std::string> failure;
    };
    const std::vector<Case> cases = {
        {Kind::NotReachable, 0, "No internet connection, please connect to internet.",
         "No internet connection, please connect to internet."},
        {Kind::ViaMobileData, 1, "Server is unavailable, please try again later.", std::nullopt},
        {Kind::ViaLocalNetwork, 2, "Server is unavailable, please try again later.", std::nullopt},
        {Kind::Other, -1, "Problem with internet, please try again later.",
         "Problem with internet,  please check connection to internet."},
    };
    for (const Case& c : cases) {
        NetworkReachability::SetOverride(c.kind);
        EXPECT_EQ(HttpSystem::CheckInternetConnection(), c.state);
        EXPECT_EQ(HttpSystem::WhatHappenedToInternet(), c.text);
        if (c.failure) {
            try {
                HttpSystem::CheckPhisycalConnectionInternet();
                // Reached only when nothing was thrown. It records a failure without leaving the
                // loop, so the remaining states still run.
                ADD_FAILURE() << "no failure for state " << c.state;
            } catch (const ConnectionException& e) {
                EXPECT_EQ(e.what(), *c.failure);
            }
        } else {
            EXPECT_NO_THROW(HttpSystem::CheckPhisycalConnectionInternet());
        }
    }
    EXPECT_TRUE(Logged(DebugSystem::INFO_TYPE, "No internet connection."));
    EXPECT_TRUE(Logged(DebugSystem::INFO_TYPE, "Connected via mobile network."));
    EXPECT_TRUE(Logged(DebugSystem::INFO_TYPE, "Connected via Wi-Fi or Ethernet."));
}

TEST_F(HttpSystemTest, ARequestEndsWithItsComponent) {
    SilentListener silent;
    HttpSystem::SetBaseUrl(silent.baseUrl());
    bool called = false;
    host->StartRoutine(
        HttpSystem::PostRequest({{"a", 1}}, "/x", [&](const HttpResponse&) { called = true; }));
    // Two frames let the routine start its transfer, so there is something in flight to end.
    StepFrames(2);
    EXPECT_EQ(HttpClient::Instance().inFlight(), 1u);
    SceneManager::Instance().Destroy(host->gameObject());
    StepFrames(2);
    // The listener sends no answer, so the transfer ends because its routine went away with the
    // object, and the callback stays uncalled.
    EXPECT_EQ(HttpClient::Instance().inFlight(), 0u);
    EXPECT_FALSE(called);
}

} // namespace
