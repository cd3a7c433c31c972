#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// What a finished HTTP transfer hands back: the status (0 when no HTTP answer arrived), the
// answer body, and the transfer's error text when it failed.
struct HttpResponse {
    int64_t responseCode = 0;
    std::string text;
    std::string error;
    bool isDone = false;
};

struct HttpRequest {
    enum class Method { Get, Post, Delete, Put };
    Method method = Method::Get;
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // Whole transfer, in seconds; 0 or less waits without a limit.
    double timeoutSeconds = 30;
};

class HttpTransfer;

// A request in flight. Dropping the last copy of the handle aborts a transfer that has not ended,
// so a request owned by a routine ends with its component.
class HttpHandle {
  public:
    HttpHandle() = default;
    explicit HttpHandle(std::shared_ptr<HttpTransfer> transfer) : transfer(std::move(transfer)) {}
    HttpHandle(HttpHandle&&) noexcept = default;
    HttpHandle& operator=(HttpHandle&& other) noexcept;
    HttpHandle(const HttpHandle&) = delete;
    HttpHandle& operator=(const HttpHandle&) = delete;
    ~HttpHandle();

    bool IsDone() const;
    // The result; meaningful once IsDone() is true.
    const HttpResponse& response() const;
    void Abort();

  private:
    friend class HttpClient;
    std::shared_ptr<HttpTransfer> transfer;
};

// The engine's HTTP client over libcurl's multi interface. Transfers advance once a frame from the
// scene manager's step and never block it; any number may be in flight. TLS peers are verified.
class HttpClient {
  public:
    using Completion = std::function<void(const HttpResponse&)>;
    // Answers larger than this are cut off and reported as a failed transfer.
    static constexpr size_t MAX_RESPONSE_BYTES = 16u * 1024u * 1024u;

    static HttpClient& Instance();

    HttpHandle Start(const HttpRequest& request);
    // A transfer that belongs to nobody: it runs to its end and then calls completion.
    void StartDetached(const HttpRequest& request, Completion completion);

    // Moves every transfer forward without waiting; completions run from here.
    void Advance();
    // Runs the task at the start of the next Advance, outside whatever is running now (an error
    // report made while the preference store is opening, say).
    void RunBeforeNextAdvance(std::function<void()> task);
    size_t inFlight() const;
    // Ends every transfer now, without completions, and closes idle connections (tests start from
    // nothing with it).
    void AbortAll();
    // As at start-up: nothing in flight, nothing deferred, the build's certificate authorities.
    void Reset();

    // An extra certificate authority file trusted besides the system's bundle (a test CA, a private
    // one). Starts as the build setting ZORVANTIS_CA_FILE; empty trusts the system bundle only.
    void SetCaFile(const std::string& path);
    const std::string& CaFile() const;

    ~HttpClient();

  private:
    std::vector<std::function<void()>> deferred;
    HttpClient();
    struct Impl;
    std::unique_ptr<Impl> impl;
    friend class HttpHandle;
};
