/*
 * Runs HttpClient against real loopback servers and checks what a routine gets back from a
 * transfer. A test starts a transfer, hands its result to the Waiter's routine and turns the loop
 * until the routine has stored the response; ticking the runtime is what resumes it, while pumping
 * the client alone just completes the result. Client bundles the runtime, its scene and the
 * waiter, so that a second one can stand beside the fixture for a replay. The last test makes
 * libcurl run out of memory and records the end on a Tape, then plays the tape back and compares
 * both runs.
 */
#include <curl/curl.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"
#include "tests/engine/net/LoopbackServer.h"

using namespace engine;
using nettest::httpAnswer;
using nettest::LoopbackServer;

namespace {

// Holds the routine that awaits a transfer. The response stays empty until the routine resumes,
// which is what the tests poll for.
class Waiter : public Component {
public:
    std::optional<HttpResponse> response;
    // Frame in which the routine went on, or -1 while it has not; it lets a live run be compared
    // with its replay.
    int resumedInFrame = -1;

    // The result is taken by value, so the coroutine keeps its own handle while suspended, after
    // the caller's expression has ended.
    Routine await(AsyncResult<HttpResponse> result) {
        response = co_await result;
        resumedInFrame = static_cast<int>(runtime().frameCount());
    }
};

// A runtime with a component whose routine awaits a transfer.
struct Client {
    Runtime runtime;
    Waiter* waiter = nullptr;
    // Must stay below runtime: members are initialised in the order of declaration, and this one
    // asks the runtime for the service.
    HttpClient& http = runtime.service<HttpClient>();

    Client() {
        // The scene's builder captures this and fills in waiter, so a Client has to stay where it
        // was built, and the scene has to be loaded before a test touches waiter.
        runtime.addScene("T", [this](Scene& s) { waiter = &s.createObject("waiter").addComponent<Waiter>(); });
        runtime.loadSceneNow("T");
    }
};

// Each test gets a fresh runtime, client and waiter, so limits changed in one test do not reach
// the next.
struct HttpClientTest : ::testing::Test, Client {
    // Frames until the transfer has ended, or give up after some seconds of real time.
    const HttpResponse& finish(AsyncResult<HttpResponse> result, double seconds = 5) {
        waiter->startRoutine(waiter->await(std::move(result)));
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // A response left from an earlier transfer would end this loop before the first tick. A
        // test that calls finish more than once therefore resets waiter->response first.
        while (!waiter->response && std::chrono::steady_clock::now() < until) {
            http.waitForActivity(10);
            runtime.tick(1.0 / 60);
        }
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this method
        // returns a reference.
        EXPECT_TRUE(waiter->response) << "the transfer did not end";
        // Static, so that the reference returned after a failure outlives the call. In the good
        // case the reference points into waiter->response and lasts until that is reset.
        static const HttpResponse none;
        return waiter->response ? *waiter->response : none;
    }
};

TEST(EncodeForm, FieldsInOrderWithEverythingButUnreservedEscaped) {
    // The space becomes %20, not the plus sign that many form encoders write; quote, colon, comma
    // and braces are escaped as well.
    EXPECT_EQ(encodeForm({{"package", "com.x"}, {"data", "{\"a\":1, \"b\":true}"}}),
              "package=com.x&data=%7B%22a%22%3A1%2C%20%22b%22%3Atrue%7D");
    EXPECT_EQ(encodeForm({{"key", ""}}), "key=");
    // Keys are escaped like values, or the & and = in this one would split the field. The Korean
    // letter is escaped byte by byte, its UTF-8 form being EA B0 80, while ~_.- pass unchanged.
    EXPECT_EQ(encodeForm({{"k&=", "가~_.-"}}), "k%26%3D=%EA%B0%80~_.-");
}

TEST_F(HttpClientTest, PostSendsTheFormAndTheRoutineResumesOnTheNextTickWithTheBody) {
    LoopbackServer server([](const nettest::Request&) { return httpAnswer(200, "hello"); });
    AsyncResult<HttpResponse> result = http.postForm(server.url() + "/Save", {{"package", "p"}, {"data", "a b"}});
    EXPECT_EQ(http.transfersInFlight(), 1);
    // Pumped by hand: the completion only marks the result, the routine waits for its tick.
    waiter->startRoutine(waiter->await(result));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!result.done() && std::chrono::steady_clock::now() < until) {
        http.waitForActivity(10);
        http.pump();
    }
    ASSERT_TRUE(result.done());
    // The transfer has ended, yet no tick has run since the routine began to wait, so nothing has
    // resumed it.
    EXPECT_FALSE(waiter->response);
    EXPECT_EQ(http.transfersInFlight(), 0);
    runtime.tick(1.0 / 60);
    ASSERT_TRUE(waiter->response);
    EXPECT_TRUE(waiter->response->isSuccess());
    EXPECT_EQ(waiter->response->status, 200);
    EXPECT_EQ(waiter->response->body, "hello");

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].head.starts_with("POST /Save HTTP/1.1"));
    EXPECT_NE(requests[0].head.find("Content-Type: application/x-www-form-urlencoded"), std::string::npos);
    EXPECT_EQ(requests[0].body, "package=p&data=a%20b");
}

