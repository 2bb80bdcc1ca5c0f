#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string_view>

#include "engine/net/HttpBackend.h"

namespace engine {

namespace {

// Transfers on the browser's fetch, each kept in Module.anvilHttp by its handle until pump() takes
// its end. Held to the same limits as on the desktop: the whole transfer to totalTimeoutMs, every
// window of lowSpeedSeconds to lowSpeedBytesPerSecond (the answer's head counts as data), the body
// to maxResponseBytes. The browser shows no connection phase of its own, so the connect timeout
// has no separate part: a host that cannot be reached ends at the total timeout, or earlier when
// the browser gives up. Retry-After is read in both of its forms; from another origin the service
// has to expose it (Access-Control-Expose-Headers). A redirect is not followed, and the browser
// hides its status: it ends as an HTTP error of status 300.
// No destructuring in these bodies: the release build's JavaScript passes mangle it.
// clang-format off
EM_JS(int, anvil_http_start, (const char* url, const char* form, int totalMs, int lowBytesPerSecond, int lowSeconds,
                              double maxBytes), {
    const transfers = Module['anvilHttp'] || (Module['anvilHttp'] = {next: 1, live: new Map()});
    const handle = transfers.next++;
    const t = {done: false, outcome: 0, status: 0, body: null, error: "", retryAfter: 0};
    transfers.live.set(handle, t);
    const abort = new AbortController();
    let windowBytes = 0;
    const timers = [];
    const end = function (outcome, error) {
        if (t.done) return;
        t.done = true;
        t.outcome = outcome;
        t.error = error;
        timers.forEach(clearTimeout);
        timers.forEach(clearInterval);
        if (outcome !== 0) abort.abort();
    };
    // As for libcurl, 0 turns a limit off.
    if (totalMs > 0)
        timers.push(setTimeout(function () { end(1, "the transfer took longer than " + totalMs + " ms"); }, totalMs));
    if (lowBytesPerSecond > 0 && lowSeconds > 0) timers.push(setInterval(function () {
        if (windowBytes < lowBytesPerSecond * lowSeconds)
            end(1, "fewer than " + lowBytesPerSecond + " bytes a second for " + lowSeconds + " s");
        windowBytes = 0;
    }, lowSeconds * 1000));
    const retryAfter = function (header) {
        if (!header) return 0;
        const text = header.trim();
        if (/^[0-9]+$/.test(text)) return Number(text);
        const when = Date.parse(text);
        return isNaN(when) ? 0 : Math.max(0, Math.ceil((when - Date.now()) / 1000));
    };
    const options = {redirect: "manual", credentials: "omit", cache: "no-store", signal: abort.signal};
    if (form) {
        options.method = "POST";
        options.body = UTF8ToString(form);
        options.headers = {"Content-Type": "application/x-www-form-urlencoded"};
    }
    fetch(UTF8ToString(url), options).then(async function (response) {
        windowBytes += lowBytesPerSecond * lowSeconds;
        if (response.type === "opaqueredirect") {
            t.status = 300;
            return end(2, "a redirect, not followed");
        }
        t.status = response.status;
        if (response.status < 200 || response.status >= 300) {
            t.retryAfter = retryAfter(response.headers.get("Retry-After"));
            end(2, "HTTP status " + response.status);
            return;
        }
        const tooLarge = "the answer is larger than " + maxBytes + " bytes";
        if (Number(response.headers.get("Content-Length")) > maxBytes) return end(1, tooLarge);
        const reader = response.body.getReader();
        const chunks = [];
        let size = 0;
        for (;;) {
            const chunk = await reader.read();
            if (t.done) return;
            if (chunk.done) break;
            const value = chunk.value;
            size += value.length;
            windowBytes += value.length;
            if (size > maxBytes) return end(1, tooLarge);
            chunks.push(value);
        }
        const body = new Uint8Array(size);
        let at = 0;
        for (const chunk of chunks) { body.set(chunk, at); at += chunk.length; }
        t.body = body;
        end(0, "");
    }).catch(function (e) {
        end(1, (e && e.message) || "no connection");
    });
    return handle;
});

// -1 while the transfer runs; else how it ended (0 success, 1 network error, 2 HTTP error).
EM_JS(int, anvil_http_outcome, (int handle), {
    const t = Module['anvilHttp'].live.get(handle);
    return t.done ? t.outcome : -1;
});

EM_JS(int, anvil_http_status, (int handle), { return Module['anvilHttp'].live.get(handle).status; });
EM_JS(double, anvil_http_retry_after, (int handle), { return Module['anvilHttp'].live.get(handle).retryAfter; });
EM_JS(int, anvil_http_error_size, (int handle), {
    return lengthBytesUTF8(Module['anvilHttp'].live.get(handle).error);
});
EM_JS(void, anvil_http_error, (int handle, char* to, int size), {
    stringToUTF8(Module['anvilHttp'].live.get(handle).error, to, size);
});
EM_JS(int, anvil_http_body_size, (int handle), {
    const body = Module['anvilHttp'].live.get(handle).body;
    return body ? body.length : 0;
});
EM_JS(void, anvil_http_body, (int handle, char* to), {
    const body = Module['anvilHttp'].live.get(handle).body;
    if (body) HEAPU8.set(body, to);
});
EM_JS(void, anvil_http_forget, (int handle), { Module['anvilHttp'].live.delete(handle); });
// clang-format on

bool speaksHttp(std::string_view url) {
    std::string scheme;
    for (const char c : url.substr(0, url.find(':')))
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return url.find(':') != std::string_view::npos && (scheme == "http" || scheme == "https");
}

class FetchBackend final : public HttpBackend {
public:
    std::optional<HttpResponse> start(std::uint64_t id, const std::string& url, const std::string* form,
                                      const HttpLimits& limits) override {
        // fetch would also read data: and blob: addresses.
        if (!speaksHttp(url))
            return HttpResponse{HttpResponse::Outcome::NetworkError, 0, {}, "only http and https are spoken: " + url};
        const int handle =
            anvil_http_start(url.c_str(), form ? form->c_str() : nullptr, static_cast<int>(limits.totalTimeoutMs),
                             static_cast<int>(limits.lowSpeedBytesPerSecond), static_cast<int>(limits.lowSpeedSeconds),
                             static_cast<double>(limits.maxResponseBytes));
        transfers_.emplace_back(id, handle);
        return std::nullopt;
    }

