/*
 * Runs the shared HttpClient against local servers and checks what a caller gets back. A test
 * builds a request with To, hands it to Start or StartDetached, and then steps frames, since
 * finished transfers are seen by polling the handle or through the callback. Answers of any status
 * end with an empty error, while failed transfers end with status 0, an empty text and a reason.
 * The client is a single shared instance, so the checks on inFlight count on no earlier transfer
 * still running.
 */
#include "e2e/HttpFixture.h"

#include <gtest/gtest.h>

namespace {

using Method = HttpRequest::Method;

class HttpClientTest : public HttpFixture {};

// Both headers go on every request, GET included, so the content type can be checked for each
// method alike.
HttpRequest To(const std::string& url, Method method = Method::Get, std::string body = "") {
    HttpRequest request;
    request.method = method;
    request.url = url;
    request.body = std::move(body);
    request.headers = {{"Content-Type", "application/json"}, {"X-Probe", "42"}};
    return request;
}

TEST_F(HttpClientTest, EachMethodCarriesItsBodyAndHeadersAndGetsStatusAndText) {
    HttpTestServer server;
    // Echoing method and body proves what reached the server: a POST of {"a": 1} must come back as
    // POST:{"a": 1}. The 418 shows that an error status is still an answer, with its text kept and
    // no error set.
    server.Respond("/teapot", [](const RecordedRequest& r, httplib::Response& res) {
        res.status = 418;
        res.set_content(r.method + ":" + r.body, "text/plain");
    });
    struct Case {
        Method method;
        const char* name;
        std::string body;
    };
    for (const Case& c : {Case{Method::Get, "GET", ""}, Case{Method::Post, "POST", "{\"a\": 1}"},
                          Case{Method::Delete, "DELETE", "{\"b\": 2}"}}) {
        HttpHandle handle = HttpClient::Instance().Start(To(server.baseUrl() + "/teapot", c.method, c.body));
        ASSERT_TRUE(StepUntil([&] { return handle.IsDone(); })) << c.name;
        EXPECT_EQ(handle.response().responseCode, 418) << c.name;
        EXPECT_EQ(handle.response().text, std::string(c.name) + ":" + c.body);
        EXPECT_EQ(handle.response().error, "");
        EXPECT_EQ(server.Requests().back().contentType, "application/json");
    }
}

TEST_F(HttpClientTest, SeveralRequestsAreInFlightAtOnceWithoutBlockingTheFrame) {
    HttpTestServer server;
    // Five of these handlers run one after another would need 1.5 s, which is past the 1.2 given
    // to StepUntil below.
    server.Respond("/slow", [](const RecordedRequest&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        res.set_content("late", "text/plain");
    });
    std::vector<HttpHandle> handles;
    for (int i = 0; i < 5; ++i)
        handles.push_back(HttpClient::Instance().Start(To(server.baseUrl() + "/slow")));
    // A single frame is timed. Its 100 ms limit lies well under the handler's 300 ms, so a Step
    // that waited for an answer would fail here.
    const auto before = std::chrono::steady_clock::now();
    SceneManager::Instance().Step(1.0 / 60);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(100));
    EXPECT_EQ(HttpClient::Instance().inFlight(), 5u);
    // All five together take about one handler's time, not five.
    ASSERT_TRUE(
        StepUntil([&] { return std::ranges::all_of(handles, [](auto& h) { return h.IsDone(); }); }, 1.2));
    for (auto& h : handles)
        EXPECT_EQ(h.response().text, "late");
}

TEST_F(HttpClientTest, NoAnswerGivesStatusZeroAnEmptyTextAndTheReason) {
    std::string refusedUrl;
    {
        // The server lives only in this block. Its URL outlives it, which leaves an address where
        // the connection is refused.
        HttpTestServer gone;
        refusedUrl = gone.baseUrl() + "/x";
    }
    SilentListener silent;
    HttpRequest hang = To(silent.baseUrl() + "/x");
    // Much shorter than the 3 given to StepUntil, so the client's own timeout ends this transfer
    // before the test gives up.
    hang.timeoutSeconds = 0.3;

    HttpHandle refused = HttpClient::Instance().Start(To(refusedUrl));
    HttpHandle timedOut = HttpClient::Instance().Start(hang);
    // An unsupported scheme still yields a handle that finishes, so callers handle it like any
    // other failed transfer.
    HttpHandle badUrl = HttpClient::Instance().Start(To("ftp://127.0.0.1/x"));
    ASSERT_TRUE(StepUntil([&] { return refused.IsDone() && timedOut.IsDone() && badUrl.IsDone(); }, 3));
    for (const HttpHandle* h : {&refused, &timedOut, &badUrl}) {
        EXPECT_EQ(h->response().responseCode, 0);
        EXPECT_EQ(h->response().text, "");
        EXPECT_FALSE(h->response().error.empty());
    }
    EXPECT_NE(timedOut.response().error.find("timed out"), std::string::npos) << timedOut.response().error;
}

TEST_F(HttpClientTest, DroppingTheHandleAbortsTheTransfer) {
    SilentListener silent;
    {
        HttpHandle handle = HttpClient::Instance().Start(To(silent.baseUrl() + "/x"));
        SceneManager::Instance().Step(1.0 / 60);
        EXPECT_EQ(HttpClient::Instance().inFlight(), 1u);
    }
    // No frame is stepped between the end of the handle's scope and this check, so the abort has
    // to happen as the handle is destroyed.
    EXPECT_EQ(HttpClient::Instance().inFlight(), 0u);
}

TEST_F(HttpClientTest, AnOversizedAnswerIsAFailedTransfer) {
    HttpTestServer server;
    server.Respond("/huge", [](const RecordedRequest&, httplib::Response& res) {
        // One byte over the limit is enough. The partial text and the server's status are both
        // dropped, as the checks for 0 and "" show.
        res.set_content(std::string(HttpClient::MAX_RESPONSE_BYTES + 1, 'x'), "text/plain");
    });
    HttpHandle handle = HttpClient::Instance().Start(To(server.baseUrl() + "/huge"));
    ASSERT_TRUE(StepUntil([&] { return handle.IsDone(); }));
    EXPECT_EQ(handle.response().responseCode, 0);
    EXPECT_EQ(handle.response().text, "");
    EXPECT_NE(handle.response().error.find("larger"), std::string::npos);
}

TEST_F(HttpClientTest, DetachedTransfersCallBackOnceWhenDone) {
    HttpTestServer server;
    int calls = 0;
    HttpResponse seen;
    // The callback writes to locals by reference, so they have to outlive the transfer; the wait
    // below sees to that.
    HttpClient::Instance().StartDetached(To(server.baseUrl() + "/d"), [&](const HttpResponse& r) {
        ++calls;
        seen = r;
    });
    ASSERT_TRUE(StepUntil([&] { return calls > 0; }));
    // Three more frames give a second callback the chance to show up.
    StepFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen.responseCode, 200);
}

} // namespace
