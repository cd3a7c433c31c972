/*
 * Serves HTTP/1.1, or HTTPS when a certificate is given, on Boost.Asio and Beast. Run starts the
 * accept loop; a socket that gets an address slot becomes a Session, which reads and checks a
 * head, reads the body, hands the request to a worker thread and writes the answer from the event
 * loop, then starts over or closes. Impl holds what the sessions share: limits, callbacks, slot
 * counts, loop and worker pool. The callbacks are set and Bind succeeds before Run; Stop ends the
 * loop, and Run then waits for the workers.
 */
#include "HttpServer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using Tcp = asio::ip::tcp;
using boost::system::error_code;

namespace {

// After a refusal the rest of what the client sends is read and dropped for a moment, so that the
// answer is not lost to a reset while the client is still sending.
constexpr auto LINGER_TIME = std::chrono::seconds(2);
// Content-Length counts the 52 bytes of the JSON text, so the two must be changed together.
constexpr const char BUSY_ANSWER[] = "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json; "
                                     "charset=utf-8\r\nContent-Length: 52\r\nConnection: close\r\n\r\n"
                                     "{\"message\":\"Too many connections from your address\"}";
constexpr const char CONTINUE_ANSWER[] = "HTTP/1.1 100 Continue\r\n\r\n";

// True for errors of the HTTP parser itself, told from socket errors and timeouts by their
// category. The two excluded codes mean that the client closed the connection, so nobody is left
// to answer.
bool IsHttpError(const error_code& error) {
    return error.category() == http::make_error_code(http::error::end_of_stream).category() &&
           error != http::error::end_of_stream && error != http::error::partial_message;
}

bool Iequals(std::string_view a, std::string_view b) {
    return beast::iequals(beast::string_view(a.data(), a.size()), beast::string_view(b.data(), b.size()));
}

std::string ConnectionHeader(const WebResponse& response) {
    for (const auto& [name, value] : response.headers)
        if (Iequals(name, "Connection")) return value;
    return {};
}

// The client behind a proxy: the last X-Forwarded-For entry, the one the proxy itself appended. Earlier
// entries came from the client and may name anybody, so they are never read.
std::string ForwardedClient(const WebRequest& request, const std::string& peer) {
    // Each match overwrites the one before, so with several such headers the last one counts.
    std::string_view forwarded;
    for (const auto& [name, value] : request.headers)
        if (Iequals(name, "X-Forwarded-For")) forwarded = value;
    // For "a, b" rfind gives 1 and two characters go, leaving " b" for the trimming below. Without
    // a comma npos + 1 wraps to 0 and the whole value stays.
    forwarded.remove_prefix(std::min(forwarded.size(), forwarded.rfind(',') + 1));
    while (!forwarded.empty() && (forwarded.front() == ' ' || forwarded.front() == '\t'))
        forwarded.remove_prefix(1);
    while (!forwarded.empty() && (forwarded.back() == ' ' || forwarded.back() == '\t'))
        forwarded.remove_suffix(1);
    error_code invalid;
    const auto client = asio::ip::make_address(std::string(forwarded), invalid);
    // A missing header leaves an empty string, which does not parse either, so the peer's own
    // address is used.
    return invalid ? peer : client.to_string();
}

} // namespace

// State shared by the accept loop, the sessions and the workers. Sessions hold a plain reference
// to it, so it has to outlive them.
struct HttpServer::Impl {
    Impl(const HttpLimits& limits) : limits(limits), workers(static_cast<size_t>(limits.workerThreads)) {}

    HttpLimits limits;
    Handler handler;
    HeadCheck headCheck;
    Finisher finisher;

    // Declared before the event loop: sessions still queued in it give their address slot back here.
    std::mutex addressMutex;
    std::unordered_map<std::string, int> connectionsPerAddress;

    // Empty means plain HTTP; Accept chooses the session type by it.
    std::optional<asio::ssl::context> tls;
    asio::io_context events;
    Tcp::acceptor acceptor{events};
    asio::steady_timer acceptPause{events};
    asio::thread_pool workers;
    std::atomic<bool> isStopped{false};

