/*
 * Puts libmicrohttpd in front of CloudService and follows each request from its headers to its log
 * line. onRequest() is called several times per request: first with the headers, then with pieces
 * of the body, and at the end to answer. The answer is made on the spot or by a WorkQueue thread
 * while the connection is suspended; onCompleted() then logs it and frees the Exchange.
 * ConnectionDeadlines runs beside this and cuts off clients that deliver too slowly. Stopping has
 * a fixed order: close the listening socket, drain, finish the workers, stop the daemon.
 */
#include "apps/anvil-cloud/HttpServer.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <deque>
#include <functional>
#include <stdexcept>
#include <thread>
#include <unordered_map>

namespace cloud {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Gives "?" for a missing address or one that is neither IPv4 nor IPv6. The buffer is sized for
// the longer IPv6 text, so it holds both.
std::string addressText(const sockaddr* address) {
    char text[INET6_ADDRSTRLEN] = "?";
    if (address == nullptr) return text;
    if (address->sa_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text);
    else if (address->sa_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text, sizeof text);
    return text;
}

// inet_pton takes a single numeric address, so a host name or a comma-separated list fails. The
// buffer has the 16 bytes of an IPv6 address, which is enough for either family.
bool isNumericAddress(const char* text) {
    unsigned char buffer[sizeof(in6_addr)];
    return inet_pton(AF_INET, text, buffer) == 1 || inet_pton(AF_INET6, text, buffer) == 1;
}

// How long shutdown() wants to see no request in progress and none finished before it ends the
// drain early.
constexpr auto kQuietBeforeStop = std::chrono::seconds(1);

// What the log shows of a path: ours as they are, any other cut short and stripped of anything
// that could forge a line.
std::string loggedPath(std::string_view path) {
    if (path == "/Save" || path == "/Load" || path == "/healthz") return std::string(path);
    std::string shown;
    // Spaces, control characters and bytes beyond ASCII become '?', so the path stays one word of
    // the log line. A path of 70 characters is shown as its first 64 and "...".
    for (char c : path.substr(0, 64)) shown += (c >= 0x21 && c <= 0x7e) ? c : '?';
    return path.size() > 64 ? shown + "..." : shown;
}

std::string utcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    // Fills a struct of its own: gmtime() would share one between the threads that log.
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

// The words start with a space because they are appended straight to the time taken; a normal
// ending adds nothing.
const char* endingOf(MHD_RequestTerminationCode code) {
    switch (code) {
    case MHD_REQUEST_TERMINATED_COMPLETED_OK: return "";
    case MHD_REQUEST_TERMINATED_TIMEOUT_REACHED: return " (idle timeout)";
    case MHD_REQUEST_TERMINATED_DAEMON_SHUTDOWN: return " (shutdown)";
    case MHD_REQUEST_TERMINATED_CLIENT_ABORT: return " (client went away)";
    default: return " (closed)";
    }
}

}  // namespace

