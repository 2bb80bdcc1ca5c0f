#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <stdexcept>

namespace engine {

struct HttpClient::Transfer {
    CURL* easy = nullptr;
    std::string requestBody;
    std::string responseBody;
    std::size_t maxResponseBytes = 0;
    bool overCap = false;
    char errorText[CURL_ERROR_SIZE] = {};
    AsyncResult<HttpResponse> result;

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }
};

std::string encodeForm(const FormFields& fields) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    const auto append = [&out](std::string_view text) {
        for (const unsigned char c : text) {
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

HttpClient::HttpClient(Runtime& runtime) : Service(FramePhase::Network), runtime_(runtime) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    if (!multi_) throw std::runtime_error("libcurl: could not make a transfer set");
}

HttpClient::~HttpClient() {
    for (const auto& transfer : transfers_) curl_multi_remove_handle(multi_, transfer->easy);
    transfers_.clear();
    curl_multi_cleanup(multi_);
    curl_global_cleanup();
}

AsyncResult<HttpResponse> HttpClient::get(const std::string& url) {
    auto transfer = std::make_unique<Transfer>();
    transfer->easy = curl_easy_init();
    if (transfer->easy) curl_easy_setopt(transfer->easy, CURLOPT_URL, url.c_str());
    return start(std::move(transfer));
}

AsyncResult<HttpResponse> HttpClient::postForm(const std::string& url, const FormFields& fields) {
    auto transfer = std::make_unique<Transfer>();
    transfer->easy = curl_easy_init();
    transfer->requestBody = encodeForm(fields);
    if (transfer->easy) {
        curl_easy_setopt(transfer->easy, CURLOPT_URL, url.c_str());
        // Without a content type of its own libcurl sends a POST as a URL-encoded form.
        curl_easy_setopt(transfer->easy, CURLOPT_POSTFIELDS, transfer->requestBody.c_str());
        curl_easy_setopt(transfer->easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(transfer->requestBody.size()));
    }
    return start(std::move(transfer));
}

AsyncResult<HttpResponse> HttpClient::start(std::unique_ptr<Transfer> transfer) {
    AsyncResult<HttpResponse> result = transfer->result;
    CURL* easy = transfer->easy;
    if (!easy) {
        result.set({HttpResponse::Outcome::NetworkError, 0, {}, "libcurl: could not make a transfer"});
        return result;
    }
    transfer->maxResponseBytes = limits.maxResponseBytes;
    const auto collect = [](char* data, std::size_t size, std::size_t count, void* user) -> std::size_t {
        auto& t = *static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        if (t.responseBody.size() + bytes > t.maxResponseBytes) {
            t.overCap = true;
            return 0;  // ends the transfer with a write error
        }
        t.responseBody.append(data, bytes);
        return bytes;
    };
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, +collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxResponseBytes));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
        result.set({HttpResponse::Outcome::NetworkError, 0, {}, "libcurl: could not start the transfer"});
        return result;
    }
    transfers_.push_back(std::move(transfer));
    return result;
}

void HttpClient::pump() {
    if (transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(multi_, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued))
        if (message->msg == CURLMSG_DONE) finish(message->easy_handle, message->data.result);
}

void HttpClient::waitForActivity(int milliseconds) {
    if (!transfers_.empty()) curl_multi_poll(multi_, nullptr, 0, milliseconds, nullptr);
}

void HttpClient::finish(void* easy, int curlCode) {
    const auto found = std::find_if(transfers_.begin(), transfers_.end(),
                                    [easy](const std::unique_ptr<Transfer>& t) { return t->easy == easy; });
    if (found == transfers_.end()) return;
    std::unique_ptr<Transfer> transfer = std::move(*found);
    transfers_.erase(found);
    curl_multi_remove_handle(multi_, easy);

    HttpResponse response;
    const auto code = static_cast<CURLcode>(curlCode);
    curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &response.status);
    if (code != CURLE_OK) {
        response.outcome = HttpResponse::Outcome::NetworkError;
        response.error = transfer->overCap || code == CURLE_FILESIZE_EXCEEDED
                             ? "the answer is larger than " + std::to_string(transfer->maxResponseBytes) + " bytes"
                             : std::string(transfer->errorText[0] ? transfer->errorText : curl_easy_strerror(code));
    } else if (response.status < 200 || response.status >= 300) {
        // Redirects are not followed, so a 3xx is no answer either: its body is not the content.
        response.outcome = HttpResponse::Outcome::HttpError;
        response.error = "HTTP status " + std::to_string(response.status);
        // libcurl reads both forms of the header, seconds and a date.
        curl_off_t retryAfter = 0;
        if (curl_easy_getinfo(transfer->easy, CURLINFO_RETRY_AFTER, &retryAfter) == CURLE_OK && retryAfter > 0)
            response.retryAfterSeconds = retryAfter;
    } else {
        response.outcome = HttpResponse::Outcome::Success;
        response.body = std::move(transfer->responseBody);
    }
    if (!response.isSuccess()) runtime_.log().info("http: " + response.error);
    transfer->result.set(std::move(response));
}

}  // namespace engine
