#pragma once
#include "ServerContext.h"
#include "ServerOptions.h"

#include <memory>
#include <string>

class HttpServer;
class HttpRoutes;

// The HTTP(S) server: the safety checks that run before routing, the API routes and the site's pages.
class ApiServer {
  public:
    static constexpr size_t MAX_BODY_BYTES = 64 * 1024;

    explicit ApiServer(const ServerOptions& options);
    ~ApiServer();

    // Binds, prints "listening on ADDRESS:PORT" and serves until Stop. Returns false when binding fails;
    // ListenFailure then says why (a port another program holds, say).
    bool Run();
    const std::string& ListenFailure() const { return listenFailure; }
    void Stop();
    ServerContext& Context() { return *context; }

  private:
    void InstallSafetyChecks();

    ServerOptions options;
    std::string listenFailure;
    // The context outlives the server, whose last handlers still use it while it stops.
    std::unique_ptr<ServerContext> context;
    std::unique_ptr<HttpRoutes> routes;
    std::unique_ptr<HttpServer> server;
};