// The time each connection has to deliver what it owes: libmicrohttpd closes a connection only
// after a silence, so a client trickling a byte a second could hold one for ever, and a thousand
// such clients every connection there is. A connection past its deadline has its socket shut
// down, which libmicrohttpd's thread sees as the client leaving and closes it.
class ConnectionDeadlines {
public:
    ConnectionDeadlines() : thread_([this] { watch(); }) {}
    ~ConnectionDeadlines() {
        {
            // Set under the mutex, so that the watching thread cannot check the flag, miss the
            // notification and then sleep on.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

    void opened(MHD_Connection* connection, MHD_socket socket, std::chrono::seconds within) {
        std::lock_guard lock(mutex_);
        // Assigning replaces whatever was held under this pointer, so a reused connection pointer
        // starts with a fresh deadline and no miss.
        open_[connection] = {socket, SteadyClock::now() + within, false};
    }
    // From now on the connection has `within` to deliver.
    void expect(MHD_Connection* connection, std::chrono::seconds within) {
        set(connection, SteadyClock::now() + within);
    }
    // The service owes the connection an answer: no deadline on the client.
    void owed(MHD_Connection* connection) { set(connection, SteadyClock::time_point::max()); }
    // Whether the connection was shut down for missing its deadline.
    bool missed(MHD_Connection* connection) {
        std::lock_guard lock(mutex_);
        const auto it = open_.find(connection);
        return it != open_.end() && it->second.missed;
    }
    // Called before libmicrohttpd closes the socket, so a socket is never shut down once its
    // number may belong to another connection.
    void closed(MHD_Connection* connection) {
        std::lock_guard lock(mutex_);
        open_.erase(connection);
    }
    // Lets shutdown() end its wait as soon as no connection is left.
    std::size_t count() {
        std::lock_guard lock(mutex_);
        return open_.size();
    }

private:
    struct Watched {
        MHD_socket socket;
        SteadyClock::time_point due;
        bool missed;
    };

    void set(MHD_Connection* connection, SteadyClock::time_point due) {
        std::lock_guard lock(mutex_);
        // A connection that missed its deadline gets no new one: its socket is already shut down,
        // and the log has to keep saying why. The far-off time set by owed() is never reached by
        // the sweep.
        if (const auto it = open_.find(connection); it != open_.end() && !it->second.missed) it->second.due = due;
    }

    void watch() {
        std::unique_lock lock(mutex_);
        // The wait gives up the mutex and returns false after 250 ms without a stop, which starts
        // a sweep. A deadline is thus acted on up to about a quarter of a second late.
        while (!wake_.wait_for(lock, std::chrono::milliseconds(250), [this] { return stopping_; })) {
            const auto now = SteadyClock::now();
            // The mutex is held for the whole sweep, so closed() has to wait and no socket seen
            // here can be closed and its number reused in the middle.
            for (auto& [connection, watched] : open_)
                if (!watched.missed && watched.due <= now) {
                    // The mark keeps later sweeps from shutting the socket down again and tells
                    // onCompleted() the reason. The socket is not closed here, because the
                    // descriptor belongs to libmicrohttpd.
                    watched.missed = true;
                    ::shutdown(watched.socket, SHUT_RDWR);
                }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::unordered_map<MHD_Connection*, Watched> open_;
    // Declared last on purpose: the thread uses the mutex, the condition and the map as soon as it
    // starts, so they must be constructed before it.
    std::thread thread_;
};

// A fixed set of threads taking jobs in order; its destruction finishes the jobs queued.
class WorkQueue {
public:
    // With no threads the jobs would wait for ever, so the caller passes at least one.
    explicit WorkQueue(unsigned threads) {
        for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
    }
    ~WorkQueue() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& thread : threads_) thread.join();
    }

    void push(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        // If all threads are busy nobody hears this, but work() looks at the queue before it
        // sleeps, so the job is still found.
        wake_.notify_one();
    }

private:
    void work() {
        while (true) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                // An empty queue after the wait means that the queue is stopping. While jobs
                // remain a thread carries on in spite of stopping_, which is how the destructor
                // gets them all finished.
                if (jobs_.empty()) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            // Run without the mutex, so that other threads can take jobs and push() isn't held up.
            // A job must not throw: an exception leaving a thread ends the process.
            job();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

// Owns the text of one request from the first call of onRequest() until onCompleted() deletes it.
// The HttpRequest given to the service only has views into these strings, also while a worker uses
// it.
struct HttpServer::Exchange {
    // Method and path must stay the first two fields, in this order: onRequest() fills them by
    // position.
    std::string method;
    std::string path;
    std::string contentType;
    std::string clientAddress;
    std::string origin;
    std::string preflightMethod;
    std::string body;
    // Taken when the headers are in, so the logged time covers the body, the queue and the answer
    // but not the wait for the headers.
    SteadyClock::time_point started = SteadyClock::now();
    int status = 0;           // 0 until an answer is queued
    bool handedOver = false;  // to a worker
};

// Static functions, because libmicrohttpd's C interface takes plain function pointers; `context`
// brings back the HttpServer given to MHD_start_daemon.
struct Callbacks {
    static MHD_Result queue(const HttpServer& server, MHD_Connection* connection, HttpServer::Exchange& exchange,
                            HttpResponse answer) {
        // Done here because the refusals from begin() and the service's answers both pass through,
        // so a page can read either.
        server.service_.addCrossOriginHeaders(exchange.path, exchange.origin, answer);
        // The bytes are copied, since `answer` is gone when this function returns and
        // libmicrohttpd may send them later.
        MHD_Response* response = MHD_create_response_from_buffer(
            answer.body.size(), const_cast<char*>(answer.body.data()), MHD_RESPMEM_MUST_COPY);
        if (response == nullptr) return MHD_NO;
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, answer.contentType.c_str());
        for (const auto& [name, value] : answer.headers) MHD_add_response_header(response, name.c_str(), value.c_str());
        // Stopping: the client is to take its next request elsewhere.
        if (server.draining_) MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
        exchange.status = answer.status;
        const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(answer.status), response);
        // Gives up our own reference only; a queued response is kept by libmicrohttpd until it is
        // sent.
        MHD_destroy_response(response);
        return queued;
    }

    // The address that the rate limits count against. X-Real-IP is read only when the peer is
    // listed in trustedProxies, as any other client could write what it likes there. The list is
    // compared as text, so its entries must be spelled as inet_ntop prints them: "::1", not
    // "0:0:0:0:0:0:0:1".
    static std::string clientOf(const HttpServer& server, MHD_Connection* connection) {
        const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
        std::string peer = addressText(info ? info->client_addr : nullptr);
        const auto& proxies = server.settings_.trustedProxies;
        if (std::find(proxies.begin(), proxies.end(), peer) == proxies.end()) return peer;
        const char* forwarded = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "X-Real-IP");
        // A proxy that sends no usable address is counted as the client itself.
        return forwarded && isNumericAddress(forwarded) ? forwarded : peer;
    }

    // Called once per header; MHD_YES asks for the next one. Header names are compared without
    // regard to case.
    static MHD_Result countLength(void* count, MHD_ValueKind, const char* name, const char*) {
        *static_cast<int*>(count) += strcasecmp(name, MHD_HTTP_HEADER_CONTENT_LENGTH) == 0;
        return MHD_YES;
    }

    // Headers are in: refuse a body we would not take before any of it is read.
    static MHD_Result begin(const HttpServer& server, MHD_Connection* connection, HttpServer::Exchange& exchange) {
        // Two lengths make where the body ends a matter of opinion, and the rest a request of its own.
        int lengths = 0;
        // A lookup by name gives back a single value, so repeated headers only show when all of
        // them are walked through.
        MHD_get_connection_values(connection, MHD_HEADER_KIND, &countLength, &lengths);
        if (lengths > 1)
            return queue(server, connection, exchange,
                         {400, "send one Content-Length\n", "text/plain; charset=utf-8", {{"Connection", "close"}}});
        if (exchange.method != "POST") return MHD_YES;
        const char* chunked =
            MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_TRANSFER_ENCODING);
        const char* length = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
        std::size_t size = 0;
        // A chunked body doesn't say its size beforehand, so the limit could not be applied before
        // reading it.
        if (chunked != nullptr || length == nullptr)
            return queue(server, connection, exchange, {411, "send a Content-Length\n"});
        const char* end = length + std::strlen(length);
        if (std::from_chars(length, end, size).ptr != end || size > kMaxBodyBytes)
            return queue(server, connection, exchange, {413, "the body may hold at most 16 KiB\n"});
        exchange.body.reserve(size);
        return MHD_YES;
    }

