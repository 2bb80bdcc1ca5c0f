#pragma once

#include <filesystem>
#include <memory>

#include "apps/anvil/Options.h"
#include "apps/anvil/Replay.h"
#include "apps/anvil/StoreNotices.h"
#include "engine/core/Runtime.h"

namespace anvil {

// What window and headless mode share: the runtime with its store, scenes and services.
class Game {
public:
    // A replay's memory store starts with the recorded values.
    explicit Game(const Options& options, const engine::SettingsStore::Values* startStore = nullptr);

    engine::Runtime& runtime() { return runtime_; }
    const std::filesystem::path& assets() const { return assets_; }
    // Loads the first scene: the intro, or the one asked for; with --record, recording starts here.
    void start();
    StoreNotices& storeNotices() { return notices_; }
    // Null unless recording.
    ReplayRecorder* recorder() { return recorder_.get(); }
    // Commits the store for the last time and waits for the disk to hold it, and ends the record;
    // false when some progress could not be saved, which has then been reported.
    bool finalSave();

private:
    void configureAds();
    Options options_;
    std::filesystem::path assets_;
    StoreNotices notices_; // before the runtime: the store reports to it until it closes
    engine::Runtime runtime_;
    std::unique_ptr<ReplayRecorder> recorder_;  // after the runtime: it detaches from it
};

std::filesystem::path defaultStorePath();
// Where the window keeps its rasterised pictures between runs ($XDG_CACHE_HOME/anvil/pictures);
// empty when there is no home to put it in.
std::filesystem::path pictureCachePath();

// Pictures come and go as buffers of hundreds of kilobytes. glibc raises its mmap threshold past the
// first one freed and then carves them from the heap, whose holes stay resident; a fixed threshold
// gives each its own mapping, returned to the system when it is freed. Costs the start about 15 ms
// (the X and SDL start-up's own allocations go through mappings too), so the window calls it once
// its first frame is up.
void keepBigBuffersOffTheHeap();

}  // namespace anvil
