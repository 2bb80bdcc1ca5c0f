/*
 * Numbers each request and carries it from the call to its result. get and postForm both go
 * through start, which hands the request to the backend or, in a replay, only parks it; no result
 * is set inside that call. pump later settles the requests that failed to start, then those the
 * backend reports as ended, while a replay takes its answers from the journal. The request number
 * ties an answer to the result waiting for it.
 */
#include "engine/net/HttpClient.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace engine {

std::string encodeForm(const FormFields& fields) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    const auto append = [&out](std::string_view text) {
        for (const unsigned char c : text) {
            // Escapes byte by byte: '&' is 0x26, so kHex[2] and kHex[6] make %26, and a space
            // becomes %20. c is unsigned so that a byte above 127 still shifts to an index from 0
            // to 15.
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
                c == '_' || c == '~')
                out += static_cast<char>(c);
            else
                out += {'%', kHex[c >> 4], kHex[c & 15]};
        }
    };
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        append(name);
        out += '=';
        append(value);
    }
    return out;
}

HttpClient::HttpClient(Runtime& runtime)
    : Service(FramePhase::Network), runtime_(runtime), backend_(makeHttpBackend()) {}

HttpClient::~HttpClient() = default;

AsyncResult<HttpResponse> HttpClient::get(const std::string& url) { return start(url, nullptr); }

AsyncResult<HttpResponse> HttpClient::postForm(const std::string& url, const FormFields& fields) {
    const std::string form = encodeForm(fields);
    return start(url, &form);
}

AsyncResult<HttpResponse> HttpClient::start(const std::string& url, const std::string* form) {
    AsyncResult<HttpResponse> result;
    // Counted before the branch, so that a replay numbers its requests as the recording did.
    const std::uint64_t request = requests_++;
    if (journal_ && journal_->replays()) {
        replayed_.emplace_back(request, result);
        return result;
    }
    if (std::optional<HttpResponse> failed = backend_->start(request, url, form, limits))
        failedAtStart_.push_back({request, result, std::move(*failed)});
    else
        live_.emplace_back(request, result);
    return result;
}

void HttpClient::pump() {
    if (journal_ && journal_->replays()) return answerFromJournal();
    for (Failed& failed : std::exchange(failedAtStart_, {}))
        settle(failed.request, failed.result, std::move(failed.response));
    if (live_.empty()) return;
    for (auto& [request, response] : backend_->pump()) {
        const auto found =
            std::find_if(live_.begin(), live_.end(), [id = request](const auto& l) { return l.first == id; });
        if (found == live_.end()) continue;
        // Taken off the list before it settles, so transfersInFlight no longer counts it once its
        // result is set.
        AsyncResult<HttpResponse> result = std::move(found->second);
        live_.erase(found);
        if (!response.isSuccess()) runtime_.log().info("http: " + response.error);
        settle(request, result, std::move(response));
    }
}

void HttpClient::waitForActivity(int milliseconds) {
    // A failed start is already news for the next pump, so blocking would only delay it.
    if (failedAtStart_.empty() && !live_.empty()) backend_->waitForActivity(milliseconds);
}

void HttpClient::settle(std::uint64_t request, AsyncResult<HttpResponse>& result, HttpResponse response) {
    // The journal reads the response first, because the next line moves it away.
    if (journal_) journal_->ended(request, response);
    result.set(std::move(response));
}

void HttpClient::answerFromJournal() {
    for (auto& [request, response] : journal_->dueAnswers()) {
        const auto found = std::find_if(replayed_.begin(), replayed_.end(),
                                        [id = request](const auto& waiting) { return waiting.first == id; });
        // An unknown number means the run has parted from its record, so it throws here, where
        // pump skips one.
        if (found == replayed_.end())
            throw std::runtime_error("the record answers request " + std::to_string(request) +
                                     ", which was never made");
        AsyncResult<HttpResponse> result = std::move(found->second);
        replayed_.erase(found);
        result.set(std::move(response));
    }
}

}  // namespace engine
