#pragma once

#include <chrono>
#include <iosfwd>
#include <string_view>

namespace anvil {

// Times the start-up's steps for --startup-report: each mark prints "start-up: STEP N ms (at T ms)"
// at once, N since the previous mark and T since the process started. A report that is off
// costs a clock read per mark.
class StartupReport {
public:
    using Clock = std::chrono::steady_clock;

    // Marks the process's start (as far as the kernel's clock ticks tell) and main's entry.
    StartupReport(bool enabled, std::ostream& out);

    bool enabled() const { return enabled_; }
    // The step that just ended.
    void mark(std::string_view step);
    // Milliseconds since the process started.
    double sinceStart() const;

private:
    bool enabled_;
    std::ostream& out_;
    Clock::time_point processStart_;
    Clock::time_point last_;
};

}  // namespace anvil
