/*
 * One background thread does all the serving, a connection at a time: it accepts, reads a full
 * request, records it, asks the handler for the answer and sends it. The socket is listening
 * before the constructor returns, so url() can be used at once. The handler runs on that thread,
 * not on the test's, so state it shares with the test needs its own protection. The destructor
 * flags the thread to stop, joins it and only then closes the sockets.
 */
#pragma once

// A tiny HTTP server on a free 127.0.0.1 port for client tests: it answers each request with what
// the test's handler returns, or holds the connection open without a word when told to hang.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nettest {

struct Request {
    std::string head;  // request line and headers
    std::string body;
};

// The length is counted in bytes, so "hello" gives Content-Length: 5. Connection: close tells the
// client not to reuse the connection, as the server reads just one request from each.
inline std::string httpAnswer(int status, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

class LoopbackServer {
public:
    // Returns the raw answer; an empty one means hang: the connection stays open, unanswered.
    using Handler = std::function<std::string(const Request&)>;

    explicit LoopbackServer(Handler handler) : handler_(std::move(handler)) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed, so the port is 0 and the system picks a free one at bind; getsockname below
        // reads back which.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 16);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, when the listener and port are set. A client that connects before the
        // first poll waits in the listen queue.
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackServer() {
        stopping_ = true;
        // The thread uses the listener and open_, so it must be finished before either is closed.
        // Its waits last 20 ms at most, so it soon sees the flag.
        thread_.join();
        for (int fd : open_) close(fd);
        close(listener_);
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<Request> requests() const {
        // The copy is made under the lock, as the server thread may be adding a request.
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    void serve() {
        while (!stopping_) {
            pollfd waiting{listener_, POLLIN, 0};
            if (poll(&waiting, 1, 20) <= 0) continue;
            const int fd = accept(listener_, nullptr, nullptr);
            if (fd < 0) continue;
            // Kept from the moment of accept, so connections that hang or break off are closed by
            // the destructor too. Only this thread touches the list until the join, so it needs no
            // lock.
            open_.push_back(fd);
            Request request;
            if (!read(fd, request)) continue;
            {
                std::lock_guard lock(mutex_);
                requests_.push_back(request);
            }
            // Called outside the lock, so a handler may itself call requests() without a deadlock.
            const std::string answer = handler_(request);
            if (answer.empty()) continue;  // hang
            for (std::size_t sent = 0; sent < answer.size();) {
                // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client
                // that has gone into an error return; otherwise SIGPIPE could end the test
                // process.
                const ssize_t n = send(fd, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
            // Tells the client the answer is complete while the descriptor stays open until the
            // destructor.
            shutdown(fd, SHUT_WR);
        }
    }

    bool read(int fd, Request& request) {
        std::string data;
        char buffer[4096];
        while (!stopping_) {
            // A request may arrive in pieces, so the whole of the collected data is searched again
            // after each one.
            const std::size_t end = data.find("\r\n\r\n");
            if (end != std::string::npos) {
                request.head = data.substr(0, end);
                std::size_t length = 0;
                const std::size_t at = request.head.find("Content-Length: ");
                // 16 is the length of "Content-Length: ". A request without that header, such as a
                // GET, has length 0 and is complete at the blank line.
                if (at != std::string::npos) length = std::stoul(request.head.substr(at + 16));
                // The 4 is the blank line's \r\n\r\n. For the body "package=p&data=a%20b" this
                // waits until 20 bytes have come after it.
                if (data.size() >= end + 4 + length) {
                    request.body = data.substr(end + 4, length);
                    return true;
                }
            }
            pollfd waiting{fd, POLLIN, 0};
            if (poll(&waiting, 1, 20) <= 0) continue;
            const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            // Zero means the client closed its side, a negative value an error; either way the
            // request is incomplete and is not recorded.
            if (n <= 0) return false;
            data.append(buffer, static_cast<std::size_t>(n));
        }
        return false;
    }

    Handler handler_;
    int listener_ = -1;
    std::uint16_t port_ = 0;
    // Written by the test's thread and read by the server's, hence atomic.
    std::atomic<bool> stopping_{false};
    std::vector<int> open_;
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
    std::thread thread_;
};

// A port on 127.0.0.1 where nothing listens (taken and given back at once).
inline std::string closedUrl() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    // The port has to be read before the socket is closed. With no listen call, a connection to it
    // is refused.
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

}  // namespace nettest
