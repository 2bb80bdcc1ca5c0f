#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace cloud_test {

using namespace std::chrono_literals;

struct RawResponse {
    int status = 0;
    std::string head;
    std::string body;
};

// One TCP connection to a server on loopback, from a loopback address of its own choosing, so
// that a test can play several clients. Every wait is bounded.
class RawConnection {
public:
    explicit RawConnection(std::uint16_t port, const char* from = "127.0.0.1") {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, from, &local.sin_addr);
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_port = htons(port);
        inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
            ::connect(fd_, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0)
            throw std::runtime_error("cannot connect");
    }
    ~RawConnection() { ::close(fd_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool send(std::string_view bytes) {
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }

    // The next response, or nothing when the server closes the connection (or stays silent)
    // before a whole one has come.
    std::optional<RawResponse> receive(std::chrono::milliseconds within = 5s) {
        const auto deadline = std::chrono::steady_clock::now() + within;
        while (true) {
            const std::size_t headEnd = buffer_.find("\r\n\r\n");
            if (headEnd != std::string::npos) {
                RawResponse response;
                response.head = buffer_.substr(0, headEnd);
                response.status = std::atoi(response.head.c_str() + 9);
                const std::size_t at = lowerHead(response.head).find("content-length:");
                const std::size_t length =
                    at == std::string::npos ? 0 : std::strtoul(response.head.c_str() + at + 15, nullptr, 10);
                if (buffer_.size() >= headEnd + 4 + length) {
                    response.body = buffer_.substr(headEnd + 4, length);
                    buffer_.erase(0, headEnd + 4 + length);
                    return response;
                }
            }
            if (!readSome(deadline)) return std::nullopt;
        }
    }

    // True when the server closes the connection within the time.
    bool closedByServer(std::chrono::milliseconds within) {
        const auto deadline = std::chrono::steady_clock::now() + within;
        while (readSome(deadline)) {}
        return closed_;
    }

private:
    static std::string lowerHead(std::string head) {
        for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return head;
    }

    bool readSome(std::chrono::steady_clock::time_point deadline) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{fd_, POLLIN, 0};
        if (closed_ || left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
        char chunk[4096];
        const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
        if (got <= 0) {
            closed_ = true;
            return false;
        }
        buffer_.append(chunk, static_cast<std::size_t>(got));
        return true;
    }

    int fd_ = -1;
    std::string buffer_;
    bool closed_ = false;
};

// A form POST as the game sends it; `headers` are extra lines, each ending in CR LF.
inline std::string postRequest(std::string_view path, std::string_view body, std::string_view headers = "") {
    return "POST " + std::string(path) + " HTTP/1.1\r\nHost: test\r\n" + std::string(headers) +
           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + std::string(body);
}

}  // namespace cloud_test
