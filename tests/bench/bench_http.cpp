// The HTTP client's share of a frame with ten requests waiting on a server that has not answered.
#include "e2e/HttpTestServer.h"

#include <benchmark/benchmark.h>

static void BM_AdvanceWithTenInFlight(benchmark::State& state) {
    SilentListener silent;
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = silent.baseUrl() + "/api/v1/statistic";
    request.body = R"({"wh": "1280x720", "action_id": 1, "description": "bench"})";
    request.headers = {{"Content-Type", "application/json"}};
    request.timeoutSeconds = 0;
    std::vector<HttpHandle> handles;
    for (int i = 0; i < 10; ++i)
        handles.push_back(HttpClient::Instance().Start(request));
    // Let the connections open and the requests go out before measuring the steady frames.
    for (int i = 0; i < 50; ++i) {
        HttpClient::Instance().Advance();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (auto _ : state)
        HttpClient::Instance().Advance();
    state.counters["in_flight"] = static_cast<double>(HttpClient::Instance().inFlight());
}
BENCHMARK(BM_AdvanceWithTenInFlight)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
