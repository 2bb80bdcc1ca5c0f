#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

namespace cloud {

// What an operator scrapes from GET /metrics, in the Prometheus text format. Every count starts
// at 0 when the process does.
class Metrics {
public:
    enum class Limit { FailedLoads, Saves };

    // One answered (or abandoned: status 0) request on a path and how long it took.
    void request(std::string_view path, int status, double seconds);
    void databaseError() { ++databaseErrors_; }
    void recordSaved() { ++recordsSaved_; }
    void recordsRemoved(std::int64_t count) { recordsRemoved_ += count; }
    void refused(Limit limit) { ++refusals_[static_cast<int>(limit)]; }

    std::string text() const;

    // The upper bounds of the latency histogram's buckets, in seconds.
    static constexpr std::array<double, 12> kBuckets{0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                     0.05,   0.1,   0.25,   0.5,   1,    5};

private:
    static constexpr std::array<const char*, 5> kRoutes{"/Save", "/Load", "/healthz", "/metrics", "other"};
    struct Latency {
        std::array<std::uint64_t, kBuckets.size()> buckets{};  // each counts the requests at or below its bound
        std::uint64_t count = 0;
        double sum = 0;
    };

    mutable std::mutex mutex_;
    std::map<std::pair<std::size_t, int>, std::uint64_t> requests_;  // by route index and status
    std::array<Latency, kRoutes.size()> latency_;
    std::atomic<std::uint64_t> databaseErrors_{0};
    std::atomic<std::uint64_t> recordsSaved_{0};
    std::atomic<std::int64_t> recordsRemoved_{0};
    std::array<std::atomic<std::uint64_t>, 2> refusals_{};
};

}  // namespace cloud
