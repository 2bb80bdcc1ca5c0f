#include "apps/anvil-cloud/FailedLoadLimiter.h"

#include <algorithm>
#include <cmath>

namespace cloud {

FailedLoadLimiter::Budget& FailedLoadLimiter::budget(std::string_view address, double now) {
    auto [it, added] = budgets_.try_emplace(std::string(address), Budget{static_cast<double>(perMinute_), now});
    Budget& b = it->second;
    // A clock set back earns nothing (and takes nothing).
    b.left = std::min<double>(perMinute_, b.left + std::max(0.0, now - b.at) * perMinute_ / 60.0);
    b.at = std::max(b.at, now);
    return b;
}

// Addresses whose budget is full again are as good as unknown: dropping them bounds the table by
// the failures of the last minute.
void FailedLoadLimiter::forgetRefilled(double now) {
    if (now - lastSweep_ < 60) return;
    lastSweep_ = now;
    std::erase_if(budgets_, [&](const auto& entry) {
        return entry.second.left + (now - entry.second.at) * perMinute_ / 60.0 >= perMinute_;
    });
}

bool FailedLoadLimiter::allows(std::string_view address, double now) {
    if (perMinute_ == 0) return true;
    std::lock_guard lock(mutex_);
    const auto it = budgets_.find(std::string(address));
    return it == budgets_.end() || budget(address, now).left >= 1;
}

void FailedLoadLimiter::recordFailure(std::string_view address, double now) {
    if (perMinute_ == 0) return;
    std::lock_guard lock(mutex_);
    forgetRefilled(now);
    Budget& b = budget(address, now);
    b.left = std::max(0.0, b.left - 1);
}

int FailedLoadLimiter::retryAfter(std::string_view address, double now) {
    std::lock_guard lock(mutex_);
    const double missing = 1 - budget(address, now).left;
    return std::max(1, static_cast<int>(std::ceil(missing * 60.0 / std::max(1u, perMinute_))));
}

}  // namespace cloud
