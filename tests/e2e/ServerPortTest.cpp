#include "support/ServerProcess.h"
#include "support/TempDir.h"

#include <arpa/inet.h>
#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Outcome {
    int status = -1;
    std::string output;
};

// Starts a server on the port and waits for it to give up (`seconds` at most: a server that listens
// is stopped by `timeout`, status 124).
Outcome StartServerOn(int port, int seconds = 5) {
    TempDir folder("zv-port-");
    const std::string command = "timeout " + std::to_string(seconds) + " " +
                                std::string(ZORVANTIS_TEST_BINARY_DIR) + "/server/zorvantis-server --port " +
                                std::to_string(port) + " --db " + (folder.Path() / "second.sqlite").string() +
                                " 2>&1";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe))
        outcome.output += buffer.data();
    const int status = pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

// A listener as a server built with cpp-httplib's defaults makes it: SO_REUSEPORT on.
int ListenWithReusePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 4) != 0) return -1;
    return fd;
}

int PortOf(int fd) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

// Two servers on one port would both say "listening" and share the players' requests.
TEST(ServerPort, ATakenPortStopsTheServerWithAMessage) {
    ServerProcess first;
    const int reusing = ListenWithReusePort();
    ASSERT_GE(reusing, 0);
    const struct {
        const char* holder;
        int port;
    } cases[] = {{"another zorvantis-server", first.Port()},
                 {"a listener with SO_REUSEPORT", PortOf(reusing)}};
    for (const auto& c : cases) {
        const Outcome second = StartServerOn(c.port);
        EXPECT_EQ(second.status, 1) << c.holder << ": " << second.output;
        EXPECT_NE(second.output.find("cannot listen on 127.0.0.1:" + std::to_string(c.port) + ": port " +
                                     std::to_string(c.port) + " is in use by another program"),
                  std::string::npos)
            << c.holder << ": " << second.output;
        EXPECT_EQ(second.output.find("listening on"), std::string::npos) << c.holder;
    }
    close(reusing);
    // The first server is untouched and still answers.
    ServerClient client(first.BaseUrl());
    EXPECT_EQ(client.Send("GET", "/", "", "").status, 200);
}

// A server stopped a moment ago leaves its port to the next one at once (SO_REUSEADDR).
TEST(ServerPort, ARestartTakesThePortOfTheServerBeforeIt) {
    int port = 0;
    {
        ServerProcess first;
        port = first.Port();
        ServerClient(first.BaseUrl()).Send("GET", "/", "", "");
    }
    const Outcome again = StartServerOn(port, 2);
    // `timeout` stops a server that listens: 124.
    EXPECT_EQ(again.status, 124) << again.output;
    EXPECT_NE(again.output.find("listening on 127.0.0.1:" + std::to_string(port)), std::string::npos)
        << again.output;
}

} // namespace
