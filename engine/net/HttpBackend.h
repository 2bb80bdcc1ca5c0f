#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// How one transfer ended: a success is a 2xx answer, any other status an HTTP error (redirects are
// not followed). A network error covers everything short of an HTTP answer: no
// connection, a timeout, a broken or refused certificate, an answer over the size cap.
struct HttpResponse {
    enum class Outcome { Success, NetworkError, HttpError };
    Outcome outcome = Outcome::NetworkError;
    long status = 0;    // the HTTP status; 0 without an answer
    std::string body;   // only for a success: the body of a failed request is not kept
    std::string error;  // why it failed, for the log
    // For an HTTP error: the wait its Retry-After header asks for, in seconds; 0 when it names none.
    std::int64_t retryAfterSeconds = 0;

    bool isSuccess() const { return outcome == Outcome::Success; }
    bool isNetworkError() const { return outcome == Outcome::NetworkError; }
    bool isHttpError() const { return outcome == Outcome::HttpError; }
};

// What every transfer is held to, so that a dead or hostile server cannot keep a request open
// or fill memory.
struct HttpLimits {
    long connectTimeoutMs = 10'000;
    long totalTimeoutMs = 30'000;
    // Slower than this many bytes a second for this long ends the transfer.
    long lowSpeedBytesPerSecond = 1;
    long lowSpeedSeconds = 15;
    std::size_t maxResponseBytes = 1 << 20;
};

// What carries HttpClient's transfers: libcurl on the desktop (HttpCurl.cpp), the browser's fetch
// in the page (HttpFetch.cpp); the build takes one. Both end transfers the same way, as
// HttpResponse describes.
class HttpBackend {
public:
    virtual ~HttpBackend() = default;
    // A GET, or with a body a POST of that URL-encoded form. A transfer that cannot start is
    // answered at once; else it ends in a later pump().
    virtual std::optional<HttpResponse> start(std::uint64_t id, const std::string& url, const std::string* form,
                                              const HttpLimits& limits) = 0;
    // Advances every transfer without waiting: those that ended, in the order they ended.
    virtual std::vector<std::pair<std::uint64_t, HttpResponse>> pump() = 0;
    // Blocks until a transfer has news or the time has passed; the page cannot block and returns.
    virtual void waitForActivity(int milliseconds) = 0;
};

std::unique_ptr<HttpBackend> makeHttpBackend();

}  // namespace engine