    // Counts open connections per peer address. A new address starts at 0 through operator[]; with
    // a limit of 256 the 257th connection open at once is turned away without being counted.
    bool TakeSlot(const std::string& address) {
        std::lock_guard lock(addressMutex);
        int& count = connectionsPerAddress[address];
        if (count >= limits.maxConnectionsPerAddress) return false;
        ++count;
        return true;
    }
    void GiveSlot(const std::string& address) {
        std::lock_guard lock(addressMutex);
        const auto found = connectionsPerAddress.find(address);
        // The entry is erased when its count reaches zero, so the map does not grow with every
        // address ever seen.
        if (found != connectionsPerAddress.end() && --found->second <= 0) connectionsPerAddress.erase(found);
    }
    void Accept();
};

namespace {

// One connection, plain or TLS. Each pending operation's handler holds a shared_ptr to the
// session, so it lives as long as something is under way; a handler that returns without starting
// another step drops the last reference, which closes the socket. The steps follow one another and
// never overlap, which is why the members need no lock.
template <class Stream>
class Session : public std::enable_shared_from_this<Session<Stream>> {
    static constexpr bool IS_TLS = !std::is_same_v<Stream, beast::tcp_stream>;

  public:
    // The pack is empty for a plain stream and holds the TLS context otherwise, so one constructor
    // serves both.
    template <class... Arguments>
    Session(HttpServer::Impl& server, std::string address, Tcp::socket socket, Arguments&... tlsContext)
        : server(server), address(std::move(address)), stream(std::move(socket), tlsContext...) {}
    // Returns the slot that Accept took before creating the session, whichever way the connection
    // ended.
    ~Session() { server.GiveSlot(address); }

    void Start() {
        if constexpr (IS_TLS) {
            // Timeouts belong to the TCP stream under the TLS layer. Without this one a client
            // could connect and hold its slot without ever finishing the handshake.
            Lowest().expires_after(server.limits.headTimeout);
            stream.async_handshake(asio::ssl::stream_base::server,
                                   [self = this->shared_from_this()](const error_code& error) {
                                       if (!error) self->ReadHead();
                                   });
        } else {
            ReadHead();
        }
    }

  private:
    beast::tcp_stream& Lowest() { return beast::get_lowest_layer(stream); }

    void ReadHead() {
        // A refusal of this head must not be logged under the previous request's name.
        request = WebRequest();
        // A Beast parser handles a single message, so each request gets a new one. The buffer is
        // kept, because it may already contain the start of the next request.
        parser.emplace();
        parser->header_limit(static_cast<std::uint32_t>(server.limits.maxHeadBytes));
        // The length is judged by the head check; the body limit is set before the body is read.
        parser->body_limit(std::numeric_limits<std::uint64_t>::max());
        // On a reused connection the idle limit covers both the wait for the next request and the
        // arrival of its head.
        Lowest().expires_after(isFirstRequest ? server.limits.headTimeout : server.limits.idleTimeout);
        isFirstRequest = false;
        http::async_read_header(
            stream, buffer, *parser,
            [self = this->shared_from_this()](const error_code& error, size_t) { self->OnHead(error); });
    }

