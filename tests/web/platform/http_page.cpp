// A page with the browser's HTTP back end alone, driven by tests/web/platform/http.test.js:
// httpStart(URL, FORM|null, TOTAL_MS, LOW_SECONDS, MAX_BYTES) starts a transfer; each animation
// frame pumps, and window.httpEnded[ID] holds how each one ended.
#include <emscripten.h>

#include <memory>
#include <string>

#include "engine/net/HttpBackend.h"

namespace {

std::unique_ptr<engine::HttpBackend> backend = engine::makeHttpBackend();
std::uint64_t nextId = 0;

// Hex carries a body through a C string intact, where a zero byte would end it early. The unsigned
// char keeps bytes above 127 from giving a negative index.
std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (const unsigned char c : bytes) out += {digits[c >> 4], digits[c & 15]};
    return out;
}

EM_JS(void, record_end, (int id, int outcome, int status, double retryAfter, const char* body, const char* error), {
    (window.httpEnded = window.httpEnded || {})[id] = {
        outcome : outcome,
        status : status,
        retryAfter : retryAfter,
        body : UTF8ToString(body),
        error : UTF8ToString(error)
    };
});

// The temporary hex string lives until record_end returns, and UTF8ToString has copied the text by
// then.
void ended(std::uint64_t id, const engine::HttpResponse& r) {
    record_end(static_cast<int>(id), static_cast<int>(r.outcome), static_cast<int>(r.status),
               static_cast<double>(r.retryAfterSeconds), hex(r.body).c_str(), r.error.c_str());
}

void frame() {
    for (const auto& [id, response] : backend->pump()) ended(id, response);
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE int http_start(const char* url, const char* form, int totalMs, int lowSeconds,
                                               int maxBytes) {
    engine::HttpLimits limits;
    limits.totalTimeoutMs = totalMs;
    limits.lowSpeedSeconds = lowSeconds;
    limits.maxResponseBytes = static_cast<std::size_t>(maxBytes);
    const std::string body = form ? form : "";
    // Ids count up from 0 and are not reused, so each transfer has its own entry in httpEnded.
    const std::uint64_t id = nextId++;
    // A transfer that fails at once is recorded here, before the caller has even received its id.
    if (auto failed = backend->start(id, url, form ? &body : nullptr, limits)) ended(id, *failed);
    return static_cast<int>(id);
}

int main() {
    // A rate of 0 means one call per animation frame. The last 0 lets main return while the loop
    // goes on, so the state it uses is global.
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
