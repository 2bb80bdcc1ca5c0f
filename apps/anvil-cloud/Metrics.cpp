/*
 * Counts requests and their durations as they are reported and renders the totals as text on
 * demand. request() and text() share the request map and the histograms under one mutex, so a
 * scrape sees both after the same set of requests. The other counters are atomics read one by one,
 * so they may move on while the text is being built.
 */
#include "apps/anvil-cloud/Metrics.h"

#include <algorithm>
#include <cstdio>

namespace cloud {

namespace {

// Nine significant digits without trailing zeros, so bucket bounds come out as 0.0005 or 5.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

void family(std::string& out, const char* name, const char* type, const char* help) {
    out += std::string("# HELP ") + name + " " + help + "\n# TYPE " + name + " " + type + "\n";
}

}  // namespace

void Metrics::request(std::string_view path, int status, double seconds) {
    // The search stops before the last entry, so a path it does not find gets that entry's index,
    // "other". Unknown paths therefore cannot add series of their own.
    const std::size_t route = std::find(kRoutes.begin(), kRoutes.end() - 1, path) - kRoutes.begin();
    std::lock_guard lock(mutex_);
    ++requests_[{route, status}];
    Latency& latency = latency_[route];
    // Buckets are cumulative: 0.003 s adds to the nine from 0.005 up, while 7 s adds to none and
    // shows only in count, which text() writes as the +Inf bucket.
    for (std::size_t i = 0; i < kBuckets.size(); ++i) latency.buckets[i] += seconds <= kBuckets[i];
    ++latency.count;
    latency.sum += seconds;
}

std::string Metrics::text() const {
    std::string out;
    std::lock_guard lock(mutex_);
    family(out, "anvil_cloud_requests_total", "counter",
           "Requests by route and status (status \"none\": the connection ended before an answer).");
    for (const auto& [key, count] : requests_)
        out += std::string("anvil_cloud_requests_total{route=\"") + kRoutes[key.first] + "\",status=\"" +
               (key.second ? std::to_string(key.second) : "none") + "\"} " + std::to_string(count) + "\n";
    family(out, "anvil_cloud_request_duration_seconds", "histogram",
           "Time from a request's headers to its answer, by route.");
    for (std::size_t route = 0; route < kRoutes.size(); ++route) {
        const Latency& latency = latency_[route];
        // A route without requests so far gets no histogram lines.
        if (latency.count == 0) continue;
        const std::string name = std::string("anvil_cloud_request_duration_seconds");
        const std::string label = std::string("route=\"") + kRoutes[route] + "\"";
        for (std::size_t i = 0; i < kBuckets.size(); ++i)
            out += name + "_bucket{" + label + ",le=\"" + number(kBuckets[i]) + "\"} " +
                   std::to_string(latency.buckets[i]) + "\n";
        out += name + "_bucket{" + label + ",le=\"+Inf\"} " + std::to_string(latency.count) + "\n";
        out += name + "_sum{" + label + "} " + number(latency.sum) + "\n";
        out += name + "_count{" + label + "} " + std::to_string(latency.count) + "\n";
    }
    family(out, "anvil_cloud_database_errors_total", "counter", "Database operations that failed.");
    out += "anvil_cloud_database_errors_total " + std::to_string(databaseErrors_) + "\n";
    family(out, "anvil_cloud_records_saved_total", "counter", "Records stored by saves.");
    out += "anvil_cloud_records_saved_total " + std::to_string(recordsSaved_) + "\n";
    family(out, "anvil_cloud_records_removed_total", "counter", "Expired records deleted.");
    out += "anvil_cloud_records_removed_total " + std::to_string(recordsRemoved_) + "\n";
    family(out, "anvil_cloud_rate_limited_total", "counter", "Requests refused with 429, by limit.");
    // The indexes follow the order of Limit, which refused() casts to int.
    out += "anvil_cloud_rate_limited_total{limit=\"failed_loads\"} " + std::to_string(refusals_[0]) + "\n";
    out += "anvil_cloud_rate_limited_total{limit=\"saves\"} " + std::to_string(refusals_[1]) + "\n";
    return out;
}

}  // namespace cloud
