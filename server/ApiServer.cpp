/*
 * Sets up the HTTP server and runs it. A request first meets the head check, which may refuse it
 * before its body is read, then HttpRoutes, and finally the finisher, which completes empty error
 * answers and logs the outcome. Run has to bind before it registers routes, because the public
 * address may depend on the bound port.
 */
#include "ApiServer.h"

#include "ApiRouter.h"
#include "DemoData.h"
#include "HttpRoutes.h"
#include "HttpServer.h"
#include "Routes.h"
#include "ServerLog.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

bool IsChunked(const WebRequest& request) {
    std::string value = request.Header("Transfer-Encoding");
    // Header values may come in any case, and the search also finds the word in a list such as
    // "gzip, Chunked". The lambda takes unsigned char because tolower is undefined for negative
    // values.
    std::transform(value.begin(), value.end(), value.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return value.find("chunked") != std::string::npos;
}

bool Refuse(WebResponse& response, int status, const std::string& message) {
    WriteAnswer(ApiAnswer::Message(status, message), response);
    // The body was not read, so the connection cannot carry another request.
    response.isClosing = true;
    // True tells the head check's caller that the request was answered, which lets the checks
    // return this call directly.
    return true;
}

HttpLimits LimitsOf(const ServerOptions& options) {
    HttpLimits limits;
    limits.maxBodyBytes = ApiServer::MAX_BODY_BYTES;
    limits.workerThreads = options.threads;
    limits.maxConnectionsPerAddress = options.maxConnectionsPerAddress;
    limits.trustedProxy = options.trustedProxy;
    limits.headTimeout = std::chrono::seconds(options.headTimeoutSeconds);
    limits.idleTimeout = std::chrono::seconds(options.idleTimeoutSeconds);
    return limits;
}

} // namespace

ApiServer::ApiServer(const ServerOptions& options)
    : options(options), context(std::make_unique<ServerContext>(options)),
      routes(std::make_unique<HttpRoutes>()),
      server(std::make_unique<HttpServer>(LimitsOf(options), options.certificatePath, options.keyPath)) {}

// Defined here because unique_ptr needs the complete HttpRoutes and HttpServer types to delete
// them, and the header only declares them.
ApiServer::~ApiServer() = default;

void ApiServer::InstallSafetyChecks() {
    // Runs before the body is read, so that a refused upload costs nothing.
    server->SetHeadCheck([this](const WebRequest& request, WebResponse& response) {
        if (IsChunked(request))
            return Refuse(response, 411, "Chunked request bodies are not accepted; send a Content-Length");
        // A length of exactly 65536 passes and 65537 is refused. A number too large for strtoull
        // comes back as its maximum, so it is refused as well.
        if (request.HasHeader("Content-Length") &&
            std::strtoull(request.Header("Content-Length").c_str(), nullptr, 10) > MAX_BODY_BYTES)
            return Refuse(response, 413, "The request body is larger than 64 KiB");
        if (!context->addressLimiter.Allow("ip:" + request.remoteAddress))
            return Refuse(response, 429, "Too many requests, please try again in a minute");
        return false;
    });
    server->SetHandler(
        [this](WebRequest& request, WebResponse& response) { routes->Dispatch(request, response); });
    server->SetFinisher([](const WebRequest& request, WebResponse& response) {
        // Only an error without a body is filled in, so the messages written by handlers stay as
        // they are.
        if (response.status >= 400 && response.body.empty())
            WriteAnswer(ApiAnswer::Message(response.status, response.status == 404
                                                                ? "There is no such page"
                                                                : "The request was refused"),
                        response);
        response.SetHeader("X-Content-Type-Options", "nosniff");
        // The path only: queries carry auth tokens.
        ServerLog::Line(request.method + " " + request.path + " " + std::to_string(response.status));
    });
}

bool ApiServer::Run() {
    InstallSafetyChecks();
    if (!server->Bind(options.bind, options.port, listenFailure)) return false;
    const int port = server->Port();
    const std::string scheme = options.certificatePath.empty() ? "http" : "https";
    // Confirmation links start with this text, so it must be set before requests are served.
    // Without a configured value it is made from the scheme, the bind option and the port the
    // server reports.
    context->publicUrl = options.publicUrl.empty()
                             ? scheme + "://" + options.bind + ":" + std::to_string(port)
                             : options.publicUrl;

    // The registered routes point back to this local router. That holds because server->Run below
    // keeps this function from returning while requests are served.
    ApiRouter router(*routes, *context);
    AddAccountRoutes(router, *context);
    AddReferralRoutes(router, *context);
    AddLeaderRoutes(router, *context);
    AddReportRoutes(router, *context);
    AddNoticeRoutes(router, *context);
    AddSitePages(*routes, *context);
    AddDefaultSocialNetworks(*context);
    if (options.isDemo) AddDemoPlayers(*context);

    ServerLog::Line("listening on " + options.bind + ":" + std::to_string(port));
    server->Run();
    return true;
}

// Run holds its thread until the server stops, so this call has to come from elsewhere.
void ApiServer::Stop() {
    server->Stop();
}