TEST_F(HttpClientTest, AnErrorStatusOrARedirectIsAnHttpErrorWithoutItsBody) {
    // A redirect is not followed: 301 comes back as the status, and its body is dropped like that
    // of 404 or 500.
    for (const int status : {500, 404, 301}) {
        SCOPED_TRACE(status);
        LoopbackServer server([status](const nettest::Request&) { return httpAnswer(status, "secret detail"); });
        waiter->response.reset();
        const HttpResponse& response = finish(http.get(server.url() + "/x"));
        EXPECT_TRUE(response.isHttpError());
        EXPECT_EQ(response.status, status);
        EXPECT_EQ(response.body, "");
    }
}

TEST_F(HttpClientTest, NoServerIsANetworkError) {
    const HttpResponse& response = finish(http.get(nettest::closedUrl() + "/x"));
    EXPECT_TRUE(response.isNetworkError());
    EXPECT_EQ(response.status, 0);
}

TEST_F(HttpClientTest, AServerThatNeverAnswersEndsAtTheTimeoutAsANetworkError) {
    LoopbackServer server([](const nettest::Request&) { return std::string(); });
    // Far below the five seconds that finish allows, so it is the client's own limit that ends the
    // transfer and not the test giving up.
    http.limits.totalTimeoutMs = 300;
    const HttpResponse& response = finish(http.postForm(server.url() + "/Load", {{"key", "k"}}));
    EXPECT_TRUE(response.isNetworkError());
    EXPECT_EQ(http.transfersInFlight(), 0);
}

TEST_F(HttpClientTest, AnAnswerUpToTheSizeCapArrivesWholeAndOneByteMoreIsANetworkError) {
    http.limits.maxResponseBytes = 4096;
    // The cap is inclusive: 4096 bytes still succeed, and 4097 is the first size refused. A
    // refused answer leaves an empty body, not the first 4096 bytes.
    for (const std::size_t size : {4096u, 4097u, 5000u}) {
        SCOPED_TRACE(size);
        LoopbackServer server([size](const nettest::Request&) { return httpAnswer(200, std::string(size, 'x')); });
        waiter->response.reset();
        const HttpResponse& response = finish(http.get(server.url() + "/x"));
        EXPECT_EQ(response.isSuccess(), size == 4096);
        EXPECT_EQ(response.body.size(), size == 4096 ? size : 0);
    }
}

TEST_F(HttpClientTest, AnErrorAnswerCarriesTheWaitItsRetryAfterAsksFor) {
    struct Case {
        const char* header;
        std::int64_t seconds;
    };
    // A missing header and one that holds no number both give 0, so a caller cannot tell these two
    // apart by the field.
    for (const Case c : {Case{"Retry-After: 42\r\n", 42}, Case{"", 0}, Case{"Retry-After: soon\r\n", 0}}) {
        SCOPED_TRACE(c.header);
        // Capturing c by reference works because c is declared before the server in the same pass
        // of the loop and so outlives it.
        LoopbackServer server([&c](const nettest::Request&) {
            return "HTTP/1.1 429 Too Many Requests\r\n" + std::string(c.header) +
                   "Content-Length: 0\r\nConnection: close\r\n\r\n";
        });
        waiter->response.reset();
        const HttpResponse& response = finish(http.postForm(server.url() + "/Load", {{"key", "k"}}));
        EXPECT_EQ(response.status, 429);
        EXPECT_EQ(response.retryAfterSeconds, c.seconds);
    }
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreSpoken) {
    EXPECT_TRUE(finish(http.get("file:///etc/passwd")).isNetworkError());
}

