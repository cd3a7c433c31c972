/*
 * Runs the game's HTTP client against a local server and checks both ends: what the server
 * recorded and what the callbacks and the log received. The tests cover the token and signatures,
 * the request limit, the response cache, failed connections, error reports and HTTPS. Most start a
 * routine on the fixture's host, step frames until the callback has run, and then inspect the
 * recorded requests.
 */
#include "e2e/HttpFixture.h"
#include "e2e/TestCertificates.h"
#include "persistence/SaveSystem.h"

#include <gtest/gtest.h>

namespace {

class HttpServerTest : public HttpFixture {
  protected:
    void SetUp() override {
        HttpFixture::SetUp();
        HttpSystem::SetBaseUrl(server.baseUrl());
    }
    // Defaults to the login path. Requests go to whichever base URL is set at the time, so a test
    // can point this helper at another server.
    HttpResponse Post(JsonDictionary fields, const std::string& path = "/api/v1/login") {
        std::optional<HttpResponse> got;
        host->StartRoutine(HttpSystem::PostRequest(std::move(fields), path, Keep(got)));
        EXPECT_TRUE(StepUntil([&] { return got.has_value(); }));
        return got.value_or(HttpResponse{});
    }
    HttpTestServer server;
};

// Keeps the dictionary's own order, which lets a test compare the order of the fields as well as
// their names.
std::vector<std::string> Keys(const JsonDictionary& d) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : d)
        keys.push_back(k);
    return keys;
}

TEST_F(HttpServerTest, CredentialsTravelOnlyInsideTheTokenAndTheServerReadsThemBack) {
    const HttpResponse r =
        Post({{"name", "Ann"}, {"email", "ann@example.org"}, {"password", "s3cret pw"}, {"x", 1}});
    ASSERT_EQ(r.responseCode, 200) << r.text;
    const auto answer = JsonParser::ParseJsonToDictionary(r.text);
    EXPECT_EQ(answer.Find("email")->GetString(), "ann@example.org");
    EXPECT_EQ(answer.Find("password")->GetString(), "s3cret pw");

    const RecordedRequest sent = server.Requests().back();
    EXPECT_EQ(sent.body.find("s3cret"), std::string::npos);
    EXPECT_EQ(sent.body.find("ann@example.org"), std::string::npos);
    // The email and password are gone and auth_token stands in their place, between name and x.
    // The fields added by the client follow the caller's own.
    EXPECT_EQ(Keys(JsonParser::ParseJsonToDictionary(sent.body)),
              (std::vector<std::string>{"name", "auth_token", "x", "game_id", "rp_id", "platform_id",
                                        "app_ver", "game_store", "ir", "ut", "ui"}));
    EXPECT_EQ(sent.contentType, "application/json");
    EXPECT_EQ(sent.accept, "application/json");
    // The request's log line shows the token, never the password.
    ASSERT_TRUE(LoggedStartingWith(
        DebugSystem::INFO_TYPE, "Client POST requested /api/v1/login {\"name\": \"Ann\", \"auth_token\": "));
    for (const auto& [level, message] : lines)
        if (message.starts_with("Client")) {
            EXPECT_EQ(message.find("s3cret"), std::string::npos) << message;
        }
}

TEST_F(HttpServerTest, EachMethodSignsWhatTheServerChecks) {
    const JsonDictionary fields{{"name", "Bo"}, {"n", 3}};
    // All three requests are in flight together, so the loop below tells them apart by method and
    // not by order of arrival.
    std::optional<HttpResponse> get, post, del;
    host->StartRoutine(HttpSystem::GetRequest(fields, "/api/v1/leaders", Keep(get)));
    host->StartRoutine(HttpSystem::PostRequest(fields, "/api/v1/statistic", Keep(post)));
    host->StartRoutine(HttpSystem::DeleteRequest(fields, "/api/v1/account", Keep(del)));
    ASSERT_TRUE(StepUntil([&] { return get && post && del; }));
    EXPECT_EQ(post->responseCode, 200);
    EXPECT_EQ(del->responseCode, 200);
    for (const RecordedRequest& r : server.Requests()) {
        ASSERT_TRUE(r.signature) << r.method;
        if (r.method == "GET") {
            // The caller's fields as passed, before the envelope.
            EXPECT_EQ(*r.signature, DigitalSignatureSystem::CreateSignature("{\"name\": \"Bo\", \"n\": 3}"));
            EXPECT_TRUE(r.target.starts_with("/api/v1/leaders?name=Bo&n=3&game_id=73&rp_id=2&")) << r.target;
            EXPECT_EQ(r.body, "");
        } else {
            // For POST and DELETE the signature covers the body exactly as sent, with the added
            // fields included.
            EXPECT_EQ(*r.signature, DigitalSignatureSystem::CreateSignature(r.body));
            EXPECT_TRUE(r.body.starts_with("{\"name\": \"Bo\", \"n\": 3, \"game_id\": 73")) << r.body;
        }
    }
}

