#include "ApiServer.h"

#include "ApiRouter.h"
#include "DemoData.h"
#include "Routes.h"
#include "ServerLog.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <httplib.h>
#include <sys/socket.h>

namespace {

constexpr size_t KEEP_ALIVE_MAX_REQUESTS = 10000;

bool IsChunked(const httplib::Request& request) {
    if (!request.has_header("Transfer-Encoding")) return false;
    std::string value = request.get_header_value("Transfer-Encoding");
    std::transform(value.begin(), value.end(), value.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return value.find("chunked") != std::string::npos;
}

void Refuse(httplib::Response& response, int status, const std::string& message) {
    WriteAnswer(ApiAnswer::Message(status, message), response);
    // The body was not read, so the connection cannot carry another request.
    response.set_header("Connection", "close");
}

} // namespace

ApiServer::ApiServer(const ServerOptions& options) : options(options) {
    if (!options.certificatePath.empty())
        server =
            std::make_unique<httplib::SSLServer>(options.certificatePath.c_str(), options.keyPath.c_str());
    else
        server = std::make_unique<httplib::Server>();
    context = std::make_unique<ServerContext>(options);
}

ApiServer::~ApiServer() = default;

void ApiServer::InstallSafetyChecks() {
    server->set_payload_max_length(MAX_BODY_BYTES);
    server->set_tcp_nodelay(true);
    server->set_keep_alive_max_count(KEEP_ALIVE_MAX_REQUESTS);
    server->set_read_timeout(10, 0);
    server->set_write_timeout(10, 0);
    const int threads = options.threads;
    server->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    // Runs before the body is read: cpp-httplib 0.11 applies its length limit to Content-Length bodies
    // only, so chunked uploads are refused here.
    server->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        if (IsChunked(request)) {
            Refuse(response, 411, "Chunked request bodies are not accepted; send a Content-Length");
            return httplib::Server::HandlerResponse::Handled;
        }
        if (request.get_header_value_count("Content-Length") > 0 &&
            std::strtoull(request.get_header_value("Content-Length").c_str(), nullptr, 10) > MAX_BODY_BYTES) {
            Refuse(response, 413, "The request body is larger than 64 KiB");
            return httplib::Server::HandlerResponse::Handled;
        }
        if (!context->addressLimiter.Allow("ip:" + request.remote_addr)) {
            Refuse(response, 429, "Too many requests, please try again in a minute");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server->set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (!response.body.empty()) return;
        WriteAnswer(ApiAnswer::Message(response.status, response.status == 404 ? "There is no such page"
                                                                               : "The request was refused"),
                    response);
    });
    // The path only: queries carry auth tokens.
    server->set_logger([](const httplib::Request& request, const httplib::Response& response) {
        ServerLog::Line(request.method + " " + request.path + " " + std::to_string(response.status));
    });
}

bool ApiServer::Run() {
    InstallSafetyChecks();
    // SO_REUSEADDR alone: a restart binds while old connections linger, but a second server on a
    // port in use fails. cpp-httplib's default SO_REUSEPORT would let both listen and split the traffic.
    server->set_socket_options([](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    int port = options.port;
    errno = 0;
    const bool isBound = port == 0 ? (port = server->bind_to_any_port(options.bind)) >= 0
                                   : server->bind_to_port(options.bind, port);
    if (!isBound) {
        listenFailure = errno == EADDRINUSE
                            ? "port " + std::to_string(options.port) +
                                  " is in use by another program (another zorvantis-server?); stop it or "
                                  "choose another port with --port"
                            : (errno ? std::strerror(errno) : "the address cannot be bound");
        return false;
    }
    const std::string scheme = options.certificatePath.empty() ? "http" : "https";
    context->publicUrl = options.publicUrl.empty()
                             ? scheme + "://" + options.bind + ":" + std::to_string(port)
                             : options.publicUrl;

    ApiRouter router(*server, *context);
    AddAccountRoutes(router, *context);
    AddReferralRoutes(router, *context);
    AddLeaderRoutes(router, *context);
    AddReportRoutes(router, *context);
    AddNoticeRoutes(router, *context);
    AddSitePages(*server, *context);
    AddDefaultSocialNetworks(*context);
    if (options.isDemo) AddDemoPlayers(*context);

    ServerLog::Line("listening on " + options.bind + ":" + std::to_string(port));
    if (server->listen_after_bind()) return true;
    listenFailure = "the listening socket failed";
    return false;
}

void ApiServer::Stop() {
    server->stop();
}