    static MHD_Result onRequest(void* context, MHD_Connection* connection, const char* url, const char* method,
                                const char*, const char* upload, std::size_t* uploadSize, void** requestContext) {
        auto& server = *static_cast<HttpServer*>(context);
        auto* exchange = static_cast<HttpServer::Exchange*>(*requestContext);
        // libmicrohttpd hands over a null context on the first call for a request, when the
        // headers are in but no body is.
        if (exchange == nullptr) {
            exchange = new HttpServer::Exchange{method, url};
            *requestContext = exchange;
            // Matched by the decrement in onCompleted(); shutdown() takes a count above zero as
            // work still to wait for.
            ++server.inFlight_;
            const char* type = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_TYPE);
            exchange->contentType = type ? type : "";
            const char* origin = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Origin");
            exchange->origin = origin ? origin : "";
            const char* preflight =
                MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Access-Control-Request-Method");
            exchange->preflightMethod = preflight ? preflight : "";
            exchange->clientAddress = clientOf(server, connection);
            // Replaces the deadline for the headers: from here on the client has the read timeout
            // for its whole body, however steadily it trickles.
            server.deadlines_->expect(connection, std::chrono::seconds(server.settings_.readTimeoutSeconds));
            return begin(server, connection, *exchange);
        }
        // A piece of the body. Setting the size to zero says that all of it was taken; whatever is
        // left in it would be offered again.
        if (*uploadSize != 0) {
            exchange->body.append(upload, *uploadSize);  // never past the Content-Length checked above
            *uploadSize = 0;
            return MHD_YES;
        }
        // Back from a worker without an answer: it could not be queued.
        if (exchange->handedOver) return MHD_NO;
        // Set for answers given at once as well, although no worker is involved then.
        exchange->handedOver = true;
        // The whole body has arrived, so time spent in the queue or the database must not count
        // against the client.
        server.deadlines_->owed(connection);
        const HttpRequest request{exchange->method,        exchange->path,   exchange->contentType,    exchange->body,
                                  exchange->clientAddress, exchange->origin, exchange->preflightMethod};
        // Such an answer is made on libmicrohttpd's own thread, which saves the suspension and the
        // trip through the queue.
        if (server.service_.answersAtOnce(request))
            return queue(server, connection, *exchange, server.service_.handle(request));
        // A suspended connection may be given its answer from any thread, then resumed.
        MHD_suspend_connection(connection);
        // Pushed after the suspension, because a worker may resume the connection before push()
        // has even returned. Copying `request` copies just its views; they stay good because the
        // exchange outlives the suspension.
        server.workers_->push([&server, connection, exchange, request, queued = SteadyClock::now()] {
            // A request that waited too long gets a 503 without touching the database, which lets
            // a backlog clear quickly.
            const bool tooLate = SteadyClock::now() - queued > server.settings_.longestWait;
            queue(server, connection, *exchange,
                  tooLate ? CloudService::unavailable() : server.service_.handle(request));
            // Must come last: once resumed, the connection may complete on another thread and
            // onCompleted() delete the exchange. If no answer was queued, this leads back to
            // onRequest(), which then ends the connection.
            MHD_resume_connection(connection);
        });
        return MHD_YES;
    }

    static void onCompleted(void* context, MHD_Connection* connection, void** requestContext,
                            MHD_RequestTerminationCode code) {
        auto& server = *static_cast<HttpServer*>(context);
        auto* exchange = static_cast<HttpServer::Exchange*>(*requestContext);
        // Nothing was begun, so there is nothing to log, count or free.
        if (exchange == nullptr) return;
        *requestContext = nullptr;
        const auto now = SteadyClock::now();
        const double seconds = std::chrono::duration<double>(now - exchange->started).count();
        char timing[32];
        std::snprintf(timing, sizeof timing, "%.1f ms", seconds * 1000);
        // Asked while the connection still has its entry. The socket was shut down from this side,
        // so the code alone would blame the client.
        const bool missed = server.deadlines_->missed(connection);
        // A request that ended before an answer was made has status 0 and is logged with "-".
        server.log_(utcNow() + " " + exchange->method + " " + loggedPath(exchange->path) + " " +
                    (exchange->status ? std::to_string(exchange->status) : "-") + " " + timing +
                    (missed ? " (read timeout)" : endingOf(code)));
        server.service_.metrics().request(exchange->path, exchange->status, seconds);
        // The connection may be kept for another request, whose headers are due within this time.
        server.deadlines_->expect(connection, std::chrono::seconds(server.settings_.headerTimeoutSeconds));
        // Kept as a bare tick count, from which shutdown() rebuilds the time point.
        server.lastAnswer_ = now.time_since_epoch().count();
        delete exchange;
        --server.inFlight_;
    }

    // The deadline starts when the connection opens, so a client that connects and sends nothing
    // is cut off as well.
    static void onConnection(void* context, MHD_Connection* connection, void**, MHD_ConnectionNotificationCode code) {
        auto& server = *static_cast<HttpServer*>(context);
        if (code == MHD_CONNECTION_NOTIFY_CLOSED) return server.deadlines_->closed(connection);
        const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
        server.deadlines_->opened(connection, info->connect_fd,
                                  std::chrono::seconds(server.settings_.headerTimeoutSeconds));
    }
};