TEST_F(HttpServerTest, ATamperedBodyOrSignatureIsRefused) {
    server.Respond("/tampered", [](const RecordedRequest& r, httplib::Response& res) {
        RecordedRequest changed = r;
        // Puts a space after the opening brace: the JSON still means the same, but its bytes
        // differ from the signed ones, so the answer must be 401.
        changed.body.insert(1, " ");
        HttpTestServer::CheckAndEcho(changed, res);
    });
    server.Respond("/wrong-signature", [](const RecordedRequest& r, httplib::Response& res) {
        RecordedRequest changed = r;
        changed.signature = DigitalSignatureSystem::CreateSignature(r.body + "x");
        HttpTestServer::CheckAndEcho(changed, res);
    });
    EXPECT_EQ(Post({{"a", 1}}, "/tampered").responseCode, 401);
    EXPECT_EQ(Post({{"a", 1}}, "/wrong-signature").responseCode, 401);
    // The control case: the same fields without tampering are accepted, so the two refusals come
    // from the changes made above.
    EXPECT_EQ(Post({{"a", 1}}, "/fine").responseCode, 200);
}

TEST_F(HttpServerTest, TheFifteenthRequestOfAWindowIsRefusedAndTheWindowRunsOnGameTime) {
    int callbacks = 0;
    auto count = [&](const HttpResponse&) { ++callbacks; };
    // Fifteen requests start in one window. The first 14 are answered; the last is dropped before
    // it reaches the server, and its callback does not run.
    for (int i = 0; i < 15; ++i)
        host->StartRoutine(HttpSystem::PostRequest({{"i", i}}, "/api/v1/statistic", count));
    EXPECT_TRUE(StepUntil([&] { return callbacks == 14; }));
    // Extra frames give a late fifteenth callback the chance to show up before the count is
    // checked again.
    StepFrames(10);
    EXPECT_EQ(callbacks, 14);
    EXPECT_EQ(server.Count(), 14u);
    EXPECT_TRUE(
        Logged(DebugSystem::WARNING_TYPE, "request locked, too many requests per minute, try again later."));
    EXPECT_TRUE(Logged(DebugSystem::INFO_TYPE, "Request count: 15, isBlocked: True"));

    // Paused: a minute of real time does not open the window.
    Time::setTimeScale(0);
    // 61 frames of one second at time scale 0 add no game time, so the next request is still
    // refused and the count stays at 14.
    StepFrames(61, 1.0);
    host->StartRoutine(HttpSystem::PostRequest({}, "/api/v1/statistic", count));
    StepFrames(10);
    EXPECT_EQ(callbacks, 14);

    Time::setTimeScale(1);
    // 60 frames of one second at normal scale make a full minute of game time, which opens the
    // window again.
    StepFrames(60, 1.0);
    host->StartRoutine(HttpSystem::PostRequest({}, "/api/v1/statistic", count));
    EXPECT_TRUE(StepUntil([&] { return callbacks == 15; }));
    // The request that opens a new window leaves the counter at 0, not 1.
    EXPECT_EQ(HttpSystem::requestCount(), 0);
}

TEST_F(HttpServerTest, OnlyAGoodAnswerReplacesTheCache) {
    // The handler captures both variables by reference, so changing them between fetches changes
    // the next answer.
    int status = 200;
    std::string text = "first";
    server.Respond("/api/v1/leaders", [&](const RecordedRequest&, httplib::Response& res) {
        res.status = status;
        res.set_content(text, "application/json");
    });
    auto fetch = [&] {
        std::optional<HttpResponse> got;
        // The field's value names the cache entry that a good answer is stored under.
        host->StartRoutine(HttpSystem::GetRequest({{HttpSystem::KEY_CACHED_DATA_PARAM, "leaders_key_cache"}},
                                                  "/api/v1/leaders", Keep(got)));
        EXPECT_TRUE(StepUntil([&] { return got.has_value(); }));
        return got.value_or(HttpResponse{});
    };
    EXPECT_EQ(fetch().responseCode, 200);
    EXPECT_EQ(HttpSystem::GetCache("leaders_key_cache"), "first");
    // The cache field is an ordinary field the server sees.
    EXPECT_NE(server.Requests().back().target.find("is_use_cached_data=leaders_key_cache"),
              std::string::npos);

    status = 500;
    text = "broken";
    EXPECT_EQ(fetch().responseCode, 500);
    EXPECT_EQ(HttpSystem::GetCache("leaders_key_cache"), "first");

    // With no server at all the status is 0, and this must leave the cached text alone just as the
    // 500 did.
    server.Stop();
    EXPECT_EQ(fetch().responseCode, 0);
    EXPECT_EQ(HttpSystem::GetCache("leaders_key_cache"), "first");
}

