#pragma once
// A small API server inside the test process: it records every request, checks the signature
// header and the auth token the way the reference server does, and lets a test script answers.
// The build links the system cpp-httplib with its compile flags (TLS support included).
#include "persistence/AesCryptSystem.h"
#include "persistence/DigitalSignatureSystem.h"
#include "platform/Http.h"
#include "platform/SceneManager.h"
#include "server_api/JsonParser.h"

#include <arpa/inet.h>
#include <chrono>
#include <functional>
#include <httplib.h>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

struct RecordedRequest {
    std::string method, path, target, body, contentType, accept;
    std::optional<std::string> signature;
};

class HttpTestServer {
  public:
    using Responder = std::function<void(const RecordedRequest&, httplib::Response&)>;

    HttpTestServer() : HttpTestServer(std::make_unique<httplib::Server>(), "http") {}
    // HTTPS with the given certificate and key files.
    HttpTestServer(const std::string& certFile, const std::string& keyFile)
        : HttpTestServer(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str()), "https") {}
    ~HttpTestServer() { Stop(); }

    std::string baseUrl() const { return scheme + "://127.0.0.1:" + std::to_string(port); }
    int port = 0;

    // Respond's path for a responder that answers every path.
    static constexpr const char* EVERY_PATH = "*";

    // Answers one path with a test's own responder instead of the checks below.
    void Respond(const std::string& path, Responder responder) {
        std::lock_guard lock(mutex);
        responders.emplace_back(path, std::move(responder));
    }
    std::vector<RecordedRequest> Requests() const {
        std::lock_guard lock(mutex);
        return recorded;
    }
    size_t Count() const {
        std::lock_guard lock(mutex);
        return recorded.size();
    }
    void Stop() {
        if (!thread.joinable()) return;
        server->stop();
        thread.join();
    }

    // The reference server's rule: POST and DELETE bodies are signed whole; a token must decrypt.
    static void CheckAndEcho(const RecordedRequest& r, httplib::Response& res) {
        if (r.method != "GET" &&
            (!r.signature || *r.signature != DigitalSignatureSystem::CreateSignature(r.body))) {
            res.status = 401;
            res.set_content(R"({"message": "bad signature"})", "application/json");
            return;
        }
        JsonDictionary answer;
        const JsonDictionary fields = JsonParser::ParseJsonToDictionary(r.body);
        if (const JsonValue* token = fields.Find("auth_token")) {
            try {
                const auto credentials = JsonParser::ParseJsonToDictionary(
                    AesCryptSystem().DecryptIvAndCheckSumToken(token->GetString()));
                answer.Set("email", credentials.Find("e")->GetString());
                answer.Set("password", credentials.Find("p")->GetString());
            } catch (const std::exception&) {
                res.status = 401;
                res.set_content(R"({"message": "bad token"})", "application/json");
                return;
            }
        }
        answer.Set("message", "ok");
        res.status = 200;
        res.set_content(JsonParser::DictionaryToJson(answer), "application/json");
    }

  private:
    HttpTestServer(std::unique_ptr<httplib::Server> s, std::string scheme)
        : server(std::move(s)), scheme(std::move(scheme)) {
        auto handler = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
        server->Get(".*", handler);
        server->Post(".*", handler);
        server->Delete(".*", handler);
        // One request per connection, so stopping never waits for an idle keep-alive.
        server->set_keep_alive_max_count(1);
        port = server->bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server->listen_after_bind(); });
        while (!server->is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    void Handle(const httplib::Request& req, httplib::Response& res) {
        RecordedRequest r{req.method,
                          req.path,
                          req.target,
                          req.body,
                          req.get_header_value("Content-Type"),
                          req.get_header_value("Accept"),
                          std::nullopt};
        if (req.has_header("Bm-Signature")) r.signature = req.get_header_value("Bm-Signature");
        Responder responder = CheckAndEcho;
        {
            std::lock_guard lock(mutex);
            recorded.push_back(r);
            for (const auto& [path, custom] : responders)
                if (path == req.path || path == EVERY_PATH) responder = custom;
        }
        responder(r, res);
    }

    std::unique_ptr<httplib::Server> server;
    std::string scheme;
    std::thread thread;
    mutable std::mutex mutex;
    std::vector<RecordedRequest> recorded;
    std::vector<std::pair<std::string, Responder>> responders;
};

// A port that completes the TCP handshake (the kernel's backlog) but never reads or answers.
class SilentListener {
  public:
    SilentListener() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd, 16);
        socklen_t length = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
        port = ntohs(addr.sin_port);
    }
    ~SilentListener() { ::close(fd); }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port); }
    int port = 0;

  private:
    int fd = -1;
};

// Steps frames (game time 1/60 s each) until the condition holds or a real-time limit passes.
inline bool StepUntil(const std::function<bool()>& done, double limitSeconds = 5) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        SceneManager::Instance().Step(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
