#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace cloud {

// The part of a client address a limit counts: an IPv4 address as it is, an IPv6 address by its
// /64, the network one subscriber is given and may draw addresses from at will.
std::string clientNetwork(std::string_view address);

// A budget per client network: each may spend `perMinute` in a burst and earns one back every
// 60 / perMinute seconds; 0 turns the limit off. State is per process: behind a proxy that
// spreads one address over several services, an address gets the limit of each.
class RateLimiter {
public:
    explicit RateLimiter(unsigned perMinute) : perMinute_(perMinute) {}

    // Whether the client has at least one left.
    bool allows(std::string_view address, double now);
    void spend(std::string_view address, double now);
    // Spends one if the client has one left.
    bool take(std::string_view address, double now);
    // Seconds until the client has one again (at least 1).
    int retryAfter(std::string_view address, double now);

private:
    struct Budget {
        double left;
        double at;
    };
    Budget& budget(const std::string& network, double now);
    void forgetRefilled(double now);

    const unsigned perMinute_;
    std::mutex mutex_;
    std::unordered_map<std::string, Budget> budgets_;
    double lastSweep_ = 0;
};

}  // namespace cloud
