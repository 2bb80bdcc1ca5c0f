#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace cloud {

// Where the service writes its lines (one call, one line, no newline). Lines never carry a key
// or a record.
using Log = std::function<void(std::string_view line)>;

// Standard error, one write per line, so lines of several threads never mix. A control character
// in a line (a database's error text may hold newlines) is written escaped, as is a backslash, so
// one call is always one line.
Log standardErrorLog();

// Logs a failure the first time, then counts the same failure again for `windowSeconds` after
// its line, so an outage that fails every request writes a line now and then, not a line per
// request. The count is written when the window has passed and the failure comes again, or when
// recovered() is told the failing part works again.
class RepeatedFailureLog {
public:
    RepeatedFailureLog(Log log, std::string prefix, double windowSeconds)
        : log_(std::move(log)), prefix_(std::move(prefix)), window_(windowSeconds) {}

    void failed(std::string_view message, double now);
    // Cheap while nothing has failed.
    void recovered();

private:
    void writeRepeats();

    const Log log_;
    const std::string prefix_;
    const double window_;
    std::mutex mutex_;
    std::atomic<bool> failing_{false};
    std::string last_;  // the failure last written
    double lastAt_ = 0;
    std::uint64_t repeats_ = 0;  // of it since
};

}  // namespace cloud
