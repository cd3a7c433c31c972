// The reference server against clients that cost it without asking anything: heads that trickle in,
// idle kept-alive connections, floods of headers, conflicting lengths. Each case is bounded by the
// test's own deadlines; every server runs on a port the test chose.
#include "support/RawConnection.h"
#include "support/Sanitized.h"
#include "support/ServerProcess.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto ANSWER_BOUND = 1s;

const std::string PLAIN_GET = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

std::string StatusLine(const std::string& answer) {
    return answer.substr(0, answer.find("\r\n"));
}

// How long one ordinary page request takes from a fresh connection (given up after two seconds).
Clock::duration TimeOneGet(int port, std::string& status) {
    const auto start = Clock::now();
    RawConnection connection(port);
    connection.Send(PLAIN_GET);
    status = StatusLine(connection.ReadAnswer(2s));
    return Clock::now() - start;
}

// The peak resident memory of a process in KiB, from /proc.
long PeakMemoryKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

TEST(ServerConnectionsTest, HeadsSentAByteASecondDelayNoOneAndAreCutOffAtTheirDeadline) {
    // The default deadline of five seconds for a whole head.
    ServerProcess server;
    constexpr int SLOW_CLIENTS = 16;
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < SLOW_CLIENTS; ++i) {
        slow.push_back(std::make_unique<RawConnection>(server.Port()));
        ASSERT_TRUE(slow.back()->Send("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
    }
    const auto start = Clock::now();
    std::atomic<bool> isDone{false};
    std::atomic<int> cutOff{0};
    std::thread trickle([&] {
        const std::string header = "X-Slow: a-header-that-never-ends";
        for (size_t at = 0; !isDone && at < header.size(); ++at) {
            for (auto& connection : slow)
                if (connection->IsConnected() && !connection->Send(header.substr(at, 1))) connection->Close();
            std::this_thread::sleep_for(1s);
        }
    });
    // Ordinary requests all along, while the slow heads are still within their deadline.
    while (Clock::now() - start < 2500ms) {
        std::string status;
        const auto took = TimeOneGet(server.Port(), status);
        EXPECT_EQ(status, "HTTP/1.1 200 OK");
        EXPECT_LT(took, ANSWER_BOUND)
            << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms for a GET";
        std::this_thread::sleep_for(200ms);
    }
    // The server gives up on each slow head five seconds after it began, however it trickles.
    for (auto& connection : slow)
        cutOff += connection->IsClosedByServerWithin(4s);
    isDone = true;
    trickle.join();
    EXPECT_EQ(cutOff, SLOW_CLIENTS);
    EXPECT_LT(Clock::now() - start, 7s);
}

TEST(ServerConnectionsTest, IdleKeptAliveConnectionsDoNotStarveNewClientsAndAreClosed) {
    // The default idle time of five seconds.
    ServerProcess server;
    constexpr int IDLE_CLIENTS = 64;
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < IDLE_CLIENTS; ++i) {
        idle.push_back(std::make_unique<RawConnection>(server.Port()));
        ASSERT_TRUE(idle.back()->Send(PLAIN_GET));
        ASSERT_EQ(StatusLine(idle.back()->ReadAnswer()), "HTTP/1.1 200 OK") << "client " << i;
    }
    for (int i = 0; i < 8; ++i) {
        std::string status;
        const auto took = TimeOneGet(server.Port(), status);
        EXPECT_EQ(status, "HTTP/1.1 200 OK");
        EXPECT_LT(took, ANSWER_BOUND) << "new client " << i;
    }
    // A kept-alive connection still carries another request...
    ASSERT_TRUE(idle.front()->Send(PLAIN_GET));
    EXPECT_EQ(StatusLine(idle.front()->ReadAnswer()), "HTTP/1.1 200 OK");
    // ...and is closed by the server once it has idled for five seconds.
    int closed = 0;
    for (auto& connection : idle)
        closed += connection->IsClosedByServerWithin(6500ms);
    EXPECT_EQ(closed, IDLE_CLIENTS);
}

TEST(ServerConnectionsTest, OneAddressHoldsAtMostItsShareOfConnections) {
    ServerProcess server({"--max-connections-per-address", "8"});
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 8; ++i) {
        held.push_back(std::make_unique<RawConnection>(server.Port()));
        ASSERT_TRUE(held.back()->Send(PLAIN_GET));
        ASSERT_EQ(StatusLine(held.back()->ReadAnswer()), "HTTP/1.1 200 OK") << "connection " << i;
    }
    RawConnection extra(server.Port());
    const std::string refused = extra.ReadAnswer(2s);
    EXPECT_EQ(StatusLine(refused), "HTTP/1.1 503 Service Unavailable") << refused;
    EXPECT_TRUE(extra.IsClosedByServerWithin(1s));
    // A connection given up frees its place.
    held.front()->Close();
    std::string answer;
    for (const auto until = Clock::now() + 2s; Clock::now() < until && answer.empty();) {
        RawConnection again(server.Port());
        again.Send(PLAIN_GET);
        answer = StatusLine(again.ReadAnswer());
        if (answer != "HTTP/1.1 200 OK") answer.clear(), std::this_thread::sleep_for(50ms);
    }
    EXPECT_EQ(answer, "HTTP/1.1 200 OK");
}

