#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace cloud {

// Counts failed loads per client address: each address may fail `perMinute` times in a burst and
// earns one failure back every 60 / perMinute seconds. While it has none left its loads are
// refused without asking the database. State is per process: behind a proxy that spreads one
// address over several services, an address gets the limit of each.
class FailedLoadLimiter {
public:
    explicit FailedLoadLimiter(unsigned perMinute) : perMinute_(perMinute) {}

    bool allows(std::string_view address, double now);
    void recordFailure(std::string_view address, double now);
    // Seconds until the address may try again (at least 1).
    int retryAfter(std::string_view address, double now);

private:
    struct Budget {
        double left;
        double at;
    };
    Budget& budget(std::string_view address, double now);
    void forgetRefilled(double now);

    const unsigned perMinute_;
    std::mutex mutex_;
    std::unordered_map<std::string, Budget> budgets_;
    double lastSweep_ = 0;
};

}  // namespace cloud
