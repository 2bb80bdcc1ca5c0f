#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/routine/Routine.h"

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

using FormFields = std::vector<std::pair<std::string, std::string>>;

// application/x-www-form-urlencoded, fields in the order given.
std::string encodeForm(const FormFields& fields);

// What a recorded run's transfers ended with: a recording is told each answer as the game sees it; a
// replay answers every request from the record instead of the network, in the frame it came.
class HttpJournal {
public:
    virtual ~HttpJournal() = default;
    virtual bool replays() const = 0;
    // Recording: request number `request` (counted from 0 in the order asked) ended so.
    virtual void ended(std::uint64_t request, const HttpResponse& response) = 0;
    // Replaying: the answers that came in this frame, in the order they came.
    virtual std::vector<std::pair<std::uint64_t, HttpResponse>> dueAnswers() = 0;
};

// An HTTP client on libcurl's multi interface. Transfers advance once a frame, in the network
// phase, without blocking; a finished transfer only sets its result, and the routine awaiting it
// resumes on the scheduler's next tick. Certificates and host names are always verified.
class HttpClient : public Service {
public:
    explicit HttpClient(Runtime& runtime);
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    AsyncResult<HttpResponse> get(const std::string& url);
    AsyncResult<HttpResponse> postForm(const std::string& url, const FormFields& fields);

    // Transfers started and not yet finished.
    int transfersInFlight() const { return static_cast<int>(transfers_.size() + replayed_.size()); }
    // Null for none; the journal must outlive its use.
    void setJournal(HttpJournal* journal) { journal_ = journal; }

    // Applies to the transfers started after the change.
    HttpLimits limits;

    // Advances every transfer without waiting and sets the results of those that ended.
    void pump();
    // Blocks until a transfer has news or the time has passed: for drivers that have no frame
    // to show meanwhile, never for the game's own loop.
    void waitForActivity(int milliseconds);
    void runPhase() override { pump(); }

private:
    struct Curl;
    struct Transfer;
    // Loads libcurl for the first one; without libcurl the transfer has no handle and fails as it starts.
    std::unique_ptr<Transfer> newTransfer(const std::string& url);
    AsyncResult<HttpResponse> start(std::unique_ptr<Transfer> transfer);
    void finish(void* easy, int curlCode);
    void settle(std::uint64_t request, AsyncResult<HttpResponse>& result, HttpResponse response);
    void answerFromJournal();

    Runtime& runtime_;
    const Curl* curl_ = nullptr;  // loaded for the first transfer
    void* multi_ = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers_;
    HttpJournal* journal_ = nullptr;
    std::uint64_t requests_ = 0;
    std::vector<std::pair<std::uint64_t, AsyncResult<HttpResponse>>> replayed_;  // awaiting their recorded answer
};

}  // namespace engine
