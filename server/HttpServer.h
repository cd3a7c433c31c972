#pragma once
#include "HttpMessage.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

// What one client may cost the server: the bounds of a request and how long it may take to send it.
struct HttpLimits {
    size_t maxHeadBytes = 16 * 1024;
    size_t maxHeaders = 100;
    size_t maxTargetBytes = 8192;
    size_t maxBodyBytes = 64 * 1024;
    // The whole head of a request must arrive within this, however slowly its bytes trickle in.
    std::chrono::milliseconds headTimeout{5000};
    // A kept-alive connection with no new request is closed after this.
    std::chrono::milliseconds idleTimeout{5000};
    std::chrono::milliseconds bodyTimeout{10000};
    std::chrono::milliseconds writeTimeout{10000};
    int maxConnectionsPerAddress = 256;
    // Requests from this peer are counted under the last address its X-Forwarded-For names.
    std::string trustedProxy;
    int eventThreads = 2;
    // The handlers (database work) run here, so that a slow one never stalls reading and writing.
    int workerThreads = 16;
};

// An event-driven HTTP/1.1 server (HTTPS with a certificate): a few threads wait on every connection,
// a worker pool runs the handlers.
class HttpServer {
  public:
    using Handler = std::function<void(WebRequest&, WebResponse&)>;
    // Runs when the head is read, before the body: fills the answer and returns true to refuse.
    using HeadCheck = std::function<bool(const WebRequest&, WebResponse&)>;
    // Runs on every answer before it is sent (an error's body, the log line).
    using Finisher = std::function<void(const WebRequest&, WebResponse&)>;

    // Throws when the certificate or the key cannot be read.
    HttpServer(const HttpLimits& limits, const std::string& certificatePath, const std::string& keyPath);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    void SetHandler(Handler handler);
    void SetHeadCheck(HeadCheck check);
    void SetFinisher(Finisher finisher);

    // Port 0 takes a free one. A port another listener holds is refused (no SO_REUSEPORT); false with
    // the reason in `failure`.
    bool Bind(const std::string& address, int port, std::string& failure);
    int Port() const;
    // Serves until Stop; the handlers still running are finished before it returns.
    void Run();
    // From any thread, also before Run.
    void Stop();

    // Named here only for the connection code inside HttpServer.cpp.
    struct Impl;

  private:
    std::unique_ptr<Impl> impl;
};
