/*
 * Turns a parsed request into a complete answer: handle() routes by path and method, and a
 * StoreError from below becomes a 503. A save is checked as form, package and record before the
 * rate limit is asked and the store is written. A load asks the failed-load budget first and
 * spends from it afterwards, when the answer was a 404. Inserts and probes leave their outcome
 * under writeMutex_, so that a health check can reuse a recent one instead of writing. Time comes
 * from the injected clock, as fractional seconds for the limiters and whole seconds for the store.
 */
#include "apps/anvil-cloud/CloudService.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "apps/anvil-cloud/Form.h"
#include "protocol/CloudRecord.h"

namespace cloud {

namespace {

// Ends the text with a newline. The new key and the loaded JSON are built without this helper, so
// they reach the game with nothing appended.
HttpResponse answer(int status, std::string body) { return {status, std::move(body) + "\n"}; }

HttpResponse wrongMethod(std::string allowed) {
    // The body is built from a copy of the text before the next line moves it into the header; the
    // other way round the body would name no method.
    HttpResponse response = answer(405, "use " + allowed);
    response.headers.emplace_back("Allow", std::move(allowed));
    return response;
}

bool isForm(std::string_view contentType) {
    // Parameters are cut off, so a type followed by "; charset=utf-8" passes. Without a ';' find()
    // gives npos and the whole value is kept.
    const std::string_view type = contentType.substr(0, contentType.find(';'));
    // The length of the literal is compared first, because std::equal reads as many characters of
    // the literal as the type has.
    return type.size() == 33 &&
           std::equal(type.begin(), type.end(), "application/x-www-form-urlencoded",
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}  // namespace

// The limiters and databaseLog_ read settings_ and log_, not the parameters, which have been moved
// from by then. That works because the header declares settings_ and log_ before them. The store
// is held by reference and must outlive the service.
CloudService::CloudService(RecordStore& store, ServiceSettings settings, Clock clock, Log log)
    : store_(store),
      settings_(std::move(settings)),
      clock_(std::move(clock)),
      log_(std::move(log)),
      failedLoads_(settings_.failedLoadsPerMinute),
      saves_(settings_.savesPerMinute),
      databaseLog_(log_, "database: ", 10) {}

HttpResponse CloudService::handle(const HttpRequest& request) {
    const bool get = request.method == "GET", post = request.method == "POST";
    try {
        if (request.path == "/healthz") return get ? health() : wrongMethod("GET");
        if (request.path == "/Save" || request.path == "/Load") {
            // Asked before the POST check, which would otherwise refuse each preflight.
            if (request.method == "OPTIONS") return preflight(request);
            if (!post) return wrongMethod("POST");
            return request.path == "/Save" ? save(request) : load(request);
        }
        if (request.path == "/metrics")
            return get ? HttpResponse{200, metrics_.text(), "text/plain; version=0.0.4; charset=utf-8"}
                       : wrongMethod("GET");
        return answer(404, "no such path");
    } catch (const StoreError& error) {
        // Failed saves and loads are counted and logged here. canWrite() catches its own
        // StoreError, so a failed health check doesn't come this way.
        databaseFailed(error);
        return unavailable();
    }
}

bool CloudService::allowedOrigin(std::string_view origin) const {
    const auto& allowed = settings_.allowedOrigins;
    // The comparison is exact, so scheme, port and letter case all count. A request without an
    // Origin is refused whatever the list holds.
    return !origin.empty() && std::find(allowed.begin(), allowed.end(), origin) != allowed.end();
}

// A browser asks before it sends a request another origin's page makes; only an allowed
// origin's POST is let through, anything else is refused as a plain OPTIONS is.
HttpResponse CloudService::preflight(const HttpRequest& request) const {
    if (!allowedOrigin(request.origin) || request.preflightMethod != "POST") return wrongMethod("POST");
    HttpResponse allowed{204, "", "text/plain; charset=utf-8"};
    // Access-Control-Allow-Origin is left to addCrossOriginHeaders(), which has to run on this
    // answer too before a browser accepts it.
    allowed.headers = {{"Access-Control-Allow-Methods", "POST"},
                       {"Access-Control-Allow-Headers", "Content-Type"},
                       {"Access-Control-Max-Age", "600"}};
    return allowed;
}

void CloudService::addCrossOriginHeaders(std::string_view path, std::string_view origin, HttpResponse& response) const {
    // Without configured origins the answer is the same for all of them, so not even Vary is
    // needed.
    if (settings_.allowedOrigins.empty() || (path != "/Save" && path != "/Load")) return;
    // The answer depends on the Origin, so a cache must not hand one origin's to another.
    response.headers.emplace_back("Vary", "Origin");
    if (!allowedOrigin(origin)) return;
    response.headers.emplace_back("Access-Control-Allow-Origin", std::string(origin));
    // The game waits as long as a refused save or load is told to.
    response.headers.emplace_back("Access-Control-Expose-Headers", "Retry-After");
}

HttpResponse CloudService::unavailable() { return answer(503, "storage unavailable"); }

void CloudService::databaseFailed(const StoreError& error) {
    metrics_.databaseError();
    databaseLog_.failed(error.what(), clock_());
}

HttpResponse CloudService::tooMany(Metrics::Limit limit, RateLimiter& limiter, std::string_view address, double now,
                                   const char* what) {
    // The caller passes the same `now` it was refused at, so that the wait is worked out for that
    // moment and not for a later one.
    metrics_.refused(limit);
    HttpResponse refused = answer(429, std::string("too many ") + what + "; try again later");
    refused.headers.emplace_back("Retry-After", std::to_string(limiter.retryAfter(address, now)));
    return refused;
}

bool CloudService::knownPackage(std::string_view package) const {
    return std::find(settings_.packages.begin(), settings_.packages.end(), package) != settings_.packages.end();
}

HttpResponse CloudService::save(const HttpRequest& request) {
    if (!isForm(request.contentType)) return answer(415, "send an application/x-www-form-urlencoded form");
    const auto form = parseForm(request.body);
    if (!form) return answer(400, "malformed form");
    const auto package = form->find("package"), data = form->find("data");
    if (package == form->end() || data == form->end()) return answer(400, "the form needs package and data");
    if (!knownPackage(package->second)) return answer(403, "unknown package");
    const protocol::RecordParse parsed = protocol::parseCloudRecord(data->second);
    if (!parsed.record) return answer(400, "malformed record: " + parsed.error);

    const double now = clock_();
    // Asked after all the checks, so a malformed save gets its 400 and takes nothing from the
    // budget of its network.
    if (!saves_.take(request.clientAddress, now))
        return tooMany(Metrics::Limit::Saves, saves_, request.clientAddress, now, "saves");

    // The fraction is dropped: at 1000.9 with a retention of 3600 the record is created at 1000
    // and expires at 4600. What is stored is the parsed record written out again, not the text the
    // client sent.
    const auto seconds = static_cast<std::int64_t>(now);
    StoredRecord stored{
        {}, package->second, protocol::toJson(*parsed.record), seconds, seconds + settings_.retentionSeconds};
    // 100 random bits make a clash all but impossible; should one happen, draw again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::string key = newKey();
        // The store is handed the hash alone; the key itself goes into the answer and is kept
        // nowhere here.
        stored.keyHash = hashKey(key);
        bool inserted = false;
        try {
            inserted = store_.insert(stored);
        } catch (const StoreError&) {
            // Noted before the exception goes on to handle(), so that health checks report the
            // failure for the next kWriteOutcomeSeconds.
            wrote(false);
            throw;
        }
        // A clash counts as a working write too: the database did answer.
        wrote(true);
        if (inserted) {
            metrics_.recordSaved();
            return {200, std::move(key)};
        }
    }
    return answer(500, "no free key");
}

HttpResponse CloudService::load(const HttpRequest& request) {
    const double now = clock_();
    // This only asks; the budget is spent at the end, once the outcome is known.
    if (!failedLoads_.allows(request.clientAddress, now))
        return tooMany(Metrics::Limit::FailedLoads, failedLoads_, request.clientAddress, now, "failed loads");
    // The lambda gathers all the returns into one response whose status can be looked at
    // afterwards. A StoreError leaves load() from here, so a database failure costs the client
    // nothing.
    HttpResponse response = [&] {
        if (!isForm(request.contentType)) return answer(415, "send an application/x-www-form-urlencoded form");
        const auto form = parseForm(request.body);
        if (!form) return answer(400, "malformed form");
        const auto package = form->find("package"), key = form->find("key");
        if (package == form->end() || key == form->end()) return answer(400, "the form needs package and key");
        if (!knownPackage(package->second)) return answer(403, "unknown package");
        // A key of the wrong shape gets the same answer as an unknown one and costs the same, but
        // spares the database a query.
        if (!isKeyShaped(key->second)) return answer(404, "no record under that key");
        auto record = store_.find(hashKey(key->second), package->second, static_cast<std::int64_t>(now));
        // Reached whether or not a record was found, since a query that returns shows that the
        // database works.
        databaseLog_.recovered();
        if (!record) return answer(404, "no record under that key");
        return HttpResponse{200, std::move(*record), "application/json"};
    }();
    // Only an unknown key is a guess; a malformed request guesses nothing.
    if (response.status == 404) failedLoads_.spend(request.clientAddress, now);
    return response;
}

void CloudService::wrote(bool succeeded) {
    if (succeeded) databaseLog_.recovered();
    std::lock_guard lock(writeMutex_);
    lastWriteAt_ = clock_();
    lastWriteSucceeded_ = succeeded;
}

// probeMutex_ is held through the probe, so a second check waits and then finds the fresh outcome.
// writeMutex_ is released before the probe, because wrote() locks it again and saves need it
// meanwhile. After a write at 100, a check at 109 reuses its outcome and one at 110 probes; the
// initial -1e18 makes the first check probe.
bool CloudService::canWrite() {
    std::lock_guard probing(probeMutex_);
    {
        std::lock_guard lock(writeMutex_);
        if (clock_() - lastWriteAt_ < kWriteOutcomeSeconds) return lastWriteSucceeded_;
    }
    try {
        store_.probeWrite(static_cast<std::int64_t>(clock_()));
        wrote(true);
        return true;
    } catch (const StoreError& error) {
        databaseFailed(error);
        wrote(false);
        return false;
    }
}

HttpResponse CloudService::health() { return canWrite() ? answer(200, "ok") : answer(503, "cannot save"); }

// A StoreError is not caught here but reaches the caller, and nothing is added to the metrics
// then.
std::int64_t CloudService::removeExpired() {
    const std::int64_t removed = store_.removeExpired(static_cast<std::int64_t>(clock_()));
    metrics_.recordsRemoved(removed);
    return removed;
}

}  // namespace cloud
