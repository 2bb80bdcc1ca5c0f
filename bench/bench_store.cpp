// Settings store writes: a frame's writes committed together against a transaction for every write.
// items_per_second counts writes in both, so the two figures compare directly.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/store/SqliteStore.h"

namespace {

constexpr int kWritesPerFrame = 20;

// A settings file in a fresh temporary directory, removed with it, and the keys a frame writes.
class BenchStore {
public:
    BenchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "anvil-bench-store-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        store_.emplace(dir_ / "settings.db");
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

} // namespace

BENCHMARK_MAIN();
