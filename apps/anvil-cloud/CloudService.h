#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "apps/anvil-cloud/Log.h"
#include "apps/anvil-cloud/Metrics.h"
#include "apps/anvil-cloud/RateLimiter.h"
#include "apps/anvil-cloud/RecordStore.h"

namespace cloud {

// A request body larger than this is refused (413) before it is read.
inline constexpr std::size_t kMaxBodyBytes = 16 * 1024;

struct ServiceSettings {
    std::vector<std::string> packages{"com.hammeranvil.game"};  // the games that may save here
    std::int64_t retentionSeconds = 365 * 24 * 3600;
    unsigned failedLoadsPerMinute = 10;  // loads of unknown keys per client network; 0 = no limit
    unsigned savesPerMinute = 60;        // per client network; 0 = no limit
    // Pages on other origins whose browsers may call /Save and /Load (CORS), each an exact
    // origin such as "https://play.example.org"; none by default.
    std::vector<std::string> allowedOrigins;
};

// How long the outcome of a write tells the health check whether saves work; older, and the
// check writes a probe row itself.
inline constexpr double kWriteOutcomeSeconds = 10;

struct HttpRequest {
    std::string_view method;
    std::string_view path;
    std::string_view contentType;
    std::string_view body;
    std::string_view clientAddress;
    std::string_view origin;           // the Origin header, empty without one
    std::string_view preflightMethod;  // the Access-Control-Request-Method header of an OPTIONS
};

struct HttpResponse {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
    std::vector<std::pair<std::string, std::string>> headers;  // beside Content-Type
};

// The exchange itself, apart from any HTTP server: a save stores a checked record under a new key
// and answers the key; a load answers the record saved under a key.
class CloudService {
public:
    using Clock = std::function<double()>;  // Unix time in seconds

    CloudService(RecordStore& store, ServiceSettings settings, Clock clock, Log log);

    HttpResponse handle(const HttpRequest& request);
    // The answer when the database cannot be used.
    static HttpResponse unavailable();
    // Whether handle() answers the request without waiting on anything but a local file, so
    // that the caller may as well call it at once rather than hand it to a worker.
    bool answersAtOnce(const HttpRequest& request) const {
        return request.method == "OPTIONS" || (request.path == "/Load" && store_.readsLocally());
    }
    // The headers that let a page of an allowed origin read the answer to a request on the path
    // from the given Origin; every answer, the server's own refusals included, gets them.
    void addCrossOriginHeaders(std::string_view path, std::string_view origin, HttpResponse& response) const;
    // Deletes the expired records; returns how many.
    std::int64_t removeExpired();

    Metrics& metrics() { return metrics_; }

private:
    HttpResponse save(const HttpRequest& request);
    HttpResponse load(const HttpRequest& request);
    HttpResponse health();
    HttpResponse preflight(const HttpRequest& request) const;
    bool allowedOrigin(std::string_view origin) const;
    HttpResponse tooMany(Metrics::Limit limit, RateLimiter& limiter, std::string_view address, double now,
                         const char* what);
    bool knownPackage(std::string_view package) const;
    // Whether a write would reach the disk now: the outcome of the last write while it is recent,
    // else that of a probe written now.
    bool canWrite();
    void wrote(bool succeeded);
    void databaseFailed(const StoreError& error);

    RecordStore& store_;
    const ServiceSettings settings_;
    const Clock clock_;
    const Log log_;
    RateLimiter failedLoads_;
    RateLimiter saves_;
    Metrics metrics_;
    RepeatedFailureLog databaseLog_;

    std::mutex writeMutex_;
    double lastWriteAt_ = -1e18;
    bool lastWriteSucceeded_ = false;
    std::mutex probeMutex_;  // one probe at a time; the health checks beside it take its outcome
};

}  // namespace cloud