// libcurl's allocations fail while armed, so that it cannot make a transfer (the process's one
// libcurl, the one the client loads).
class FailingCurlMemory {
public:
    FailingCurlMemory() {
        void* curl = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        // The operand of decltype is not evaluated, so the header lends just the function's type;
        // the address comes from dlsym.
        auto initMem =
            curl ? reinterpret_cast<decltype(&curl_global_init_mem)>(dlsym(curl, "curl_global_init_mem")) : nullptr;
        cleanup_ =
            curl ? reinterpret_cast<decltype(&curl_global_cleanup)>(dlsym(curl, "curl_global_cleanup")) : nullptr;
        // cleanup_ doubles as the mark of success. With a symbol missing or the initialisation
        // refused it is null, so installed() is false and the destructor does not undo an
        // initialisation that never took place.
        if (!initMem || !cleanup_ ||
            initMem(CURL_GLOBAL_DEFAULT, allocate, std::free, reallocate, duplicate, allocateZeroed) != CURLE_OK)
            cleanup_ = nullptr;
    }
    ~FailingCurlMemory() {
        if (cleanup_) cleanup_();
    }
    bool installed() const { return cleanup_ != nullptr; }
    // Static because libcurl's allocator callbacks are plain functions without a context argument.
    // It starts out false, so libcurl can set itself up normally.
    static inline bool armed = false;

private:
    // Even while armed, freeing goes to std::free, so blocks handed out earlier can be released;
    // they all come from the malloc family, as std::free needs.
    static void* allocate(size_t size) { return armed ? nullptr : std::malloc(size); }
    static void* reallocate(void* p, size_t size) { return armed ? nullptr : std::realloc(p, size); }
    static char* duplicate(const char* text) { return armed ? nullptr : strdup(text); }
    static void* allocateZeroed(size_t count, size_t size) { return armed ? nullptr : std::calloc(count, size); }
    decltype(&curl_global_cleanup) cleanup_ = nullptr;
};

// Tells each transfer's end with the frame it came in; replaying, hands the told answers back in
// the same frames, as a replay of a recorded run does.
struct Tape : HttpJournal {
    const Runtime& runtime;
    bool replaying = false;
    std::vector<std::tuple<uint64_t, uint64_t, HttpResponse>> ends;  // frame, request, answer

    explicit Tape(const Runtime& r) : runtime(r) {}
    bool replays() const override { return replaying; }
    void ended(uint64_t request, const HttpResponse& response) override {
        ends.emplace_back(runtime.frameCount(), request, response);
    }
    std::vector<std::pair<uint64_t, HttpResponse>> dueAnswers() override {
        std::vector<std::pair<uint64_t, HttpResponse>> due;
        // An end is due in exactly the frame it was recorded in. Entries stay on the tape, so a
        // second call within one frame would hand out the same answers again.
        for (const auto& [frame, request, response] : ends)
            if (frame == runtime.frameCount()) due.emplace_back(request, response);
        return due;
    }
};

TEST_F(HttpClientTest, ATransferLibcurlCannotMakeEndsInTheNextNetworkPhaseAsAReplayHandsItBack) {
    FailingCurlMemory memory;
    if (!memory.installed()) GTEST_SKIP() << "libcurl took its allocator before this test";
    Tape tape(runtime);
    http.setJournal(&tape);
    // Moves the run to frame 1 before the request is made, so that its end is expected in frame 2.
    runtime.tick(1.0 / 60);
    // Armed around this one call, so that making the transfer fails while the rest of the test can
    // allocate.
    FailingCurlMemory::armed = true;
    AsyncResult<HttpResponse> result = http.get(nettest::closedUrl() + "/x");
    FailingCurlMemory::armed = false;
    // Not inside the call: a driver waiting for transfers sees it in flight, and a recording sees its
    // end in a frame that a replay can answer in.
    EXPECT_FALSE(result.done());
    EXPECT_EQ(http.transfersInFlight(), 1);
    waiter->startRoutine(waiter->await(result));
    runtime.tick(1.0 / 60);
    ASSERT_EQ(tape.ends.size(), 1u);
    EXPECT_EQ(std::get<0>(tape.ends[0]), 2u);
    EXPECT_EQ(std::get<2>(tape.ends[0]).error, "libcurl: could not make a transfer");
    EXPECT_EQ(http.transfersInFlight(), 0);
    ASSERT_TRUE(waiter->response);
    EXPECT_TRUE(waiter->response->isNetworkError());

    Client replay;
    Tape played(replay.runtime);
    played.replaying = true;
    played.ends = tape.ends;
    replay.http.setJournal(&played);
    // Repeats the live run step for step: one tick, the request, another tick. An additional tick
    // before the request would let frame 2 pass before there was anything to answer.
    replay.runtime.tick(1.0 / 60);
    replay.waiter->startRoutine(replay.waiter->await(replay.http.get(nettest::closedUrl() + "/x")));
    replay.runtime.tick(1.0 / 60);
    ASSERT_TRUE(replay.waiter->response);
    // The allocator is not armed here, so the text about a transfer that could not be made can
    // come from the tape alone, not from a new failure.
    EXPECT_EQ(replay.waiter->response->error, waiter->response->error);
    EXPECT_EQ(replay.waiter->resumedInFrame, waiter->resumedInFrame);
}

}  // namespace
