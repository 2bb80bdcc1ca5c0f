#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/core/SharedLibrary.h"

namespace engine {

// libcurl, loaded for the first transfer: a game that never goes online does not load it and the
// twenty libraries it brings (TLS, Kerberos, LDAP, SSH…). Loaded once for the process and never
// changed after, like the library itself.
struct HttpClient::Curl {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_global_cleanup) globalCleanup = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) setopt = nullptr;
    decltype(&curl_easy_getinfo) getinfo = nullptr;
    decltype(&curl_easy_strerror) strerror = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_multi_add_handle) addHandle = nullptr;
    decltype(&curl_multi_remove_handle) removeHandle = nullptr;
    decltype(&curl_multi_perform) perform = nullptr;
    decltype(&curl_multi_info_read) infoRead = nullptr;
    decltype(&curl_multi_poll) poll = nullptr;
    std::string problem;  // why it could not be loaded; empty when it was

    static const Curl& library() {
        static const Curl curl = load();
        return curl;
    }

private:
    static Curl load() {
        Curl curl;
        SharedLibrary library("libcurl.so.4");
        library.bind(curl.globalInit, "curl_global_init");
        library.bind(curl.globalCleanup, "curl_global_cleanup");
        library.bind(curl.easyInit, "curl_easy_init");
        library.bind(curl.easyCleanup, "curl_easy_cleanup");
        library.bind(curl.setopt, "curl_easy_setopt");
        library.bind(curl.getinfo, "curl_easy_getinfo");
        library.bind(curl.strerror, "curl_easy_strerror");
        library.bind(curl.multiInit, "curl_multi_init");
        library.bind(curl.multiCleanup, "curl_multi_cleanup");
        library.bind(curl.addHandle, "curl_multi_add_handle");
        library.bind(curl.removeHandle, "curl_multi_remove_handle");
        library.bind(curl.perform, "curl_multi_perform");
        library.bind(curl.infoRead, "curl_multi_info_read");
        library.bind(curl.poll, "curl_multi_poll");
        curl.problem = library.problem();
        return curl;
    }
};

struct HttpClient::Transfer {
    const Curl& curl;
    CURL* easy = nullptr;
    std::string requestBody;
    std::string responseBody;
    std::size_t maxResponseBytes = 0;
    bool overCap = false;
    char errorText[CURL_ERROR_SIZE] = {};
    AsyncResult<HttpResponse> result;
    std::uint64_t request = 0;