TEST(ServerConnectionsTest, OversizedHeadsAreRefusedBeforeTheyAreStored) {
    ServerProcess server;
    std::string manySmall;
    for (int i = 0; i < 150; ++i)
        manySmall += "X-" + std::to_string(i) + ": v\r\n";
    const struct {
        const char* what;
        std::string head;
        std::string status;
    } cases[] = {
        {"150 small headers", "GET / HTTP/1.1\r\nHost: a\r\n" + manySmall + "\r\n", "HTTP/1.1 431"},
        {"one header of 1 MiB",
         "GET / HTTP/1.1\r\nHost: a\r\nX-Big: " + std::string(1 << 20, 'b') + "\r\n\r\n", "HTTP/1.1 431"},
        {"an address of 9000 bytes", "GET /" + std::string(9000, 'p') + " HTTP/1.1\r\nHost: a\r\n\r\n",
         "HTTP/1.1 414"},
        {"a head that is not HTTP", "HELLO\r\n\r\n", "HTTP/1.1 400"},
        {"a space in the header name", "GET / HTTP/1.1\r\nHost: a\r\nX Y: 1\r\n\r\n", "HTTP/1.1 400"},
    };
    for (const auto& c : cases) {
        RawConnection connection(server.Port());
        connection.Send(c.head);
        const std::string answer = connection.ReadAnswer();
        EXPECT_EQ(answer.substr(0, 12), c.status) << c.what << ": " << StatusLine(answer);
        EXPECT_NE(answer.find("{\"message\":"), std::string::npos) << c.what;
    }
    ServerClient client(server.BaseUrl());
    EXPECT_EQ(client.Send("GET", "/", "", "").status, 200) << "the server goes on";
}

TEST(ServerConnectionsTest, MillionsOfHeadersOnFourConnectionsLeaveTheMemoryAsItWas) {
    ServerProcess server;
    const long before = PeakMemoryKiB(server.Pid());
    ASSERT_GT(before, 0);
    constexpr int HEADERS = 3'000'000;
    std::string chunk;
    while (chunk.size() < 64 * 1024)
        chunk += "X-Flood: v\r\n";
    const int headersPerChunk = static_cast<int>(chunk.size() / 12);
    std::vector<std::string> answers(4);
    std::vector<std::thread> floods;
    for (auto& answer : answers) {
        floods.emplace_back([&] {
            RawConnection connection(server.Port());
            connection.Send("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n");
            for (int sent = 0; sent < HEADERS; sent += headersPerChunk) {
                if (answer.empty()) answer = connection.ReadAvailable();
                if (!connection.Send(chunk)) break;
            }
            if (answer.empty()) answer = connection.ReadAnswer(2s);
        });
    }
    for (auto& flood : floods)
        flood.join();
    for (const std::string& answer : answers)
        EXPECT_EQ(answer.substr(0, 12), "HTTP/1.1 431") << StatusLine(answer);
    const long after = PeakMemoryKiB(server.Pid());
    // The sanitizer keeps freed memory aside; the old server grew by 1.3 GB either way.
    const long limit = (IS_SANITIZED ? 128 : 16) * 1024;
    EXPECT_LT(after - before, limit) << "peak memory grew from " << before << " KiB to " << after << " KiB";
    ServerClient client(server.BaseUrl());
    EXPECT_EQ(client.Send("GET", "/", "", "").status, 200);
}

TEST(ServerConnectionsTest, ConflictingContentLengthsAreRefused) {
    ServerProcess server;
    const struct {
        const char* lengths;
        std::string status;
    } cases[] = {
        {"Content-Length: 2\r\nContent-Length: 7\r\n", "HTTP/1.1 400"},
        {"Content-Length: 2, 7\r\n", "HTTP/1.1 400"},
        {"Content-Length: 2\r\nTransfer-Encoding: chunked\r\n", "HTTP/1.1 400"},
        {"Content-Length: two\r\n", "HTTP/1.1 400"},
        // The same length twice says one thing: the request is read (and refused for its signature).
        {"Content-Length: 2\r\nContent-Length: 2\r\n", "HTTP/1.1 401"},
    };
    for (const auto& c : cases) {
        RawConnection connection(server.Port());
        connection.Send(std::string("POST /api/v1/statistic HTTP/1.1\r\nHost: a\r\n") + c.lengths +
                        "\r\n{}12345");
        const std::string answer = connection.ReadAnswer();
        EXPECT_EQ(answer.substr(0, 12), c.status) << c.lengths << StatusLine(answer);
    }
}

TEST(ServerConnectionsTest, SitePagesForbidSniffingFramingAndOutsideContent) {
    ServerProcess server;
    const std::string pages[] = {"/",
                                 "/bonuses",
                                 "/info/terms-of-service",
                                 "/info/privacy-policy",
                                 "/contact",
                                 "/confirm-email/" + std::string(64, '0'),
                                 "/share/" + std::string(32, '0') + "/abcd"};
    for (const std::string& page : pages) {
        RawConnection connection(server.Port());
        connection.Send("GET " + page + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        const std::string answer = connection.ReadAnswer();
        const std::string head = Lower(answer.substr(0, answer.find("\r\n\r\n")));
        EXPECT_NE(head.find("content-type: text/html"), std::string::npos) << page << "\n" << head;
        EXPECT_NE(head.find("x-content-type-options: nosniff"), std::string::npos) << page;
        const size_t policy = head.find("content-security-policy: ");
        ASSERT_NE(policy, std::string::npos) << page;
        const std::string rules = head.substr(policy, head.find("\r\n", policy) - policy);
        EXPECT_NE(rules.find("frame-ancestors 'none'"), std::string::npos) << rules;
        EXPECT_NE(rules.find("default-src 'none'"), std::string::npos) << rules;
        EXPECT_EQ(rules.find("script-src"), std::string::npos) << "the pages run no script: " << rules;
    }
}
