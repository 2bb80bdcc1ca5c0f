/*
 * Drives the cloud HTTP server over real loopback sockets and checks what a client sees of it:
 * statuses, headers, closed connections, log lines and metrics. A test calls start() to build
 * store, service and server, then sends raw bytes, either through exchange() on a connection of
 * its own or through a RawConnection it holds open to control timing. The test with a stuck
 * database builds its own service and server instead. Server threads and the test share only the
 * log, which a mutex guards. Tests that need several clients give each its own loopback address,
 * since the server counts connections and failed loads by address.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <mutex>
#include <thread>

#include "apps/anvil-cloud/CloudService.h"
#include "apps/anvil-cloud/HttpServer.h"
#include "tests/apps/anvil-cloud/CloudTestSupport.h"
#include "tests/apps/anvil-cloud/HttpTestClient.h"

using cloud_test::form;
using cloud_test::postRequest;
using cloud_test::RawConnection;
using namespace std::chrono_literals;

namespace {

constexpr const char* kPackage = "com.hammeranvil.game";

// The service over SQLite behind a server on 127.0.0.1 at a free port.
class HttpServerTest : public ::testing::Test {
protected:
    // Must run before anything uses `server`, which is null until then. Port 0 lets the system
    // pick a free port, read back through server->port(), so whatever port the caller set is
    // overwritten. Store, service and server are built in this order because each is handed the
    // one before it.
    void start(cloud::HttpSettings http = {}, cloud::ServiceSettings settings = {}) {
        http.port = 0;
        store = cloud::openRecordStore("sqlite:" + (dir / "records.db").string(), http.workers);
        // The service's clock stands still at one instant, so nothing it times by that clock moves
        // on during a test, however long the test takes.
        service = std::make_unique<cloud::CloudService>(
            *store, settings, [] { return 1'700'000'000.0; }, log());
        server = std::make_unique<cloud::HttpServer>(*service, http, log());
    }

    // Gives the service and the server one callback into `logged`. Server threads call it at the
    // same time, hence the lock, and it holds `this`, so the fixture must outlive every copy of
    // it.
    cloud::Log log() {
        return [this](std::string_view line) {
            std::lock_guard lock(mutex);
            logged.emplace_back(line);
        };
    }
    // Returns a copy taken under the lock, so the caller can walk it while server threads may
    // still be appending.
    std::vector<std::string> lines() {
        std::lock_guard lock(mutex);
        return logged;
    }

    // Opens a new connection for each call and closes it on return, so no state carries over
    // between calls except what the server keeps by address. Empty when no whole answer came
    // within receive()'s 5 seconds.
    std::optional<cloud_test::RawResponse> exchange(const std::string& request, const char* from = "127.0.0.1") {
        RawConnection connection(server->port(), from);
        connection.send(request);
        return connection.receive();
    }
    std::string saveRequest() {
        return postRequest("/Save",
                           form({{"package", kPackage}, {"data", protocol::toJson(cloud_test::sampleRecord())}}));
    }
    // `headers` goes in as it is, so each extra line must end in CR LF.
    std::string loadRequest(const std::string& key, const std::string& headers = "") {
        return postRequest("/Load", form({{"package", kPackage}, {"key", key}}), headers);
    }

    // The log outlives the server, whose threads write to it until it stops.
    std::mutex mutex;
    std::vector<std::string> logged;
    // Members are destroyed in reverse order: the server first, then the service and the store it
    // uses, and last the directory that holds the database file. Reordering these declarations
    // would pull the store from under running threads.
    cloud_test::ScratchDir dir;
    std::unique_ptr<cloud::RecordStore> store;
    std::unique_ptr<cloud::CloudService> service;
    std::unique_ptr<cloud::HttpServer> server;
};

TEST_F(HttpServerTest, SavesAndLoadsWithOneLogLinePerRequestAndNoSecrets) {
    start();
    // The body of a successful save is the key that the load below needs.
    const auto saved = exchange(saveRequest());
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->status, 200) << saved->body;
    const auto loaded = exchange(loadRequest(saved->body));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->body, protocol::toJson(cloud_test::sampleRecord()));
    EXPECT_EQ(exchange("GET /healthz HTTP/1.1\r\nHost: test\r\n\r\n")->status, 200);

    server.reset();  // every exchange is logged by now
    const std::vector<std::string> log = lines();
    ASSERT_EQ(log.size(), 3u);
    // Each thread logs when its answer has gone out, so the lines may come in any order.
    for (const char* expected : {" POST /Save 200 ", " POST /Load 200 ", " GET /healthz 200 "})
        EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                [&](const std::string& line) { return line.find(expected) != std::string::npos; }),
                  1)
            << expected;
    for (const std::string& line : log) {
        EXPECT_TRUE(line.ends_with(" ms")) << line;
        // The body of the save is the key, and goldMedal is a field of the saved record, so
        // neither the key nor the record may show up in a log line.
        EXPECT_EQ(line.find(saved->body), std::string::npos) << line;
        EXPECT_EQ(line.find("goldMedal"), std::string::npos) << line;
    }
}

TEST_F(HttpServerTest, BodiesOver16KiBAreRefusedUnread) {
    start();
    RawConnection tooLarge(server->port());
    // 16385 is 16 * 1024 + 1, one byte over the cap, and only the headers are sent. An answer can
    // therefore come only from judging the declared length.
    tooLarge.send(
        "POST /Save HTTP/1.1\r\nHost: test\r\nContent-Type: application/x-www-form-urlencoded\r\n"
        "Content-Length: 16385\r\n\r\n");
    const auto refused = tooLarge.receive();
    ASSERT_TRUE(refused) << "answered before a byte of the body was sent";
    EXPECT_EQ(refused->status, 413);
    EXPECT_TRUE(tooLarge.closedByServer(5s));

    // "package=" is 8 bytes, so the body comes to exactly kMaxBodyBytes. It passes the size check
    // and fails later for its content, which is why 400 is expected and not 413.
    const std::string atTheCap = "package=" + std::string(cloud::kMaxBodyBytes - 8, 'a');
    EXPECT_EQ(exchange(postRequest("/Save", atTheCap))->status, 400) << "read whole, then judged";

    const auto chunked =
        exchange("POST /Save HTTP/1.1\r\nHost: test\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n");
    ASSERT_TRUE(chunked);
    EXPECT_EQ(chunked->status, 411) << "a body of unknown length is not read";
}

TEST_F(HttpServerTest, TwoContentLengthsAreRefused) {
    start();
    RawConnection smuggler(server->port());
    // A second request hides in what the first length leaves over.
    const std::string hidden = "GET /healthz HTTP/1.1\r\nHost: test\r\n\r\n";
    // The hidden request is 37 bytes long. Going by the first length, 0, the body is empty and a
    // second request follows; going by the second, 37, those bytes are the body. As the two
    // readings disagree, the server must refuse and not choose.
    smuggler.send(
        "POST /Load HTTP/1.1\r\nHost: test\r\nContent-Type: application/x-www-form-urlencoded\r\n"
        "Content-Length: 0\r\nContent-Length: " +
        std::to_string(hidden.size()) + "\r\n\r\n" + hidden);
    const auto refused = smuggler.receive();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 400);
    EXPECT_FALSE(smuggler.receive(500ms)) << "the hidden request is not answered";
    // The receive() above comes back empty for a silent connection as well as a closed one, so the
    // close is checked separately.
    EXPECT_TRUE(smuggler.closedByServer(2s));
}

TEST_F(HttpServerTest, HeadersMustBeInWithinTheHeaderTimeoutHoweverSteadilyTheyCome) {
    cloud::HttpSettings http;
    // With the idle timeout at 10 s and the loop below lasting about 3 s, a close can only come
    // from the header timeout of 1 s.
    http.idleTimeoutSeconds = 10;
    http.headerTimeoutSeconds = 1;
    start(http);
    RawConnection fresh(server->port(), "127.0.5.1"), reused(server->port(), "127.0.5.2");
    // One full exchange first, so that this connection is a kept-alive one and the timeout has to
    // start afresh for its second request.
    reused.send("GET /healthz HTTP/1.1\r\nHost: test\r\n\r\n");
    ASSERT_TRUE(reused.receive());
    // A byte every 100 ms, never a silence the idle timeout would see.
    const std::string header = "GET /healthz HTTP/1.1\r\nHost: test\r\nX-Padding: " + std::string(100, 'a');
    bool freshClosed = false, reusedClosed = false;
    // The header text is 146 bytes and at most 30 of them are sent, so the headers never become
    // complete. The two 50 ms waits in closedByServer() also set the pace of a byte per connection
    // every 100 ms.
    for (std::size_t i = 0; i < 30 && !(freshClosed && reusedClosed); ++i) {
        // Once a connection is found closed, the short circuit stops further sends on it. A failed
        // send counts as closed too.
        freshClosed = freshClosed || !fresh.send(header.substr(i, 1)) || fresh.closedByServer(50ms);
        reusedClosed = reusedClosed || !reused.send(header.substr(i, 1)) || reused.closedByServer(50ms);
    }
    EXPECT_TRUE(freshClosed) << "a new connection trickling its first request's headers for 3 s";
    EXPECT_TRUE(reusedClosed) << "a kept-alive connection trickling its next request's";
    // The address whose connection was dropped is served again on a new one.
    EXPECT_EQ(exchange("GET /healthz HTTP/1.1\r\nHost: test\r\n\r\n", "127.0.5.1")->status, 200);
}

TEST_F(HttpServerTest, SlowAndIdleClientsCannotHoldTheService) {
    cloud::HttpSettings http;
    // A single thread makes the test strict: if a stuck connection could occupy it, the save below
    // would get no answer.
    http.threads = 1;
    http.idleTimeoutSeconds = 1;
    http.readTimeoutSeconds = 1;
    start(http);
    // 60 clients, each from its own address, stuck in the middle of their headers.
    std::vector<std::unique_ptr<RawConnection>> stuck;
    for (int i = 0; i < 60; ++i) {
        // The connections stay in the vector, and so stay open, until the server closes them.
        // Separate addresses keep the limit per address out of play.
        stuck.push_back(std::make_unique<RawConnection>(server->port(), ("127.0.1." + std::to_string(i + 1)).c_str()));
        stuck.back()->send("POST /Save HTTP/1.1\r\nHost: te");
    }
    const auto answered = exchange(saveRequest());
    ASSERT_TRUE(answered) << "a client is served beside them";
    EXPECT_EQ(answered->status, 200);

    RawConnection idle(server->port(), "127.0.2.1");
    EXPECT_TRUE(idle.closedByServer(5s)) << "silent past the idle timeout";

    // Headers in time, then a body that trickles in: dropped once the read timeout has passed.
    RawConnection trickle(server->port(), "127.0.2.2");
    const std::string request = saveRequest();
    // Offset of the first body byte, just past the blank line that ends the headers.
    const std::size_t head = request.find("\r\n\r\n") + 4;
    trickle.send(request.substr(0, head));
    bool dropped = false;
    // A byte every 300 ms never leaves the 1 s of silence that the idle timeout needs, so only the
    // read timeout can end this. At most 30 bytes go out, while the package field and "&data="
    // alone take 34, so the body cannot become complete and be answered.
    for (std::size_t i = head; i < head + 30 && !dropped; ++i)
        dropped = !trickle.send(request.substr(i, 1)) || trickle.closedByServer(300ms);
    EXPECT_TRUE(dropped) << "a " << request.size() - head << "-byte body at about 3 bytes a second";
    for (auto& connection : stuck) EXPECT_TRUE(connection->closedByServer(5s)) << "their idle timeout came too";
}

TEST_F(HttpServerTest, ConnectionsPerAddressAreCapped) {
    cloud::HttpSettings http;
    http.maxConnectionsPerAddress = 4;
    start(http);
    // Which of a burst are turned away depends on which thread takes which; how many does not.
    std::vector<std::unique_ptr<RawConnection>> burst;
    for (int i = 0; i < 6; ++i) {
        // Answered connections are kept open in the vector. Closing one would free its place, and
        // more than 4 of the 6 could then be answered.
        burst.push_back(std::make_unique<RawConnection>(server->port(), "127.0.3.1"));
        burst.back()->send("GET /healthz HTTP/1.1\r\nHost: test\r\n\r\n");
    }
    int answered = 0;
    // A connection that was turned away yields no response, so it adds 0 to the sum.
    for (auto& connection : burst) answered += connection->receive(2s).has_value();
    EXPECT_EQ(answered, 4);
    EXPECT_EQ(exchange("GET /healthz HTTP/1.1\r\nHost: test\r\n\r\n", "127.0.3.2")->status, 200) << "another address";
}

TEST_F(HttpServerTest, TheClientAddressComesFromATrustedProxyOnly) {
    cloud::HttpSettings http;
    // This is the address exchange() connects from by default, so the first three loads count as
    // coming through the proxy and the last two, from another address, do not.
    http.trustedProxies = {"127.0.0.1"};
    cloud::ServiceSettings settings;
    // With one failed load allowed, the first from an address gives 404 and the second 429, so the
    // status shows which address the server counted.
    settings.failedLoadsPerMinute = 1;
    start(http, settings);
    // Nothing is stored under this key, so each load with it is a failed one.
    const std::string badKey = "aaaaaaaaaaaaaaaaaaaa";
    EXPECT_EQ(exchange(loadRequest(badKey, "X-Real-IP: 198.51.100.1\r\n"))->status, 404);
    EXPECT_EQ(exchange(loadRequest(badKey, "X-Real-IP: 198.51.100.1\r\n"))->status, 429);
    EXPECT_EQ(exchange(loadRequest(badKey, "X-Real-IP: 198.51.100.2\r\n"))->status, 404)
        << "another player behind the proxy";

    // The two X-Real-IP values differ, yet the second load is refused: both were counted under the
    // address of the connection itself.
    EXPECT_EQ(exchange(loadRequest(badKey, "X-Real-IP: 198.51.100.3\r\n"), "127.0.4.1")->status, 404);
    EXPECT_EQ(exchange(loadRequest(badKey, "X-Real-IP: 198.51.100.4\r\n"), "127.0.4.1")->status, 429)
        << "a client that is no proxy cannot pick its address";
}

TEST_F(HttpServerTest, ShutdownLetsTheRequestInFlightFinish) {
    start();
    RawConnection inFlight(server->port());
    const std::string request = saveRequest();
    // The last 10 bytes are held back, so the body is shorter than its Content-Length and the
    // request stays unfinished.
    inFlight.send(request.substr(0, request.size() - 10));
    ASSERT_FALSE(inFlight.receive(200ms));  // the server holds the request, waiting for the rest

    // shutdown() blocks while a request is in flight, so it runs on its own thread. The future's
    // destructor waits for that thread, so even a failed assertion does not leave it using the
    // fixture after the test.
    auto stopped = std::async(std::launch::async, [&] { server->shutdown(5s); });
    EXPECT_EQ(stopped.wait_for(300ms), std::future_status::timeout) << "waits for the request";
    EXPECT_THROW(RawConnection(server->port()), std::runtime_error) << "takes no new connections";
    inFlight.send(request.substr(request.size() - 10));
    const auto answered = inFlight.receive();
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->status, 200);
    EXPECT_EQ(stopped.wait_for(5s), std::future_status::ready);
}

TEST_F(HttpServerTest, ShutdownAnswersARequestOnAConnectionInUse) {
    start();
    RawConnection reused(server->port());
    reused.send(saveRequest());
    ASSERT_EQ(reused.receive()->status, 200);

    auto stopped = std::async(std::launch::async, [&] { server->shutdown(5s); });
    // Gives shutdown() time to begin, so that the second save arrives while the server is already
    // stopping.
    std::this_thread::sleep_for(200ms);
    reused.send(saveRequest());  // as a proxy reusing its connection would, unaware
    const auto answered = reused.receive();
    ASSERT_TRUE(answered) << "the save that came as the service began to stop";
    EXPECT_EQ(answered->status, 200);
    // Tells the client not to send another request on this connection, which the server then
    // closes.
    EXPECT_NE(answered->head.find("Connection: close"), std::string::npos) << answered->head;
    EXPECT_TRUE(reused.closedByServer(2s));
    EXPECT_EQ(stopped.wait_for(5s), std::future_status::ready);
}

TEST_F(HttpServerTest, ARequestThatWaitedTooLongForAWorkerIsAnswered503) {
    // A database that answers nothing until it is let go.
    struct StuckStore : cloud::RecordStore {
        // Waits for the release and then reports success; the comma operator yields its right-hand
        // value.
        bool insert(const cloud::StoredRecord&) override { return released.wait(), true; }
        std::optional<std::string> find(const cloud::KeyHash&, std::string_view, std::int64_t) override {
            released.wait();
            return std::nullopt;
        }
        std::int64_t removeExpired(std::int64_t) override { return 0; }
        void probeWrite(std::int64_t) override { released.wait(); }
        std::promise<void> release;
        // Must be declared after `release`, from which it is initialized. A shared future lets
        // several threads wait on one release.
        std::shared_future<void> released = release.get_future().share();
    } stuck;
    // The fixture's start() is not used here. `stuck` is declared before the service, and the
    // service before the server, so they are destroyed the other way round.
    cloud::CloudService stuckService(
        stuck, {}, [] { return 1'700'000'000.0; }, log());
    cloud::HttpSettings http;
    http.port = 0;
    http.workers = 1;
    http.longestWait = 200ms;
    cloud::HttpServer stuckServer(stuckService, http, log());
    RawConnection first(stuckServer.port()), second(stuckServer.port(), "127.0.6.1");
    first.send(loadRequest("aaaaaaaaaaaaaaaaaaaa"));
    std::this_thread::sleep_for(100ms);  // the one worker waits on the database with it
    second.send(loadRequest("aaaaaaaaaaaaaaaaaaaa"));
    // The second load is sent at about 100 ms and the database released at about 500 ms, so it has
    // waited some 400 ms against a limit of 200 ms. The first also took 500 ms but spent them in
    // the database, not waiting for a worker, so it still gets its 404.
    std::this_thread::sleep_for(400ms);
    stuck.release.set_value();
    const auto answered = first.receive(), waited = second.receive();
    ASSERT_TRUE(answered && waited);
    EXPECT_EQ(answered->status, 404);
    EXPECT_EQ(waited->status, 503) << "waited 400 ms for the worker, no use asking the database";
}

TEST_F(HttpServerTest, MetricsCountRequestsByRouteAndStatus) {
    start();
    ASSERT_EQ(exchange(saveRequest())->status, 200);
    for (int i = 0; i < 2; ++i) ASSERT_EQ(exchange(loadRequest("aaaaaaaaaaaaaaaaaaaa"))->status, 404);
    // Each line ends in a newline so that a count of 1 or 2 cannot match the start of a longer
    // number. The +Inf bucket of a histogram holds every observation, so it equals the count. The
    // lines cover saves and loads only, so repeated scrapes do not change them.
    const std::vector<std::string> expected{
        "anvil_cloud_requests_total{route=\"/Save\",status=\"200\"} 1\n",
        "anvil_cloud_requests_total{route=\"/Load\",status=\"404\"} 2\n",
        "anvil_cloud_request_duration_seconds_bucket{route=\"/Load\",le=\"+Inf\"} 2\n",
        "anvil_cloud_request_duration_seconds_count{route=\"/Load\"} 2\n",
        "anvil_cloud_records_saved_total 1\n",
    };
    // A request is counted once its answer has gone out, which the client may see first.
    std::optional<cloud_test::RawResponse> scraped;
    // Reads `scraped`, so it may be called only once that holds a response.
    const auto complete = [&] {
        return std::all_of(expected.begin(), expected.end(),
                           [&](const std::string& line) { return scraped->body.find(line) != std::string::npos; });
    };
    // Tries up to 50 times, 20 ms apart, so for about a second plus the exchanges. If a line never
    // appears the loop simply ends, and the checks below name the missing one.
    for (int attempt = 0; attempt < 50 && !(scraped && complete()); ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(20ms);
        scraped = exchange("GET /metrics HTTP/1.1\r\nHost: test\r\n\r\n");
        ASSERT_TRUE(scraped);
    }
    EXPECT_EQ(scraped->status, 200);
    for (const std::string& line : expected) EXPECT_NE(scraped->body.find(line), std::string::npos) << line;
    EXPECT_NE(scraped->body.find("# TYPE anvil_cloud_request_duration_seconds histogram\n"), std::string::npos);
}

// The value of a response header, "-" when it is missing.
std::string header(const cloud_test::RawResponse& response, std::string name) {
    // Header names ignore case, so the search runs on a lowered copy. Lowering keeps the length,
    // so offsets found there also hold in the original, from which the value is cut with its case
    // intact.
    const auto lower = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    const std::string head = lower(response.head);
    // The leading CR LF ties the match to the start of a line, so a name that ends in the wanted
    // one is not taken for it.
    const std::size_t at = head.find("\r\n" + lower(name) + ":");
    if (at == std::string::npos) return "-";
    // Skips the CR, LF and colon as well as the name: for "Vary" that is 4 + 3 = 7 characters.
    const std::size_t from = response.head.find_first_not_of(' ', at + name.size() + 3);
    // The head carries no CR LF after its last line. For that header find() gives npos, and
    // substr() cuts the huge count down to the end of the text.
    return response.head.substr(from, response.head.find("\r\n", from) - from);
}

TEST_F(HttpServerTest, OnlyListedOriginsMayReadAnswersAcrossOrigins) {
    constexpr const char* kPage = "https://play.example.org";
    cloud::ServiceSettings settings;
    settings.allowedOrigins = {kPage, "http://127.0.0.1:8080"};
    start({}, settings);
    // Must name the same origin as kPage, which the expected results compare against.
    const std::string fromPage = "Origin: https://play.example.org\r\n";
    const auto preflight = [](const char* path, const char* origin, const char* method) {
        return "OPTIONS " + std::string(path) + " HTTP/1.1\r\nHost: test\r\nOrigin: " + origin +
               "\r\nAccess-Control-Request-Method: " + method +
               "\r\nAccess-Control-Request-Headers: content-type\r\n\r\n";
    };
    // `vary` is "Origin" for the save and load paths, even when the request has no Origin or an
    // unlisted one, because a cache must not reuse such an answer for another origin. It is "-"
    // for the other paths.
    struct Case {
        const char* what;
        std::string request;
        int status;
        std::string allowOrigin;  // "-": none
        std::string vary;
    };
    // Four cases load an unknown key from the same address, and each counts as a failed load.
    // Adding more may reach the service's limit and turn a 404 into a 429.
    const Case cases[] = {
        {"a save from the page",
         postRequest("/Save", form({{"package", kPackage}, {"data", protocol::toJson(cloud_test::sampleRecord())}}),
                     fromPage),
         200, kPage, "Origin"},
        {"a load from the other listed page", loadRequest("aaaaaaaaaaaaaaaaaaaa", "Origin: http://127.0.0.1:8080\r\n"),
         404, "http://127.0.0.1:8080", "Origin"},
        {"a load from an unlisted page", loadRequest("aaaaaaaaaaaaaaaaaaaa", "Origin: https://evil.example.org\r\n"),
         404, "-", "Origin"},
        {"an origin that only begins like a listed one",
         loadRequest("aaaaaaaaaaaaaaaaaaaa", "Origin: https://play.example.org.evil.org\r\n"), 404, "-", "Origin"},
        {"a load without an Origin", loadRequest("aaaaaaaaaaaaaaaaaaaa"), 404, "-", "Origin"},
        {"the server's own refusal",
         "POST /Save HTTP/1.1\r\nHost: test\r\n" + fromPage + "Transfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 411, kPage,
         "Origin"},
        {"the preflight of a save", preflight("/Save", kPage, "POST"), 204, kPage, "Origin"},
        {"the preflight of a load", preflight("/Load", kPage, "POST"), 204, kPage, "Origin"},
        {"a preflight from an unlisted page", preflight("/Save", "https://evil.example.org", "POST"), 405, "-",
         "Origin"},
        {"a preflight of another method", preflight("/Load", kPage, "DELETE"), 405, kPage, "Origin"},
        {"a preflight of another path", preflight("/healthz", kPage, "GET"), 405, "-", "-"},
        {"the metrics", "GET /metrics HTTP/1.1\r\nHost: test\r\n" + fromPage + "\r\n", 200, "-", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto answer = exchange(c.request);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, c.status) << answer->body;
        EXPECT_EQ(header(*answer, "Access-Control-Allow-Origin"), c.allowOrigin);
        EXPECT_EQ(header(*answer, "Vary"), c.vary);
        // Script on a page cannot read Retry-After across origins unless the answer exposes it.
        if (c.allowOrigin != "-") {
            EXPECT_EQ(header(*answer, "Access-Control-Expose-Headers"), "Retry-After");
        }
        if (c.status == 204) {
            EXPECT_EQ(header(*answer, "Access-Control-Allow-Methods"), "POST");
            EXPECT_EQ(header(*answer, "Access-Control-Allow-Headers"), "Content-Type");
        }
        if (c.status == 405) {
            // Here `vary` tells the kind of path: "-" marks one that takes GET, otherwise it is a
            // save or load path that takes POST.
            EXPECT_EQ(header(*answer, "Allow"), c.vary == "-" ? "GET" : "POST");
        }
    }
}

TEST_F(HttpServerTest, WithNoOriginListedAnswersCarryNoCrossOriginHeaders) {
    start();
    const auto saved = exchange(
        postRequest("/Save", form({{"package", kPackage}, {"data", protocol::toJson(cloud_test::sampleRecord())}}),
                    "Origin: https://play.example.org\r\n"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->status, 200);
    // The save itself still succeeds: an Origin header is no ground for refusal, and it is the
    // browser that withholds the answer from the page.
    EXPECT_EQ(saved->head.find("Access-Control"), std::string::npos) << saved->head;
    EXPECT_EQ(header(*saved, "Vary"), "-");
    const auto preflight = exchange(
        "OPTIONS /Save HTTP/1.1\r\nHost: test\r\nOrigin: https://play.example.org\r\n"
        "Access-Control-Request-Method: POST\r\n\r\n");
    ASSERT_TRUE(preflight);
    // With no origin listed, a preflight is just a method that the path does not take.
    EXPECT_EQ(preflight->status, 405);
    EXPECT_EQ(preflight->head.find("Access-Control"), std::string::npos) << preflight->head;
}

}  // namespace