    ~Transfer() {
        if (easy) curl.easyCleanup(easy);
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

HttpClient::HttpClient(Runtime& runtime) : Service(FramePhase::Network), runtime_(runtime) {}

HttpClient::~HttpClient() {
    if (!multi_) return;
    for (const auto& transfer : transfers_) curl_->removeHandle(multi_, transfer->easy);
    transfers_.clear();
    curl_->multiCleanup(multi_);
    curl_->globalCleanup();
}

std::unique_ptr<HttpClient::Transfer> HttpClient::newTransfer(const std::string& url) {
    const Curl& curl = Curl::library();
    auto transfer = std::unique_ptr<Transfer>(new Transfer{curl});
    if (!multi_ && curl.problem.empty()) {
        curl.globalInit(CURL_GLOBAL_DEFAULT);
        multi_ = curl.multiInit();
        if (!multi_) curl.globalCleanup();
    }
    if (!multi_) return transfer;  // no easy handle: the transfer fails at its start
    curl_ = &curl;
    transfer->easy = curl_->easyInit();
    if (transfer->easy) curl_->setopt(transfer->easy, CURLOPT_URL, url.c_str());
    return transfer;
}

AsyncResult<HttpResponse> HttpClient::get(const std::string& url) { return start(newTransfer(url)); }

AsyncResult<HttpResponse> HttpClient::postForm(const std::string& url, const FormFields& fields) {
    auto transfer = newTransfer(url);
    transfer->requestBody = encodeForm(fields);
    if (transfer->easy) {
        // Without a content type of its own libcurl sends a POST as a URL-encoded form.
        curl_->setopt(transfer->easy, CURLOPT_POSTFIELDS, transfer->requestBody.c_str());
        curl_->setopt(transfer->easy, CURLOPT_POSTFIELDSIZE_LARGE,
                      static_cast<curl_off_t>(transfer->requestBody.size()));
    }
    return start(std::move(transfer));
}

AsyncResult<HttpResponse> HttpClient::start(std::unique_ptr<Transfer> transfer) {
    AsyncResult<HttpResponse> result = transfer->result;
    transfer->request = requests_++;
    if (journal_ && journal_->replays()) {
        replayed_.emplace_back(transfer->request, result);
        return result;
    }
    CURL* easy = transfer->easy;
    if (!easy) {
        const std::string& problem = transfer->curl.problem;
        settle(transfer->request, result,
               {HttpResponse::Outcome::NetworkError,
                0,
                {},
                problem.empty() ? "libcurl: could not make a transfer" : problem});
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
    curl_->setopt(easy, CURLOPT_WRITEFUNCTION, +collect);
    curl_->setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_->setopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl_->setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_->setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_->setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_->setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_->setopt(easy, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    curl_->setopt(easy, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
    curl_->setopt(easy, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
    curl_->setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxResponseBytes));
    curl_->setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_->setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_->setopt(easy, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    if (curl_->addHandle(multi_, easy) != CURLM_OK) {
        settle(transfer->request, result,
               {HttpResponse::Outcome::NetworkError, 0, {}, "libcurl: could not start the transfer"});
        return result;
    }
    transfers_.push_back(std::move(transfer));
    return result;
}

void HttpClient::pump() {
    if (journal_ && journal_->replays()) return answerFromJournal();
    if (transfers_.empty()) return;
    int running = 0;
    curl_->perform(multi_, &running);
    int queued = 0;
    while (CURLMsg* message = curl_->infoRead(multi_, &queued))
        if (message->msg == CURLMSG_DONE) finish(message->easy_handle, message->data.result);
}

void HttpClient::waitForActivity(int milliseconds) {
    if (!transfers_.empty()) curl_->poll(multi_, nullptr, 0, milliseconds, nullptr);
}

void HttpClient::finish(void* easy, int curlCode) {
    const auto found = std::find_if(transfers_.begin(), transfers_.end(),
                                    [easy](const std::unique_ptr<Transfer>& t) { return t->easy == easy; });
    if (found == transfers_.end()) return;
    std::unique_ptr<Transfer> transfer = std::move(*found);
    transfers_.erase(found);
    curl_->removeHandle(multi_, easy);

    HttpResponse response;
    const auto code = static_cast<CURLcode>(curlCode);
    curl_->getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &response.status);
    if (code != CURLE_OK) {
        response.outcome = HttpResponse::Outcome::NetworkError;
        response.error = transfer->overCap || code == CURLE_FILESIZE_EXCEEDED
                             ? "the answer is larger than " + std::to_string(transfer->maxResponseBytes) + " bytes"
                             : std::string(transfer->errorText[0] ? transfer->errorText : curl_->strerror(code));
    } else if (response.status < 200 || response.status >= 300) {
        // Redirects are not followed, so a 3xx is no answer either: its body is not the content.
        response.outcome = HttpResponse::Outcome::HttpError;
        response.error = "HTTP status " + std::to_string(response.status);
        // libcurl reads both forms of the header, seconds and a date.
        curl_off_t retryAfter = 0;
        if (curl_->getinfo(transfer->easy, CURLINFO_RETRY_AFTER, &retryAfter) == CURLE_OK && retryAfter > 0)
            response.retryAfterSeconds = retryAfter;
    } else {
        response.outcome = HttpResponse::Outcome::Success;
        response.body = std::move(transfer->responseBody);
    }
    if (!response.isSuccess()) runtime_.log().info("http: " + response.error);
    settle(transfer->request, transfer->result, std::move(response));
}

void HttpClient::settle(std::uint64_t request, AsyncResult<HttpResponse>& result, HttpResponse response) {
    if (journal_) journal_->ended(request, response);
    result.set(std::move(response));
}

void HttpClient::answerFromJournal() {
    for (auto& [request, response] : journal_->dueAnswers()) {
        const auto found = std::find_if(replayed_.begin(), replayed_.end(),
                                        [id = request](const auto& waiting) { return waiting.first == id; });
        if (found == replayed_.end())
            throw std::runtime_error("the record answers request " + std::to_string(request) +
                                     ", which was never made");
        AsyncResult<HttpResponse> result = std::move(found->second);
        replayed_.erase(found);
        result.set(std::move(response));
    }
}

}  // namespace engine
