#pragma once
// Sits between the game's client and the real server: passes each request on as it came, or as a test
// changed it, and hands back the server's answer. Its Requests() are the bytes the client sent.
#include "e2e/HttpTestServer.h"
#include "support/ServerProcess.h"

#include <functional>
#include <mutex>
#include <string>
#include <utility>

class ServerRelay {
  public:
    using Change = std::function<void(RecordedRequest&)>;

    explicit ServerRelay(std::string target) : target(std::move(target)) {
        relay.Respond(
            HttpTestServer::EVERY_PATH,
            [this](const RecordedRequest& request, httplib::Response& answer) { Forward(request, answer); });
    }

    std::string BaseUrl() const { return relay.baseUrl(); }
    std::vector<RecordedRequest> Requests() const { return relay.Requests(); }
    // Applied to every later request before it goes on; an empty one passes requests unchanged.
    void SetChange(Change next) {
        std::lock_guard lock(mutex);
        change = std::move(next);
    }

  private:
    void Forward(RecordedRequest request, httplib::Response& answer) {
        {
            std::lock_guard lock(mutex);
            if (change) change(request);
        }
        ServerClient client(target);
        const ServerAnswer got =
            client.Send(request.method, request.target, request.body, request.signature.value_or(""));
        // No answer from the server: the client must still see a failure, not a success.
        answer.status = got.status == 0 ? 502 : static_cast<int>(got.status);
        answer.set_content(got.body, "application/json");
    }

    std::string target;
    std::mutex mutex;
    Change change;
    // Last, so that it stops before the members its handler uses go away.
    HttpTestServer relay;
};
