// Settings store writes: a frame's writes committed together against a transaction for every write
// (items_per_second counts writes in both, so the two figures compare directly), and the worst
// frames of minutes of continuous tapping.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/SqliteStore.h"

namespace {

constexpr int kWritesPerFrame = 20;

// A settings file in a fresh temporary directory, removed with it, and the keys a frame writes.
class BenchStore {
public:
    explicit BenchStore(engine::SqliteStore::Options options = {}) {
        std::string pattern = (std::filesystem::temp_directory_path() / "anvil-bench-store-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        store_.emplace(dir_ / "settings.db", std::move(options));
        for (size_t i = 0; i < keys_.size(); ++i)
            keys_[i] = "__benchKey_" + std::to_string(i);
    }
    ~BenchStore() {
        store_.reset();
        std::filesystem::remove_all(dir_);
    }

    // The mix the game writes: ints, floats and u64 numbers as text.
    void write(int slot, long long n) {
        const std::string& key = keys_[static_cast<size_t>(slot)];
        switch (slot % 3) {
        case 0: store_->setInt(key, static_cast<int>(n)); break;
        case 1: store_->setFloat(key, static_cast<float>(n) * 0.5f); break;
        default: store_->setString(key, std::to_string(n * 1000003)); break;
        }
    }
    void commit() { store_->commit(); }
    engine::SqliteStore& store() { return *store_; }
    std::uintmax_t logBytes() const {
        std::error_code none;
        const std::uintmax_t size = std::filesystem::file_size(dir_ / "settings.db-wal", none);
        return none ? 0 : size;
    }

private:
    std::filesystem::path dir_;
    std::optional<engine::SqliteStore> store_;
    std::array<std::string, kWritesPerFrame> keys_;
};

void BM_StoreFrameBatchedCommit(benchmark::State& state) {
    BenchStore store;
    long long n = 0;
    for (auto _ : state) {
        for (int slot = 0; slot < kWritesPerFrame; ++slot)
            store.write(slot, ++n);
        store.commit();
    }
    state.SetItemsProcessed(state.iterations() * kWritesPerFrame);
}
BENCHMARK(BM_StoreFrameBatchedCommit);

void BM_StoreCommitEveryWrite(benchmark::State& state) {
    BenchStore store;
    long long n = 0;
    for (auto _ : state) {
        ++n;
        store.write(static_cast<int>(n % kWritesPerFrame), n);
        store.commit();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreCommitEveryWrite);

// Four minutes of play at 60 frames a second with 15 taps a second, each tap writing the remaining
// blows and every tenth a larger text, on a store holding a grown game's 300 keys. Every frame
// commits, as the runtime does, and the store's clock runs with the frames so that the backup due
// after three minutes falls where it would in play. The argument is the wall time a frame takes in
// microseconds (16667: play in real time, four minutes of it; 0: frames back to back, faster than
// any play). Reports the worst frame's commit, the 99.9th percentile, how many frames' commits took
// over a millisecond, the mean commit of a frame with writes, and the largest the log grew.
void BM_StoreMinutesOfTapping(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr int kFrames = 4 * 60 * 60;
    constexpr int kFramesPerTap = 4;
    const std::chrono::microseconds pace(state.range(0));
    double worst = 0, p999 = 0, overMs = 0, perTap = 0, logPeak = 0;
    for (auto _ : state) {
        Clock::time_point playTime{};
        engine::SqliteStore::Options options;
        options.report = [](const engine::StoreEvent&) {};
        options.clock = [&playTime] { return playTime; };
        BenchStore store(options);
        for (int i = 0; i < 300; ++i)
            store.store().setString("__grownKey_" + std::to_string(i), std::string(24, 'g'));
        store.commit();
        std::vector<double> frames;
        frames.reserve(kFrames);
        double tapTotal = 0;
        std::uintmax_t peak = 0;
        for (int frame = 0; frame < kFrames; ++frame) {
            playTime += std::chrono::microseconds(16667);
            const bool tap = frame % kFramesPerTap == 0;
            if (tap) {
                store.store().setInt("__remainHammeringCount", frame);
                if (frame % (10 * kFramesPerTap) == 0)
                    store.store().setString("__goldMedal_new", std::to_string(frame * 1000003ll));
            }
            const auto start = Clock::now();
            store.commit();
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            frames.push_back(seconds);
            if (tap) tapTotal += seconds;
            peak = std::max(peak, store.logBytes());
            std::this_thread::sleep_until(start + pace);
        }
        std::sort(frames.begin(), frames.end());
        worst = std::max(worst, frames.back());
        p999 = std::max(p999, frames[frames.size() * 999 / 1000]);
        overMs += static_cast<double>(frames.end() - std::upper_bound(frames.begin(), frames.end(), 1e-3));
        perTap += tapTotal / (kFrames / kFramesPerTap);
        logPeak = std::max(logPeak, static_cast<double>(peak));
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["worst_frame_ms"] = worst * 1e3;
    state.counters["p999_frame_ms"] = p999 * 1e3;
    state.counters["frames_over_1ms"] = overMs / runs;
    state.counters["tap_commit_us"] = perTap / runs * 1e6;
    state.counters["log_peak_KiB"] = logPeak / 1024;
}
BENCHMARK(BM_StoreMinutesOfTapping)->Arg(0)->Arg(16667)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