    // Turns the parsed head into a WebRequest and decides whether to go on. The fields are copied
    // before most checks, so that the finisher sees the method, target and address of a refused
    // request too.
    void OnHead(const error_code& error) {
        if (error == http::error::header_limit) return Refuse(431, "The request head is too large");
        if (error == http::error::bad_content_length)
            return Refuse(400, "The request's Content-Length is missing a number or given twice");
        if (IsHttpError(error)) return Refuse(400, "The request cannot be read");
        if (error) return; // closed, reset or too slow: nothing to answer

        const auto& head = parser->get();
        request.method = std::string(head.method_string());
        request.target = std::string(head.target());
        // The target is cut at the '?' before decoding, so an escaped one stays in the path:
        // "/a%3Fb?x=1" gives "/a?b". Without a '?' find returns npos and the whole target is
        // taken.
        request.path = DecodePath(std::string_view(request.target).substr(0, request.target.find('?')));
        request.remoteAddress = address;
        for (const auto& field : head) {
            // Checked before adding: with a limit of 100 the 101st field is refused.
            if (request.headers.size() == server.limits.maxHeaders)
                return Refuse(431, "The request has too many headers");
            request.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
        }
        // Needs the headers copied above. Only the request's address changes; the slot stays
        // counted under the peer's.
        if (!server.limits.trustedProxy.empty() && address == server.limits.trustedProxy)
            request.remoteAddress = ForwardedClient(request, address);
        if (head.method() == http::verb::unknown) return Refuse(400, "The request method is unknown");
        if (request.target.size() > server.limits.maxTargetBytes)
            return Refuse(414, "The request address is too long");
        keepAlive = parser->keep_alive();

        WebResponse refusal;
        if (server.headCheck && server.headCheck(request, refusal)) {
            // The body has not been read, and on a connection kept open its bytes would be taken
            // for the next request's head.
            refusal.isClosing = true;
            return Send(std::move(refusal));
        }
        parser->body_limit(server.limits.maxBodyBytes);
        if (parser->is_done()) return Dispatch();
        // Such a client holds its body back until it gets the interim answer, so reading starts
        // only once that is written.
        if (Iequals(request.Header("Expect"), "100-continue")) {
            Lowest().expires_after(server.limits.writeTimeout);
            // The size leaves out the terminating zero of the literal.
            asio::async_write(stream, asio::buffer(CONTINUE_ANSWER, sizeof CONTINUE_ANSWER - 1),
                              [self = this->shared_from_this()](const error_code& failed, size_t) {
                                  if (!failed) self->ReadBody();
                              });
            return;
        }
        ReadBody();
    }

    void ReadBody() {
        // Set once for the whole body, not renewed with each piece that arrives.
        Lowest().expires_after(server.limits.bodyTimeout);
        http::async_read(stream, buffer, *parser,
                         [self = this->shared_from_this()](const error_code& error, size_t) {
                             if (error == http::error::body_limit)
                                 return self->Refuse(413, "The request body is too large");
                             if (IsHttpError(error))
                                 return self->Refuse(400, "The request body cannot be read");
                             if (error) return;
                             self->Dispatch();
                         });
    }

    // Runs the handler on a worker thread and brings the answer back to the connection's strand,
    // the only place where the stream is used. No socket operation is pending meanwhile, so the
    // worker has the request to itself.
    void Dispatch() {
        request.body = std::move(parser->get().body());
        Lowest().expires_never();
        asio::post(server.workers, [self = this->shared_from_this()] {
            WebResponse response;
            try {
                // Without a handler the answer is the default one, status 200 with an empty body.
                if (self->server.handler) self->server.handler(self->request, response);
            } catch (const std::exception&) {
                // The handler may have filled in part of the answer before it threw, so that part
                // is discarded. Only exceptions derived from std::exception end up here.
                response = WebResponse();
                response.status = 500;
            }
            asio::post(self->stream.get_executor(),
                       [self, response = std::move(response)]() mutable { self->Send(std::move(response)); });
        });
    }

    // The message goes into the JSON text as it is, so it must contain no double quote, backslash
    // or control character.
    void Refuse(int status, const std::string& message) {
        WebResponse response;
        response.status = status;
        response.isClosing = true;
        response.SetContent("{\"message\":\"" + message + "\"}", "application/json; charset=utf-8");
        // The method is still empty when the head could not be parsed; the finisher gets "-"
        // instead.
        if (request.method.empty()) request.method = "-";
        Send(std::move(response));
    }

