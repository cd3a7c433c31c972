// The server's HTTP layer alone: one kept-alive connection asking a handler that does no work, and
// the same while many idle connections are open, so that the cost of reading, routing and writing
// shows apart from the database.
#include "HttpServer.h"
#include "support/RawConnection.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <thread>
#include <vector>

namespace {

class EchoServer {
  public:
    EchoServer() : server(HttpLimits{}, "", "") {
        server.SetHandler([](WebRequest& request, WebResponse& response) {
            response.SetContent("{\"path\":\"" + request.path + "\"}", "application/json");
        });
        std::string failure;
        if (!server.Bind("127.0.0.1", 0, failure)) throw std::runtime_error(failure);
        thread = std::thread([this] { server.Run(); });
    }
    ~EchoServer() {
        server.Stop();
        thread.join();
    }
    int Port() const { return server.Port(); }

  private:
    HttpServer server;
    std::thread thread;
};

void BM_KeptAliveRequest(benchmark::State& state) {
    EchoServer server;
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < state.range(0); ++i)
        idle.push_back(std::make_unique<RawConnection>(server.Port()));
    RawConnection connection(server.Port());
    const std::string request = "GET /bench HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    for (auto _ : state) {
        connection.Send(request);
        benchmark::DoNotOptimize(connection.ReadAnswer());
    }
    state.counters["idle_connections"] = static_cast<double>(idle.size());
}

} // namespace

BENCHMARK(BM_KeptAliveRequest)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond)->UseRealTime();
