#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "apps/anvil-cloud/CloudService.h"
#include "apps/anvil-cloud/Log.h"

struct MHD_Daemon;

namespace cloud {

class WorkQueue;
class ConnectionDeadlines;

struct HttpSettings {
    std::string host = "127.0.0.1";  // a numeric IPv4 or IPv6 address
    std::uint16_t port = 8787;       // 0: any free port
    unsigned threads = 4;            // waiting on connections
    unsigned workers = 32;           // working on requests, so at most this many use the database at once
    // Enough that the connections a few dozen addresses may hold leave room for everyone else.
    unsigned maxConnections = 10000;
    unsigned maxConnectionsPerAddress = 16;  // 0: no cap
    unsigned idleTimeoutSeconds = 10;        // a connection silent this long is closed
    // A request's headers must be in within this time of its connection opening (or of the
    // answer before it on the connection), however steadily they trickle.
    unsigned headerTimeoutSeconds = 10;
    unsigned readTimeoutSeconds = 10;         // a request body must arrive within this time of its headers
    std::vector<std::string> trustedProxies;  // peers whose X-Real-IP header names the client
    // A request that waited this long for a worker is answered 503: every worker is then stuck on
    // a database that does not answer, and the queue would only grow.
    std::chrono::milliseconds longestWait = kDatabaseTimeout;
};

// The service on libmicrohttpd: a few threads each wait on many connections with epoll, so slow
// or idle clients cost a socket, not a thread. A request that is in whole is set aside while a
// worker answers it, so that a connection's thread never waits on the database (and saves
// arriving together can share one commit); only what the service answers at once (a load from
// SQLite) is answered on the connection's thread. Logs one line per request.
class HttpServer {
public:
    // Throws std::runtime_error when it cannot listen.
    HttpServer(CloudService& service, HttpSettings settings, Log log);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    std::uint16_t port() const { return port_; }

    // Stops taking connections and answers what comes on the open ones, each answer closing its
    // connection, until none is left open or nothing has come for a moment (at most `drain`);
    // then closes the rest.
    void shutdown(std::chrono::milliseconds drain);

    struct Exchange;  // one request on its way through the server

private:
    CloudService& service_;
    const HttpSettings settings_;
    const Log log_;
    std::unique_ptr<ConnectionDeadlines> deadlines_;
    std::unique_ptr<WorkQueue> workers_;
    MHD_Daemon* daemon_ = nullptr;
    std::uint16_t port_ = 0;
    std::atomic<int> inFlight_{0};
    std::atomic<bool> draining_{false};
    std::atomic<std::chrono::steady_clock::rep> lastAnswer_{0};

    friend struct Callbacks;
};

}  // namespace cloud
