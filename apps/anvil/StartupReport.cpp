/*
 * Prints how long each stage of a start-up took, counted from the birth of the process rather than
 * from main. The constructor moves its start point back by the process's age, read from the
 * kernel, and prints that first stretch itself. Later marks share one running time point, so the
 * steps adjoin without gaps.
 */
#include "apps/anvil/StartupReport.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <string>

namespace anvil {

namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

// How long ago the process started: the kernel keeps its start in clock ticks since boot
// (field 22 of /proc/self/stat, after the parenthesised name), a hundredth of a second here.
// Zero where that cannot be read.
Milliseconds processAge() {
    std::ifstream stat("/proc/self/stat");
    std::string line;
    if (!std::getline(stat, line)) return {};
    // The name may itself hold spaces and parentheses, so the last ')' is the one that ends it.
    const size_t nameEnd = line.rfind(')');
    if (nameEnd == std::string::npos) return {};
    std::istringstream fields(line.substr(nameEnd + 2));
    std::string field;
    // Skips fields 3 to 21, which leaves the stream at field 22.
    for (int i = 3; i < 22 && fields >> field;) ++i;
    unsigned long long startTicks = 0;
    timespec boot{};
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    if (!(fields >> startTicks) || ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &boot) != 0) return {};
    // Uptime 5000.25 s and start tick 500000 at 100 ticks a second give 5000250 - 5000000 = 250
    // ms.
    const double age = static_cast<double>(boot.tv_sec) * 1000 + static_cast<double>(boot.tv_nsec) / 1e6 -
                       static_cast<double>(startTicks) * 1000 / static_cast<double>(ticksPerSecond);
    return Milliseconds(age > 0 ? age : 0);
}

}  // namespace

StartupReport::StartupReport(bool enabled, std::ostream& out) : enabled_(enabled), out_(out), last_(Clock::now()) {
    processStart_ = last_;
    if (!enabled_) return;
    processStart_ -= std::chrono::duration_cast<Clock::duration>(processAge());
    last_ = processStart_;
    mark("process start to main (loading the libraries; to the clock tick)");
}

// With the report off this counts from the constructor, since the process's age is not read then.
double StartupReport::sinceStart() const { return Milliseconds(Clock::now() - processStart_).count(); }

void StartupReport::mark(std::string_view step) {
    if (!enabled_) return;
    const Clock::time_point now = Clock::now();
    // The number format stays set on the caller's stream afterwards.
    out_ << "start-up: " << step << ' ' << std::fixed << std::setprecision(1) << Milliseconds(now - last_).count()
         << " ms (at " << Milliseconds(now - processStart_).count() << " ms)\n"
         << std::flush;
    last_ = now;
}

}  // namespace anvil
