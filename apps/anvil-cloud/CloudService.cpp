/*
 * Turns one parsed HTTP request into one response. handle() chooses by path and method, then
 * save() or load() checks content type, form fields and package in that order before the store is
 * asked, and the first check that fails decides the status. A StoreError thrown on the way
 * surfaces in handle() as a 503. Loads also pass a limiter that is asked before any work and
 * charged after a failure.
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

// Ends the text with a newline for people at a terminal; a successful save or load builds its
// response directly, so that keys and records go out without one.
HttpResponse answer(int status, std::string body) { return {status, std::move(body) + "\n"}; }

// The text is built while `allowed` still holds its value; the move into the header has to come
// last.
HttpResponse wrongMethod(std::string allowed) {
    HttpResponse response = answer(405, "use " + allowed);
    response.headers.emplace_back("Allow", std::move(allowed));
    return response;
}

bool isForm(std::string_view contentType) {
    const std::string_view type = contentType.substr(0, contentType.find(';'));
    // 33 is the length of the literal. Testing it first keeps std::equal, which is given no end
    // for the literal, from reading past it.
    return type.size() == 33 &&
           std::equal(type.begin(), type.end(), "application/x-www-form-urlencoded",
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}  // namespace

// The limiter reads settings_, not the parameter, which has been moved from by then; this relies
// on settings_ being declared before failedLoads_.
CloudService::CloudService(RecordStore& store, ServiceSettings settings, Clock clock, Log log)
    : store_(store),
      settings_(std::move(settings)),
      clock_(std::move(clock)),
      log_(std::move(log)),
      failedLoads_(settings_.failedLoadsPerMinute) {}

HttpResponse CloudService::handle(const HttpRequest& request) {
    const bool get = request.method == "GET", post = request.method == "POST";
    try {
        if (request.path == "/healthz") return get ? health() : wrongMethod("GET");
        if (request.path == "/Save") return post ? save(request) : wrongMethod("POST");
        if (request.path == "/Load") return post ? load(request) : wrongMethod("POST");
        return answer(404, "no such path");
    } catch (const StoreError& error) {
        // The database's own message goes to the log, while the client is told no more than that
        // storage is unavailable.
        log_(std::string("database: ") + error.what());
        return answer(503, "storage unavailable");
    }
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

    const auto now = static_cast<std::int64_t>(clock_());
    // What is kept is the parsed record written out again, not the bytes the client sent. Both
    // times come from one clock reading, so they differ by exactly retentionSeconds.
    StoredRecord stored{{}, package->second, protocol::toJson(*parsed.record), now, now + settings_.retentionSeconds};
    // 100 random bits make a clash all but impossible; should one happen, draw again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::string key = newKey();
        stored.keyHash = hashKey(key);
        if (store_.insert(stored)) return {200, std::move(key)};
    }
    return answer(500, "no free key");
}

HttpResponse CloudService::load(const HttpRequest& request) {
    const double now = clock_();
    if (!failedLoads_.allows(request.clientAddress, now)) {
        HttpResponse refused = answer(429, "too many failed loads; try again later");
        refused.headers.emplace_back("Retry-After",
                                     std::to_string(failedLoads_.retryAfter(request.clientAddress, now)));
        return refused;
    }
    // The checks sit in a lambda so that each early return still passes the failure count below. A
    // StoreError skips that count, so an outage uses up nobody's allowance.
    HttpResponse response = [&] {
        if (!isForm(request.contentType)) return answer(415, "send an application/x-www-form-urlencoded form");
        const auto form = parseForm(request.body);
        if (!form) return answer(400, "malformed form");
        const auto package = form->find("package"), key = form->find("key");
        if (package == form->end() || key == form->end()) return answer(400, "the form needs package and key");
        if (!knownPackage(package->second)) return answer(403, "unknown package");
        // Text that cannot be a key is turned away without a query, with the same answer as a key
        // that has no record.
        if (!isKeyShaped(key->second)) return answer(404, "no record under that key");
        auto record = store_.find(hashKey(key->second), package->second, static_cast<std::int64_t>(now));
        if (!record) return answer(404, "no record under that key");
        return HttpResponse{200, std::move(*record), "application/json"};
    }();
    if (response.status != 200) failedLoads_.recordFailure(request.clientAddress, now);
    return response;
}

HttpResponse CloudService::health() {
    // A StoreError out of ping() is what makes this check fail: handle() answers it with 503.
    store_.ping();
    return answer(200, "ok");
}

// Runs outside handle(), so a StoreError from here reaches the caller.
std::int64_t CloudService::removeExpired() { return store_.removeExpired(static_cast<std::int64_t>(clock_())); }

}  // namespace cloud
