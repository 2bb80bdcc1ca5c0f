#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/net/HttpBackend.h"
#include "engine/routine/Routine.h"

namespace engine {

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

// An HTTP client on libcurl's multi interface, or on fetch in the browser (HttpBackend). Transfers
// advance once a frame, in the network phase, without blocking; a finished transfer only sets its
// result, and the routine awaiting it resumes on the scheduler's next tick. Certificates and host
// names are always verified.
class HttpClient : public Service {
public:
    explicit HttpClient(Runtime& runtime);
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    AsyncResult<HttpResponse> get(const std::string& url);
    AsyncResult<HttpResponse> postForm(const std::string& url, const FormFields& fields);

    // Transfers started and not yet finished.
    int transfersInFlight() const { return static_cast<int>(live_.size() + failedAtStart_.size() + replayed_.size()); }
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
    AsyncResult<HttpResponse> start(const std::string& url, const std::string* form);
    void settle(std::uint64_t request, AsyncResult<HttpResponse>& result, HttpResponse response);
    void answerFromJournal();

    Runtime& runtime_;
    std::unique_ptr<HttpBackend> backend_;
    std::vector<std::pair<std::uint64_t, AsyncResult<HttpResponse>>> live_;  // started on the network
    // Transfers the backend could not make or start: they end in the next network phase, as any
    // transfer does, never inside the call that asked for them (a recording sees them in the frame a
    // replay does).
    struct Failed {
        std::uint64_t request;
        AsyncResult<HttpResponse> result;
        HttpResponse response;
    };
    std::vector<Failed> failedAtStart_;
    HttpJournal* journal_ = nullptr;
    std::uint64_t requests_ = 0;
    std::vector<std::pair<std::uint64_t, AsyncResult<HttpResponse>>> replayed_;  // awaiting their recorded answer
};

}  // namespace engine
