#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"
#include "tests/engine/net/LoopbackServer.h"

using namespace engine;
using nettest::httpAnswer;
using nettest::LoopbackServer;

namespace {

class Waiter : public Component {
public:
    std::optional<HttpResponse> response;
    int resumedInFrame = -1;

    Routine await(AsyncResult<HttpResponse> result) {
        response = co_await result;
        resumedInFrame = static_cast<int>(runtime().frameCount());
    }
};

struct HttpClientTest : ::testing::Test {
    Runtime runtime;
    Waiter* waiter = nullptr;
    HttpClient& http = runtime.service<HttpClient>();

    HttpClientTest() {
        runtime.addScene("T", [this](Scene& s) { waiter = &s.createObject("waiter").addComponent<Waiter>(); });
        runtime.loadSceneNow("T");
    }
    // Frames until the transfer has ended, or give up after some seconds of real time.
    const HttpResponse& finish(AsyncResult<HttpResponse> result, double seconds = 5) {
        waiter->startRoutine(waiter->await(std::move(result)));
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!waiter->response && std::chrono::steady_clock::now() < until) {
            http.waitForActivity(10);
            runtime.tick(1.0 / 60);
        }
        EXPECT_TRUE(waiter->response) << "the transfer did not end";
        static const HttpResponse none;
        return waiter->response ? *waiter->response : none;
    }
};

TEST(EncodeForm, FieldsInOrderWithEverythingButUnreservedEscaped) {
    EXPECT_EQ(encodeForm({{"package", "com.x"}, {"data", "{\"a\":1, \"b\":true}"}}),
              "package=com.x&data=%7B%22a%22%3A1%2C%20%22b%22%3Atrue%7D");
    EXPECT_EQ(encodeForm({{"key", ""}}), "key=");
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
    http.limits.totalTimeoutMs = 300;
    const HttpResponse& response = finish(http.postForm(server.url() + "/Load", {{"key", "k"}}));
    EXPECT_TRUE(response.isNetworkError());
    EXPECT_EQ(http.transfersInFlight(), 0);
}

TEST_F(HttpClientTest, AnAnswerUpToTheSizeCapArrivesWholeAndOneByteMoreIsANetworkError) {
    http.limits.maxResponseBytes = 4096;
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
    for (const Case c : {Case{"Retry-After: 42\r\n", 42}, Case{"", 0}, Case{"Retry-After: soon\r\n", 0}}) {
        SCOPED_TRACE(c.header);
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

}  // namespace
