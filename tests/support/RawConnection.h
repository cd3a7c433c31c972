#pragma once
// One TCP connection to a server the test started on loopback, for requests no HTTP client would
// send: heads that trickle in a byte at a time, millions of headers, conflicting lengths.
#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>

class RawConnection {
  public:
    explicit RawConnection(int port) : fd(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) Close();
    }
    ~RawConnection() { Close(); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool IsConnected() const { return fd >= 0; }
    // False once the server has closed its side (or never accepted).
    bool Send(std::string_view bytes) {
        while (fd >= 0 && !bytes.empty()) {
            const ssize_t sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0) return false;
            bytes.remove_prefix(static_cast<size_t>(sent));
        }
        return fd >= 0;
    }
    // Whatever has arrived, without waiting.
    std::string ReadAvailable() {
        std::string out;
        char buffer[4096];
        for (ssize_t n; fd >= 0 && (n = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT)) > 0;)
            out.append(buffer, static_cast<size_t>(n));
        return out;
    }
    // One whole answer (head and Content-Length body), or what came before the wait ran out or the
    // server closed.
    std::string ReadAnswer(std::chrono::milliseconds wait = std::chrono::seconds(5)) {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        std::string out;
        while (fd >= 0 && !IsComplete(out)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd ready{fd, POLLIN, 0};
            if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) break;
            char buffer[4096];
            const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            out.append(buffer, static_cast<size_t>(n));
        }
        return out;
    }
    // True when the server closes the connection within the wait (anything it still sends is dropped).
    bool IsClosedByServerWithin(std::chrono::milliseconds wait) {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (fd >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd ready{fd, POLLIN, 0};
            if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) return false;
            char buffer[4096];
            if (recv(fd, buffer, sizeof buffer, 0) <= 0) return true;
        }
        return true;
    }
    void Close() {
        if (fd >= 0) close(fd);
        fd = -1;
    }

  private:
    static bool IsComplete(const std::string& answer) {
        const size_t end = answer.find("\r\n\r\n");
        if (end == std::string::npos) return false;
        size_t length = 0;
        const size_t at = answer.find("Content-Length: ");
        if (at != std::string::npos && at < end) length = std::stoul(answer.substr(at + 16));
        return answer.size() >= end + 4 + length;
    }

    int fd;
};
