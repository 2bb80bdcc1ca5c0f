// Answers "ok" to every request, on cpp-httplib or on libmicrohttpd with the settings each would
// have in the service, so the two can be measured under the same load (see bench/cloud/run).
#include <httplib.h>
#include <microhttpd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <unistd.h>

namespace {

constexpr char kBody[] = "ok";

MHD_Result answer(void*, MHD_Connection* connection, const char*, const char*, const char*, const char*,
                  size_t* uploadSize, void** requestContext) {
    // The library calls this several times for one request, with the context null on the first
    // call. Any non-null pointer will do as the mark; the connection is never read back through
    // it.
    if (*requestContext == nullptr) {
        *requestContext = connection;  // first call: headers only
        return MHD_YES;
    }
    // Setting the size to zero reports the body bytes as consumed. The answer waits for a later
    // call that brings no more of them.
    if (*uploadSize != 0) {
        *uploadSize = 0;
        return MHD_YES;
    }
    // sizeof counts the closing NUL, so 3 - 1 sends the two bytes of "ok". The array is static, so
    // the library may use it in place without copying or freeing it.
    MHD_Response* response =
        MHD_create_response_from_buffer(sizeof kBody - 1, const_cast<char*>(kBody), MHD_RESPMEM_PERSISTENT);
    MHD_Result queued = MHD_queue_response(connection, MHD_HTTP_OK, response);
    // Queueing takes its own reference, so this drops only the local one, whether or not queueing
    // succeeded.
    MHD_destroy_response(response);
    return queued;
}

int runMicrohttpd(int port, unsigned threads) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    // The bound address comes from the socket address option, which overrides the port argument of
    // 0. The options are variadic, so each value needs the exact type the library reads, and the
    // list must finish with the end marker. A load from one address is held to 16 connections,
    // well under the overall 1000.
    MHD_Daemon* daemon =
        MHD_start_daemon(MHD_USE_EPOLL_INTERNAL_THREAD, 0, nullptr, nullptr, &answer, nullptr, MHD_OPTION_SOCK_ADDR,
                         &address, MHD_OPTION_THREAD_POOL_SIZE, threads, MHD_OPTION_CONNECTION_TIMEOUT, 10u,
                         MHD_OPTION_CONNECTION_LIMIT, 1000u, MHD_OPTION_PER_IP_CONNECTION_LIMIT, 16u, MHD_OPTION_END);
    if (daemon == nullptr) {
        std::fprintf(stderr, "http_probe: cannot listen on port %d\n", port);
        return 1;
    }
    // The daemon's own threads do the serving; this one only keeps the process alive.
    pause();  // until SIGTERM
    return 0;
}

int runHttplib(int port) {
    httplib::Server server;  // default pool: one worker per connection being served
    server.set_read_timeout(5, 0);
    server.set_write_timeout(5, 0);
    server.set_keep_alive_timeout(5);
    server.set_keep_alive_max_count(1000);
    server.set_tcp_nodelay(true);
    auto handler = [](const httplib::Request&, httplib::Response& res) { res.set_content(kBody, "text/plain"); };
    server.Get(".*", handler);
    server.Post(".*", handler);
    // Blocks while serving, and gives 1 if the port cannot be bound.
    return server.listen("127.0.0.1", port) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: http_probe httplib|microhttpd PORT [THREADS]\n");
        return 2;
    }
    std::string_view library = argv[1];
    int port = std::atoi(argv[2]);
    // Four threads unless told otherwise; only the libmicrohttpd run uses the number.
    unsigned threads = argc == 4 ? static_cast<unsigned>(std::atoi(argv[3])) : 4u;
    if (library == "httplib") return runHttplib(port);
    if (library == "microhttpd") return runMicrohttpd(port, threads);
    std::fprintf(stderr, "http_probe: unknown library '%s'\n", argv[1]);
    return 2;
}