TEST_F(HttpServerTest, AStoppedServerGivesStatusZeroAndTheCallbackRuns) {
    server.Stop();
    const HttpResponse r = Post({{"a", 1}});
    EXPECT_EQ(r.responseCode, 0);
    EXPECT_EQ(r.text, "");
    // The body is empty, so nothing stands between the colon and the comma in the log line.
    EXPECT_TRUE(LoggedStartingWith(DebugSystem::INFO_TYPE, "Server response 0: , on /api/v1/login"));
}

TEST_F(HttpServerTest, AServerThatNeverAnswersEndsAtTheTimeout) {
    // Checks the default before the test shortens it; TearDown restores it for later tests.
    EXPECT_EQ(HttpSystem::RequestTimeout(), 30);
    SilentListener silent;
    HttpSystem::SetBaseUrl(silent.baseUrl());
    HttpSystem::SetRequestTimeout(0.4);
    std::optional<HttpResponse> got;
    std::optional<std::string> postError;
    host->StartRoutine(HttpSystem::GetRequest("/api/v1/version", Keep(got)));
    // The two ways of sending report a timeout differently: the routine hands over a response with
    // status 0, while this call passes an error text to its last callback.
    HttpSystem::SendPostRequest("/api/v1/error", {}, nullptr, [&](const std::string& e) { postError = e; });
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(StepUntil([&] { return got && postError; }, 3));
    // The lower bound shows that the request really waited instead of failing at once. It is 50 ms
    // below the 400 ms timeout to allow for timer inaccuracy.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(350));
    EXPECT_EQ(got->responseCode, 0);
    EXPECT_NE(postError->find("timed out"), std::string::npos) << *postError;
}

TEST_F(HttpServerTest, AnErrorLoggedTwiceReachesTheErrorEndpointOnce) {
    // Text and context together decide what counts as a repeat: the second call matches the first
    // and is dropped, while the third has no context and is reported separately. Three errors make
    // two requests.
    DebugSystem::Instance().Error("Boom", std::string("AudioSystem"));
    DebugSystem::Instance().Error("Boom", std::string("AudioSystem"));
    DebugSystem::Instance().Error("Boom");
    ASSERT_TRUE(StepUntil([&] { return server.Count() == 2 && HttpClient::Instance().inFlight() == 0; }));
    // Leaves time for an unwanted third report to go out before the requests are counted.
    StepFrames(5);
    auto sent = server.Requests();
    // Descending order puts the AudioSystem report first: the bodies are equal up to the context
    // value, where the letter A sorts above the closing quote of the empty context.
    ASSERT_EQ(sent.size(), 2u);
    // Both go out in the same frame, so they may arrive in either order.
    std::sort(sent.begin(), sent.end(), [](const auto& a, const auto& b) { return a.body > b.body; });
    for (const auto& r : sent) {
        EXPECT_EQ(r.path, "/api/v1/error");
        // Error reports carry neither a signature nor an Accept header, unlike the requests sent
        // through the routines.
        EXPECT_FALSE(r.signature);
        EXPECT_EQ(r.accept, "");
    }
    EXPECT_TRUE(sent[0].body.starts_with(
        "{\"description\": \"Boom\", \"context\": \"AudioSystem\", \"type_id\": 1, \"game_id\": 73"))
        << sent[0].body;
    EXPECT_TRUE(sent[1].body.starts_with("{\"description\": \"Boom\", \"context\": \"\", \"type_id\": 1,"))
        << sent[1].body;
}

TEST_F(HttpServerTest, AnErrorReportLostOnTheWayIsDroppedSilently) {
    server.Stop();
    DebugSystem::Instance().Error("Nobody listens");
    ASSERT_TRUE(StepUntil([&] { return HttpClient::Instance().inFlight() == 0; }));
    // A failed report must not log an error of its own, since that would be reported in turn. The
    // original message is the one error line allowed.
    for (const auto& [level, message] : lines)
        if (level == DebugSystem::ERROR_TYPE) {
            EXPECT_EQ(message, "Nobody listens");
        }
}

TEST_F(HttpServerTest, HttpsIsVerifiedAgainstTheTrustedAuthority) {
    TestCertificates certs(assets / "certs");
    ASSERT_TRUE(certs.made);
    // A second server with its own certificate; the base URL is moved to it, so the fixture's
    // plain server takes no part in this test.
    HttpTestServer tls(certs.file("server.pem"), certs.file("server.key"));
    HttpSystem::SetBaseUrl(tls.baseUrl());

    HttpResponse untrusted = Post({{"a", 1}});
    EXPECT_EQ(untrusted.responseCode, 0);
    // The connection is given up before any request is sent, so the server has recorded nothing
    // and the fields never left the client.
    EXPECT_EQ(tls.Count(), 0u);

    // The new authority applies from the next request on, without restarting the client. TearDown
    // puts the earlier file back.
    HttpClient::Instance().SetCaFile(certs.file("ca.pem"));
    HttpResponse trusted = Post({{"email", "t@e.st"}});
    EXPECT_EQ(trusted.responseCode, 200);
    EXPECT_EQ(JsonParser::ParseJsonToDictionary(trusted.text).Find("email")->GetString(), "t@e.st");
}

} // namespace
