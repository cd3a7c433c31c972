// The floor for the reference server's statistics posts: Boost.Beast on Asio as the reference uses it
// (event threads that read and write, the handler on a worker pool) and the reference's own SQLite
// insert, but no signature, no envelope, no limits and no log. tools/server/measure.sh runs wrk against
// both and gives the ratio.
//
// usage: zv-minimal-stats-server [--port N] [--db FILE] [--threads N]   (prints "listening on ...:PORT")
#include "Database.h"
#include "Migrations.h"
#include "ReportStore.h"
#include "server_api/JsonParser.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using Tcp = asio::ip::tcp;

namespace {

// Accepts a text only if all of it is one number that fits: "12" and "-5" pass, while "", "12x", "
// 12" and "+12" give nothing. A value too large for 64 bits is reported through ec and gives
// nothing as well.
std::optional<int64_t> Integer(const std::string& text) {
    int64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The fields the reference stores for a statistics post, read from the body the same way.
StatisticReport ReadReport(const std::string& body) {
    // A missing key reads as an empty text, so a body without action_id ends up with no actionId,
    // which Handle answers with a bad request.
    const JsonDictionary fields = JsonParser::ParseJsonToDictionary(body);
    const auto text = [&](const char* key) {
        const JsonValue* value = fields.Find(key);
        return value ? JsonParser::ToText(*value) : std::string();
    };
    // The values are matched to the report's fields by position. Nearly all are texts, so two
    // swapped entries would still compile and be stored under the wrong names.
    return {text("ui"),         text("app_ver"),     Integer(text("action_id")), text("description"),
            text("game_timer"), text("is_first"),    text("position"),           text("wh"),
            text("progresses"), text("extra_params")};
}

// Holds references only, so the store and the pool in main must outlive every session that uses
// them.
struct Server {
    ReportStore& reports;
    asio::thread_pool& workers;
};

// One connection, cycling through Read, Handle and Write. Each pending operation holds a shared
// pointer to the session; when a read fails or the connection is not to be kept alive, no new
// operation starts, the last pointer goes and the socket closes with it. Only one stage is in
// progress at a time, so request and response need no lock although event and worker threads both
// touch them.
class Session : public std::enable_shared_from_this<Session> {
  public:
    Session(Server& server, Tcp::socket socket) : server(server), stream(std::move(socket)) {}
    void Read() {
        // The parser fills the message it is given, so the previous request must be cleared first.
        // The buffer is left alone, since it may already hold the start of the next request.
        request = {};
        http::async_read(stream, buffer, request,
                         [self = shared_from_this()](beast::error_code error, size_t) {
                             if (!error) self->Handle();
                         });
    }

  private:
    void Handle() {
        // Parsing and the database insert run on the pool, so a slow write to disk does not hold
        // up the event threads and the other connections they serve.
        asio::post(server.workers, [self = shared_from_this()] {
            const StatisticReport report = ReadReport(self->request.body());
            if (report.actionId) self->server.reports.Add(report, static_cast<int64_t>(std::time(nullptr)));
            auto& answer = self->response;
            answer = {};
            answer.version(11);
            answer.result(report.actionId ? http::status::ok : http::status::bad_request);
            answer.set(http::field::content_type, "application/json; charset=utf-8");
            answer.body() = report.actionId ? R"({"message":"Saved"})" : R"({"message":"action_id"})";
            // Follows the client's wish, and comes after the version because the header it needs
            // depends on that. prepare_payload comes last, as it takes the content length from the
            // finished body.
            answer.keep_alive(self->request.keep_alive());
            answer.prepare_payload();
            // Back on the connection's own thread for the write, as the reference does.
            asio::post(self->stream.get_executor(), [self] { self->Write(); });
        });
    }
    void Write() {
        // async_write keeps a reference to the response until it is done, which is why the
        // response is a member and not a local of the handler.
        http::async_write(stream, response, [self = shared_from_this()](beast::error_code error, size_t) {
            if (!error && self->response.keep_alive()) self->Read();
        });
    }

    Server& server;
    beast::tcp_stream stream;
    beast::flat_buffer buffer;
    http::request<http::string_body> request;
    http::response<http::string_body> response;
};

void Accept(Tcp::acceptor& acceptor, Server& server) {
    // Each connection gets its own strand, so its handlers never run at the same time even though
    // two threads run the events. The handler starts the next accept itself, also after a failed
    // one, for as long as the acceptor is open.
    acceptor.async_accept(asio::make_strand(acceptor.get_executor()),
                          [&](beast::error_code error, Tcp::socket socket) {
                              if (!error) std::make_shared<Session>(server, std::move(socket))->Read();
                              if (acceptor.is_open()) Accept(acceptor, server);
                          });
}

} // namespace

int main(int argc, char** argv) {
    int port = 0, threads = 16;
    std::string path = "minimal-stats.sqlite";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--port")
            port = std::atoi(argv[i + 1]);
        else if (name == "--db")
            path = argv[i + 1];
        else if (name == "--threads")
            threads = std::max(1, std::atoi(argv[i + 1]));
        else {
            std::fprintf(stderr, "unknown option %s\nusage: %s [--port N] [--db FILE] [--threads N]\n",
                         name.c_str(), argv[0]);
            return 2;
        }
    }
    try {
        Database database(path, threads);
        // The tables have to be in place before the store and the first request use them.
        ApplyMigrations(database);
        ReportStore reports(database);
        asio::io_context events;
        asio::thread_pool workers(static_cast<size_t>(threads));
        Server server{reports, workers};
        Tcp::acceptor acceptor(
            events, Tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)));
        std::printf("listening on 127.0.0.1:%d\n", acceptor.local_endpoint().port());
        // Output to a pipe is held back in a buffer, so without the flush a script waiting for
        // this line would not see it.
        std::fflush(stdout);
        Accept(acceptor, server);
        asio::signal_set stop(events, SIGINT, SIGTERM);
        // Stopping the events makes both run calls return, which lets main go on to the joins.
        stop.async_wait([&](beast::error_code, int) { events.stop(); });
        // Two event threads, like the reference's.
        std::thread second([&] { events.run(); });
        events.run();
        second.join();
        // Waits for the jobs already handed to the pool, so that their inserts finish while the
        // database, declared first and destroyed last, still exists.
        workers.join();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zv-minimal-stats-server: %s\n", e.what());
        return 1;
    }
    return 0;
}