    void Send(WebResponse response) {
        // Comes first because the finisher may change the status, body and headers, among them the
        // Connection header read next.
        if (server.finisher) server.finisher(request, response);
        const bool isClosing = response.isClosing || !keepAlive ||
                               Iequals(ConnectionHeader(response), "close") || server.isStopped.load();
        answer.emplace();
        answer->result(static_cast<unsigned>(response.status));
        answer->version(11);
        for (auto& [name, value] : response.headers)
            answer->set(name, value);
        if (request.method == "HEAD") {
            // HEAD announces the length that GET would send, but the body itself is left out.
            answer->content_length(response.body.size());
        } else {
            answer->body() = std::move(response.body);
            answer->prepare_payload();
        }
        // Follows the copying of the headers, so that the Connection header sent agrees with
        // isClosing.
        answer->keep_alive(!isClosing);
        Lowest().expires_after(server.limits.writeTimeout);
        // The answer is a member because it must stay in place until the write has finished.
        http::async_write(stream, *answer,
                          [self = this->shared_from_this(), isClosing](const error_code& error, size_t) {
                              if (error) return;
                              if (isClosing) return self->Close();
                              self->ReadHead();
                          });
    }

    void Close() {
        if constexpr (IS_TLS) {
            Lowest().expires_after(LINGER_TIME);
            // Sends the TLS closing message and waits for the client's, at most for the linger
            // time.
            stream.async_shutdown([self = this->shared_from_this()](const error_code&) {});
        } else {
            error_code ignored;
            // Closes the sending side only: the client sees the end of the answer while its
            // remaining bytes can still be received.
            Lowest().socket().shutdown(Tcp::socket::shutdown_send, ignored);
            Lowest().expires_after(LINGER_TIME);
            Drain();
        }
    }

    // Reads and discards until the client closes or the deadline passes. The deadline is set once
    // in Close and not here, so a client that keeps sending cannot extend it.
    void Drain() {
        Lowest().async_read_some(asio::buffer(scratch),
                                 [self = this->shared_from_this()](const error_code& error, size_t) {
                                     if (!error) self->Drain();
                                 });
    }

    HttpServer::Impl& server;
    std::string address;
    Stream stream;
    beast::flat_buffer buffer;
    std::optional<http::request_parser<http::string_body>> parser;
    std::optional<http::response<http::string_body>> answer;
    WebRequest request;
    bool keepAlive = true;
    bool isFirstRequest = true;
    std::array<char, 4096> scratch{};
};

} // namespace

void HttpServer::Impl::Accept() {
    // Several threads run the event loop; a strand for each connection keeps its handlers from
    // running at the same time.
    acceptor.async_accept(asio::make_strand(events), [this](const error_code& error, Tcp::socket socket) {
        // Stop closes the acceptor; returning without a new accept ends the loop.
        if (!acceptor.is_open()) return;
        if (error) {
            // Out of descriptors: wait a moment instead of spinning on the same error.
            acceptPause.expires_after(std::chrono::milliseconds(50));
            acceptPause.async_wait([this](const error_code&) { Accept(); });
            return;
        }
        error_code ignored;
        socket.set_option(Tcp::no_delay(true), ignored);
        // The overload with an error code keeps a client that has already gone from throwing
        // inside the event loop.
        const Tcp::endpoint peer = socket.remote_endpoint(ignored);
        const std::string address = peer.address().to_string();
        if (!TakeSlot(address)) {
            // A TLS client could not read a plain-text answer, so it is only disconnected.
            if (!tls) {
                // The answer is tried once without blocking, so that a slow client cannot hold up
                // the event thread.
                socket.non_blocking(true, ignored);
                socket.send(asio::buffer(BUSY_ANSWER, sizeof BUSY_ANSWER - 1), 0, ignored);
            }
            socket.close(ignored);
        } else if (tls) {
            std::make_shared<Session<beast::ssl_stream<beast::tcp_stream>>>(*this, address, std::move(socket),
                                                                            *tls)
                ->Start();
        } else {
            std::make_shared<Session<beast::tcp_stream>>(*this, address, std::move(socket))->Start();
        }
        Accept();
    });
}

