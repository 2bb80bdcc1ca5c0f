/*
 * Carries HTTP transfers on libcurl outside the browser build. The first start loads the library
 * and makes the multi handle; each start then sets up an easy handle and a heap-held Transfer
 * whose buffers libcurl reads and writes while it runs. pump drives all the transfers at once and
 * passes each finished one to finish, which detaches it and turns libcurl's code and the HTTP
 * status into an HttpResponse. A handle has to leave the multi handle before its Transfer is
 * destroyed.
 */
#ifndef __EMSCRIPTEN__

#include <curl/curl.h>

#include <algorithm>

#include "engine/core/SharedLibrary.h"
#include "engine/net/HttpBackend.h"

namespace engine {

namespace {

// libcurl, loaded for the first transfer: a game that never goes online does not load it and the
// twenty libraries it brings (TLS, Kerberos, LDAP, SSH…). Loaded once for the process and never
// changed after, like the library itself.
struct Curl {
    // decltype takes just the type from curl's header without using the function, so these
    // declarations do not make the program link to libcurl.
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
        // A failed load is kept too: later starts report the same problem without trying again.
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

// One request and the memory libcurl points into: the form, the write target and the error text.
// It must keep its address while attached, hence the unique_ptr in transfers_: growing that vector
// moves the pointers, not the Transfer.
struct Transfer {
    const Curl& curl;
    std::uint64_t id = 0;
    CURL* easy = nullptr;
    std::string requestBody;
    std::string responseBody;
    std::size_t maxResponseBytes = 0;
    // Tells a refusal by the size cap from other write errors, which libcurl reports with the same
    // code.
    bool overCap = false;
    // Starts zeroed, so an empty text means libcurl wrote no detail and finish falls back to
    // strerror.
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl.easyCleanup(easy);
    }
};

// Transfers on libcurl's multi interface.
class CurlBackend final : public HttpBackend {
public:
    ~CurlBackend() override {
        if (!multi_) return;
        // The order matters: detach the easy handles, free them with their Transfers, then close
        // the multi handle and last the library's global state.
        for (const auto& transfer : transfers_) curl_->removeHandle(multi_, transfer->easy);
        transfers_.clear();
        curl_->multiCleanup(multi_);
        curl_->globalCleanup();
    }