// The deadlines and the workers are built before the daemon starts, because its threads may call
// back before this constructor has finished.
HttpServer::HttpServer(CloudService& service, HttpSettings settings, Log log)
    : service_(service),
      settings_(std::move(settings)),
      log_(std::move(log)),
      deadlines_(std::make_unique<ConnectionDeadlines>()),
      workers_(std::make_unique<WorkQueue>(std::max(1u, settings_.workers))) {
    sockaddr_storage address{};
    const bool v6 = settings_.host.find(':') != std::string::npos;
    if (v6) {
        auto& a = reinterpret_cast<sockaddr_in6&>(address);
        a.sin6_family = AF_INET6;
        a.sin6_port = htons(settings_.port);
        if (inet_pton(AF_INET6, settings_.host.c_str(), &a.sin6_addr) != 1)
            throw std::runtime_error("not a numeric IPv6 address: " + settings_.host);
    } else {
        auto& a = reinterpret_cast<sockaddr_in&>(address);
        a.sin_family = AF_INET;
        a.sin_port = htons(settings_.port);
        if (inet_pton(AF_INET, settings_.host.c_str(), &a.sin_addr) != 1)
            throw std::runtime_error("not a numeric IPv4 address: " + settings_.host);
    }
    // Cleared so that the message below adds a system error only if starting the daemon left one.
    errno = 0;
    // Suspending connections must be allowed here, or MHD_suspend_connection cannot be used. The
    // port argument is 0 because the socket address already carries the port. The option list has
    // no length, so MHD_OPTION_END must close it.
    daemon_ = MHD_start_daemon(
        MHD_USE_EPOLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME | (v6 ? MHD_USE_IPv6 : 0), 0, nullptr, nullptr,
        &Callbacks::onRequest, this, MHD_OPTION_SOCK_ADDR, &address, MHD_OPTION_THREAD_POOL_SIZE, settings_.threads,
        MHD_OPTION_CONNECTION_LIMIT, settings_.maxConnections, MHD_OPTION_PER_IP_CONNECTION_LIMIT,
        settings_.maxConnectionsPerAddress, MHD_OPTION_CONNECTION_TIMEOUT, settings_.idleTimeoutSeconds,
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, std::size_t{32 * 1024},  // what one connection may buffer, headers too
        MHD_OPTION_NOTIFY_COMPLETED, &Callbacks::onCompleted, this, MHD_OPTION_NOTIFY_CONNECTION,
        &Callbacks::onConnection, this, MHD_OPTION_END);
    if (daemon_ == nullptr)
        throw std::runtime_error("cannot listen on " + settings_.host + ":" + std::to_string(settings_.port) +
                                 (errno ? std::string(": ") + std::strerror(errno) : std::string()));
    // Read back from the daemon, since with port 0 in the settings the system picks one.
    port_ = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT)->port;
}

