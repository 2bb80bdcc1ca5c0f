#pragma once

#ifdef __EMSCRIPTEN__

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "engine/store/SettingsStore.h"
#include "engine/store/StoreEvent.h"

namespace engine {

// The game's settings in the browser: one IndexedDB database, read whole before main() runs by
// engine/store/IndexedDbStore.js (linked with --pre-js), which also holds the store's lock for the
// life of the page. Writes change memory at once; commit() saves all of a frame's writes in one
// readwrite transaction, so that a reload or a closed tab at any instant leaves the state at the
// end of some frame: every transaction that completed, never part of one.
//
// Transactions complete some milliseconds after commit(), off the frame: one is in flight at a
// time, and the frames committed meanwhile go together in the next, so the saved state is still
// that of the end of one frame. A transaction that fails (the browser's quota) is reported once and
// its writes go into the next. Without IndexedDB (private mode, storage turned off, a store made
// by a newer game) the store plays in memory and says so, as the file store does on a disk it
// cannot write; nothing of what is stored is changed or removed.
class IndexedDbStore final : public SettingsStore {
public:
    using Reporter = std::function<void(const StoreEvent& event)>;

    // Takes what the loader read; throws StoreInUse when another tab of the game holds the store.
    // An empty reporter writes to standard error.
    explicit IndexedDbStore(Reporter reporter = {});
    ~IndexedDbStore() override;  // commits

    void commit() override;
    // The browser keeps a completed transaction: nothing more to wait for, and nothing can be waited
    // for on the page's one thread.
    bool hasUnsavedWrites() const override;

    // The kept copy lives in the database beside the settings, written in the same transaction
    // as the writes committed before it, so that it is never newer on disk than what replaced it.
    bool keepCopy() override;
    void dropKeptCopy() override;

    // Where the notices say the progress is kept ("IndexedDB anvil (https://…)").
    const std::string& label() const { return label_; }
    bool persistent() const { return persistent_; }

private:
    void takeOutcome();
    void startTransaction();
    void noteSaving(const std::string* failure, StoreEvent::Cause cause);
    void report(StoreEvent::Kind kind, const std::string& message,
                StoreEvent::Cause cause = StoreEvent::Cause::Other) const;
    bool hasPendingWrites() const { return !pending_.empty() || pendingDeleteAll_ || keptChanged_; }

    void changed(const std::string& key) override;
    void clearedAll() override;

    Reporter report_;
    std::string label_;
    bool persistent_ = false;
    std::set<std::string, std::less<>> pending_;  // keys whose saved value is out of date
    bool pendingDeleteAll_ = false;
    bool keptChanged_ = false;
    // What the transaction in flight holds, put back into the pending writes should it fail.
    std::set<std::string, std::less<>> inFlight_;
    bool inFlightDeleteAll_ = false;
    bool inFlightKept_ = false;
    bool transactionInFlight_ = false;
    bool failing_ = false;
};

}  // namespace engine

#endif
