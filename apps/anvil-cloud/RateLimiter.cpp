/*
 * Keeps a token bucket for each client network. The public calls reduce the address to its network
 * and take the mutex; budget() then credits the time passed before the balance is read or charged.
 * spend() and take() first let forgetRefilled() drop clients that are back at their full budget.
 * Both helpers rely on the caller holding the lock, and all times are in seconds.
 */
#include "apps/anvil-cloud/RateLimiter.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace cloud {

std::string clientNetwork(std::string_view address) {
    const std::string text(address);
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.c_str(), &v6) != 1) return text;
    // A mapped IPv4 address sits in the last 4 of the 16 bytes. Cut to a /64 like the others, all
    // such clients would share one budget.
    if (IN6_IS_ADDR_V4MAPPED(&v6)) {
        char v4[INET_ADDRSTRLEN];
        return inet_ntop(AF_INET, v6.s6_addr + 12, v4, sizeof v4);
    }
    std::memset(v6.s6_addr + 8, 0, 8);
    char network[INET6_ADDRSTRLEN];
    return std::string(inet_ntop(AF_INET6, &v6, network, sizeof network)) + "/64";
}

// A new network starts full. With 30 per minute, a client that had 2 left 10 seconds ago earns 10
// * 30 / 60 = 5 and has 7.
RateLimiter::Budget& RateLimiter::budget(const std::string& network, double now) {
    auto [it, added] = budgets_.try_emplace(network, Budget{static_cast<double>(perMinute_), now});
    Budget& b = it->second;
    // A clock set back earns nothing (and takes nothing).
    b.left = std::min<double>(perMinute_, b.left + std::max(0.0, now - b.at) * perMinute_ / 60.0);
    b.at = std::max(b.at, now);
    return b;
}

// Clients whose budget is full again are as good as unknown: dropping them bounds the table by
// the spending of the last minute.
void RateLimiter::forgetRefilled(double now) {
    if (now - lastSweep_ < 60) return;
    lastSweep_ = now;
    std::erase_if(budgets_, [&](const auto& entry) {
        return entry.second.left + (now - entry.second.at) * perMinute_ / 60.0 >= perMinute_;
    });
}

bool RateLimiter::allows(std::string_view address, double now) {
    if (perMinute_ == 0) return true;
    const std::string network = clientNetwork(address);
    std::lock_guard lock(mutex_);
    // An unknown network still has its full budget, so asking adds no entry to the table.
    return !budgets_.contains(network) || budget(network, now).left >= 1;
}

void RateLimiter::spend(std::string_view address, double now) {
    if (perMinute_ == 0) return;
    const std::string network = clientNetwork(address);
    std::lock_guard lock(mutex_);
    forgetRefilled(now);
    Budget& b = budget(network, now);
    b.left = std::max(0.0, b.left - 1);
}

bool RateLimiter::take(std::string_view address, double now) {
    if (perMinute_ == 0) return true;
    const std::string network = clientNetwork(address);
    std::lock_guard lock(mutex_);
    forgetRefilled(now);
    Budget& b = budget(network, now);
    if (b.left < 1) return false;
    b.left -= 1;
    return true;
}

int RateLimiter::retryAfter(std::string_view address, double now) {
    const std::string network = clientNetwork(address);
    std::lock_guard lock(mutex_);
    const double missing = 1 - budget(network, now).left;
    // With 20 per minute and 0.5 left, 0.5 * 60 / 20 = 1.5 seconds are missing, rounded up to 2.
    return std::max(1, static_cast<int>(std::ceil(missing * 60.0 / std::max(1u, perMinute_))));
}

}  // namespace cloud