// Without a drain the deadline has passed from the start, so the waiting loop is skipped. After an
// earlier shutdown() this does nothing.
HttpServer::~HttpServer() { shutdown(std::chrono::milliseconds(0)); }

void HttpServer::shutdown(std::chrono::milliseconds drain) {
    if (daemon_ == nullptr) return;
    // Stops accepting but keeps the open connections going. The listening socket is handed back
    // and is then ours to close.
    const MHD_socket listening = MHD_quiesce_daemon(daemon_);
    if (listening != MHD_INVALID_SOCKET) ::close(listening);
    draining_ = true;
    // A client may be sending on a connection it reuses right now (a proxy's pool): give it a
    // moment, so that its request is answered rather than cut off.
    const auto start = SteadyClock::now();
    const auto deadline = start + drain;
    const auto quiet = [&] {
        // The quiet second counts from the later of the start and the last answer: with an answer
        // 0.4 s into the drain, it is over at 1.4 s. Counting from the start at the earliest gives
        // a server that was idle before a full second too.
        const SteadyClock::time_point answered{SteadyClock::duration(lastAnswer_.load())};
        return inFlight_ == 0 && SteadyClock::now() - std::max(start, answered) >= kQuietBeforeStop;
    };
    // Ends when no connection is left, when things have gone quiet or when the drain time is used
    // up, whichever comes first.
    while (deadlines_->count() > 0 && !quiet() && SteadyClock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    workers_.reset();  // every connection set aside is resumed, as stopping the daemon requires
    // Closing the remaining connections still calls onCompleted() and onConnection(), so
    // deadlines_ has to exist until this returns.
    MHD_stop_daemon(daemon_);
    daemon_ = nullptr;
}

}  // namespace cloud
