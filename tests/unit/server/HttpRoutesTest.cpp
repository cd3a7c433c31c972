/*
 * Checks how requests find their routes, how paths are decoded and how headers are stored. The
 * handlers in Table write their name and captures into the body, so status and body together show
 * which one ran and with what. Decoding and dispatching are separate steps: a test must fill in
 * the decoded path itself before it calls Dispatch.
 */
#include "HttpRoutes.h"

#include <gtest/gtest.h>

namespace {

// Each route answers with its own name and what its pattern captured.
HttpRoutes Table() {
    HttpRoutes routes;
    auto named = [](std::string name) {
        // The name is copied into the handler, which outlives this call. matches[0] is the whole
        // match, so captures start at 1: /share/abcd/0f gives "share abcd 0f".
        return [name](const WebRequest& request, WebResponse& response) {
            response.body = name;
            for (size_t i = 1; i < request.matches.size(); ++i)
                response.body += " " + request.matches[i];
        };
    };
    routes.Get("/", named("home"));
    routes.Post("/api/v1/statistic", named("stat-post"));
    routes.Delete("/api/v1/account", named("account-delete"));
    routes.Get(R"(/share/([0-9a-f]{4})/([0-9a-f]{2,8}))", named("share"));
    return routes;
}

} // namespace

TEST(HttpRoutesTest, MethodAndDecodedPathPickTheRoute) {
    const HttpRoutes routes = Table();
    // A GET route answers HEAD too. A known path with another method gives 404, just like an
    // unknown path, and a trailing slash makes a different path.
    const struct {
        const char* method;
        const char* target;
        int status;
        const char* body;
    } cases[] = {
        {"GET", "/", 200, "home"},
        {"HEAD", "/", 200, "home"},
        {"POST", "/", 404, ""},
        {"POST", "/api/v1/statistic", 200, "stat-post"},
        {"GET", "/api/v1/statistic", 404, ""},
        {"DELETE", "/api/v1/account", 200, "account-delete"},
        {"GET", "/api/v1/statistic/", 404, ""},
        {"GET", "/share/abcd/0f", 200, "share abcd 0f"},
        // The pattern must match the whole path, not a part of it.
        {"GET", "/share/abcd/0f/more", 404, ""},
        {"GET", "/x/share/abcd/0f", 404, ""},
        {"GET", "/share/%61bcd/0f", 200, "share abcd 0f"},
        {"GET", "/share/abcd/0fz", 404, ""},
        {"PUT", "/", 404, ""},
    };
    for (const auto& c : cases) {
        WebRequest request;
        request.method = c.method;
        request.target = c.target;
        // The pattern sees the decoded path: %61 is "a", so /share/%61bcd/0f matches as
        // /share/abcd/0f.
        request.path = DecodePath(c.target);
        WebResponse response;
        routes.Dispatch(request, response);
        EXPECT_EQ(response.status, c.status) << c.method << " " << c.target;
        EXPECT_EQ(response.body, c.body) << c.method << " " << c.target;
    }
}

TEST(HttpRoutesTest, PathsDecodeEscapesOnlyWhenComplete) {
    // An escape needs two hex digits, or its characters stay as sent. A plus also stays, since it
    // stands for a space only in query strings.
    const struct {
        const char* sent;
        const char* decoded;
    } cases[] = {{"/a%20b", "/a b"}, {"/a+b", "/a+b"},   {"/%2", "/%2"}, {"/%zz", "/%zz"},
                 {"/%", "/%"},       {"/%41%42", "/AB"}, {"/%0a", "/\n"}};
    for (const auto& c : cases)
        EXPECT_EQ(DecodePath(c.sent), c.decoded) << c.sent;
}

TEST(HttpMessageTest, HeadersAreFoundWithoutCaseAndReplacedOnce) {
    WebRequest request;
    request.SetHeader("Bm-Signature", "first");
    request.SetHeader("bm-signature", "second");
    EXPECT_TRUE(request.HasHeader("BM-SIGNATURE"));
    // On a request the first value of a repeated header is kept, while the response below takes
    // the later one.
    EXPECT_EQ(request.Header("bm-Signature"), "first");
    EXPECT_FALSE(request.HasHeader("Bm-Signatur"));
    WebResponse response;
    response.SetContent("{}", "application/json");
    response.SetHeader("content-type", "text/html");
    // SetContent had already added a content type, so a second entry here would mean that the
    // names were compared with their case.
    ASSERT_EQ(response.headers.size(), 1u);
    EXPECT_EQ(response.headers[0].second, "text/html");
}