HttpServer::HttpServer(const HttpLimits& limits, const std::string& certificatePath,
                       const std::string& keyPath)
    : impl(std::make_unique<Impl>(limits)) {
    // No certificate path leaves tls empty, and the key path is then ignored.
    if (certificatePath.empty()) return;
    impl->tls.emplace(asio::ssl::context::tls_server);
    // With the older protocols switched off, TLS 1.2 and later remain.
    impl->tls->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                           asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                           asio::ssl::context::no_tlsv1_1 | asio::ssl::context::single_dh_use);
    try {
        impl->tls->use_certificate_chain_file(certificatePath);
        impl->tls->use_private_key_file(keyPath, asio::ssl::context::pem);
    } catch (const boost::system::system_error& e) {
        throw std::runtime_error("cannot read the certificate " + certificatePath + " or the key " + keyPath +
                                 ": " + e.code().message());
    }
}

// Run must have returned in whichever thread called it. The workers are joined before impl is
// destroyed, because their tasks use the callbacks and sessions in it.
HttpServer::~HttpServer() {
    Stop();
    impl->workers.join();
}

// To be called before Run, like the two setters below: the event and worker threads read these
// callbacks without a lock.
void HttpServer::SetHandler(Handler handler) {
    impl->handler = std::move(handler);
}
void HttpServer::SetHeadCheck(HeadCheck check) {
    impl->headCheck = std::move(check);
}
void HttpServer::SetFinisher(Finisher finisher) {
    impl->finisher = std::move(finisher);
}

// Opens, configures, binds and listens in turn; after the first error the remaining steps are
// skipped and that error is reported.
bool HttpServer::Bind(const std::string& address, int port, std::string& failure) {
    error_code error;
    Tcp::resolver resolver(impl->events);
    const auto found = resolver.resolve(address, std::to_string(port), Tcp::resolver::passive, error);
    if (error || found.empty()) {
        failure = "the address " + address + " cannot be resolved";
        return false;
    }
    // Only the first address the name resolves to is tried.
    const Tcp::endpoint endpoint = found.begin()->endpoint();
    impl->acceptor.open(endpoint.protocol(), error);
    // SO_REUSEADDR alone: a restart binds while old connections linger, but a second server on a port
    // in use fails instead of sharing the traffic.
    if (!error) impl->acceptor.set_option(Tcp::acceptor::reuse_address(true), error);
    if (!error) impl->acceptor.bind(endpoint, error);
    if (!error) impl->acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error) {
        failure = error == asio::error::address_in_use
                      ? "port " + std::to_string(port) +
                            " is in use by another program (another zorvantis-server?); stop it or choose "
                            "another port with --port"
                      : error.message();
        error_code ignored;
        // An acceptor left open would make the next Bind fail at open, so closing it lets the
        // caller try another port.
        impl->acceptor.close(ignored);
        return false;
    }
    return true;
}

// Asks the socket itself, so after binding port 0 it gives the port the system chose; before a
// successful Bind it returns 0.
int HttpServer::Port() const {
    error_code ignored;
    return impl->acceptor.local_endpoint(ignored).port();
}

void HttpServer::Run() {
    if (impl->isStopped) return;
    // Must come before run, which returns at once when the loop has no work.
    impl->Accept();
    std::vector<std::thread> threads;
    // Counting starts at 1 because the calling thread is an event thread too: a setting of 2
    // starts one more.
    for (int i = 1; i < impl->limits.eventThreads; ++i)
        threads.emplace_back([this] { impl->events.run(); });
    impl->events.run();
    for (auto& thread : threads)
        thread.join();
    // Joined after the event threads, when no session can hand over new work. Answers finished
    // from here on are not sent, since the loop has stopped.
    impl->workers.join();
}

void HttpServer::Stop() {
    // Set first, so that a later Run returns at once and an answer sent in the meantime closes its
    // connection.
    impl->isStopped = true;
    asio::post(impl->events, [this] {
        error_code ignored;
        impl->acceptor.close(ignored);
    });
    // Makes run return in every event thread without waiting for open connections to finish.
    impl->events.stop();
}