    std::optional<HttpResponse> start(std::uint64_t id, const std::string& url, const std::string* form,
                                      const HttpLimits& limits) override {
        const Curl& curl = Curl::library();
        // Runs again on a later start if the multi handle could not be made. A non-null multi_
        // therefore means one globalInit that the destructor still has to pair with globalCleanup.
        if (!multi_ && curl.problem.empty()) {
            curl.globalInit(CURL_GLOBAL_DEFAULT);
            multi_ = curl.multiInit();
            if (!multi_) curl.globalCleanup();
        }
        auto transfer = std::unique_ptr<Transfer>(new Transfer{curl});
        transfer->id = id;
        if (multi_) {
            // Set only once multi_ exists, so code that finds multi_ or a listed transfer can use
            // curl_ without a null check.
            curl_ = &curl;
            transfer->easy = curl_->easyInit();
        }
        CURL* easy = transfer->easy;
        // Reached when the library did not load, the multi handle could not be made or easyInit
        // failed; only the first has a problem text of its own.
        if (!easy)
            return HttpResponse{HttpResponse::Outcome::NetworkError,
                                0,
                                {},
                                curl.problem.empty() ? "libcurl: could not make a transfer" : curl.problem};
        curl_->setopt(easy, CURLOPT_URL, url.c_str());
        if (form) {
            // libcurl does not copy POSTFIELDS, and the caller's form is gone once postForm
            // returns, so the Transfer keeps its own copy.
            transfer->requestBody = *form;
            // Without a content type of its own libcurl sends a POST as a URL-encoded form.
            curl_->setopt(easy, CURLOPT_POSTFIELDS, transfer->requestBody.c_str());
            // With the size given, libcurl does not look for a terminating zero, and an empty form
            // is still a POST.
            curl_->setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->requestBody.size()));
        }
        transfer->maxResponseBytes = limits.maxResponseBytes;
        const auto collect = [](char* data, std::size_t size, std::size_t count, void* user) -> std::size_t {
            auto& t = *static_cast<Transfer*>(user);
            const std::size_t bytes = size * count;
            // With a cap of 1048576, 1048000 bytes held and 1000 arriving make 1049000, so the
            // piece is refused whole; a body of exactly the cap passes.
            if (t.responseBody.size() + bytes > t.maxResponseBytes) {
                t.overCap = true;
                return 0;  // ends the transfer with a write error
            }
            t.responseBody.append(data, bytes);
            return bytes;
        };
        // The plus turns the lambda into a plain function pointer, which a variadic setopt needs.
        // For the same reason numbers are passed as long or curl_off_t, the widths libcurl reads.
        curl_->setopt(easy, CURLOPT_WRITEFUNCTION, +collect);
        curl_->setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_->setopt(easy, CURLOPT_PRIVATE, transfer.get());
        curl_->setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
        // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
        curl_->setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_->setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_->setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
        curl_->setopt(easy, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
        curl_->setopt(easy, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
        curl_->setopt(easy, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
        // Refuses at once an answer that announces too large a size; collect catches one that
        // announces none.
        curl_->setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxResponseBytes));
        curl_->setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_->setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        // This sets the lowest version accepted: TLS 1.2 or later.
        curl_->setopt(easy, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
        // On failure the Transfer was not listed, so leaving here frees its easy handle.
        if (curl_->addHandle(multi_, easy) != CURLM_OK)
            return HttpResponse{HttpResponse::Outcome::NetworkError, 0, {}, "libcurl: could not start the transfer"};
        transfers_.push_back(std::move(transfer));
        return std::nullopt;
    }

    std::vector<std::pair<std::uint64_t, HttpResponse>> pump() override {
        std::vector<std::pair<std::uint64_t, HttpResponse>> ended;
        // Before the first start curl_ and multi_ are null; an empty list keeps them from being
        // used.
        if (transfers_.empty()) return ended;
        int running = 0;
        curl_->perform(multi_, &running);
        int queued = 0;
        while (CURLMsg* message = curl_->infoRead(multi_, &queued))
            if (message->msg == CURLMSG_DONE) finish(message->easy_handle, message->data.result, ended);
        return ended;
    }

    void waitForActivity(int milliseconds) override {
        if (!transfers_.empty()) curl_->poll(multi_, nullptr, 0, milliseconds, nullptr);
    }

private:
    void finish(CURL* easy, CURLcode code, std::vector<std::pair<std::uint64_t, HttpResponse>>& ended) {
        const auto found = std::find_if(transfers_.begin(), transfers_.end(),
                                        [easy](const std::unique_ptr<Transfer>& t) { return t->easy == easy; });
        if (found == transfers_.end()) return;
        // Holds the Transfer until the end of finish, since its handle, error text and body are
        // still read below; its destructor then frees the detached handle.
        std::unique_ptr<Transfer> transfer = std::move(*found);
        transfers_.erase(found);
        curl_->removeHandle(multi_, easy);

        HttpResponse response;
        curl_->getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &response.status);
        // Judged before the status, because a transfer that breaks off after its headers can carry
        // a 200 and yet be a network error.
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
            // Stays 0 without the header; "Retry-After: 120" gives 120, and a date gives the
            // seconds left until then.
            if (curl_->getinfo(transfer->easy, CURLINFO_RETRY_AFTER, &retryAfter) == CURLE_OK && retryAfter > 0)
                response.retryAfterSeconds = retryAfter;
        } else {
            response.outcome = HttpResponse::Outcome::Success;
            // Moved only on success, so a partial or error body is dropped with the Transfer.
            response.body = std::move(transfer->responseBody);
        }
        ended.emplace_back(transfer->id, std::move(response));
    }

    const Curl* curl_ = nullptr;  // loaded for the first transfer
    CURLM* multi_ = nullptr;
    // Holds exactly the transfers attached to multi_: start lists one after addHandle succeeds,
    // and finish takes it out as it detaches it.
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace

std::unique_ptr<HttpBackend> makeHttpBackend() { return std::make_unique<CurlBackend>(); }

}  // namespace engine

#endif