    std::vector<std::pair<std::uint64_t, HttpResponse>> pump() override {
        std::vector<std::pair<std::uint64_t, HttpResponse>> ended;
        for (auto it = transfers_.begin(); it != transfers_.end();) {
            const int handle = it->second;
            const int outcome = anvil_http_outcome(handle);
            if (outcome < 0) {
                ++it;
                continue;
            }
            HttpResponse response;
            response.outcome = outcome == 0   ? HttpResponse::Outcome::Success
                               : outcome == 2 ? HttpResponse::Outcome::HttpError
                                              : HttpResponse::Outcome::NetworkError;
            response.status = anvil_http_status(handle);
            if (response.isHttpError())
                response.retryAfterSeconds = static_cast<std::int64_t>(anvil_http_retry_after(handle));
            if (response.isSuccess()) {
                response.body.resize(static_cast<std::size_t>(anvil_http_body_size(handle)));
                anvil_http_body(handle, response.body.data());
            }
            response.error.resize(static_cast<std::size_t>(anvil_http_error_size(handle)) + 1);
            anvil_http_error(handle, response.error.data(), static_cast<int>(response.error.size()));
            response.error.pop_back();
            anvil_http_forget(handle);
            ended.emplace_back(it->first, std::move(response));
            it = transfers_.erase(it);
        }
        return ended;
    }

    // The page's one thread cannot wait for the network: the transfers advance between frames.
    void waitForActivity(int) override {}

private:
    std::vector<std::pair<std::uint64_t, int>> transfers_;  // request id, handle in the page
};

}  // namespace

std::unique_ptr<HttpBackend> makeHttpBackend() { return std::make_unique<FetchBackend>(); }

}  // namespace engine

#endif
