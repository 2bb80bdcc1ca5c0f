#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/store/SettingsStore.h"
#include "engine/store/StoreEvent.h"

namespace engine {

// The game's settings: one SQLite file. The whole file is read into memory when it opens; writes
// change memory at once and commit() saves all of a frame's writes in one transaction, so that a
// crash at any instant leaves the file as it was at the end of some recent frame.
//
// A damaged file is moved aside (never deleted) and the store starts from the newest backup that
// passes its check, or empty when none does. A file that can be read but not written is opened
// read-only. A log beside the file that the lock file does not know as the store's is moved
// aside rather than replayed. Every such event goes to the report callback.
//
// Checkpoints of the log and the timed backups run on a thread of their own with a second
// connection, so that their syncs never land inside a frame; a log that still outgrows its cap is
// checkpointed by the commit itself.
struct StoreError;

class SqliteStore final : public SettingsStore {
public:
    using Reporter = std::function<void(const StoreEvent& event)>;
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr int kBackupCount = 3;

    struct Options {
        Reporter report; // empty: standard error
        std::chrono::milliseconds busyTimeout{2000};
        // How often a commit also starts a backup (off the frame thread).
        std::chrono::seconds backupInterval{180};
        Clock clock; // empty: the steady clock
        std::string vfs; // empty: SQLite's default
    };

    // Creates missing parent directories and locks the file for the life of the store; throws
    // StoreInUse when another store holds it, under any name (the file, its backups and its lock
    // lie beside its real path). Never throws for file problems: a file that cannot be used at
    // all is reported, and the store then plays from the newest good backup, or else from nothing,
    // in memory only.
    explicit SqliteStore(const std::filesystem::path& path);
    SqliteStore(const std::filesystem::path& path, Options options);
    ~SqliteStore() override; // commits and, when something changed, backs up

    // Saves the writes made since the last commit in one transaction; does nothing when there are
    // none. A full disk or an I/O error is met with a log checkpoint and one retry; a commit that
    // still fails is reported once and its writes stay pending for the next one. Also reports what
    // the background work could not do.
    void commit() override;
    // Also checkpoints the log, which syncs it and the file: a sync that fails is a save that
    // failed, reported as one, and unsaved until a later checkpoint succeeds.
    void commitAndSync() override;
    bool hasUnsavedWrites() const override { return hasPendingWrites() || syncFailing_; }

    // Copies the last committed state (not the pending writes) into backup 1, shifting the older
    // backups down by one. One is made by every open that finds the file sound and newer than its
    // last backup, every backup interval of commits, and at the close after any commit.
    bool backup();
    // The kept copy is a copy of the committed state (pending writes are committed first) in the
    // file keptPath(), made as a backup is; without a file, the copy stays in memory.
    bool keepCopy() override;
    std::optional<Values> keptCopy() const override;
    bool hasKeptCopy() const override;
    void dropKeptCopy() override;
    // Waits for the checkpoint or backup running off the frame thread, if any.
    void waitForBackgroundWork();

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path backupPath(int generation) const; // 1 = newest
    std::filesystem::path keptPath() const;
    bool persistent() const { return db_ != nullptr; }
    bool readOnly() const { return readOnly_; }

private:
    struct Connection; // the open file with its prepared statements
    struct Lock;
    struct Background; // the thread that checkpoints and backs up, with its connection

    void open();
    void openWritable();
    void openReadOnly(const std::string& why, StoreEvent::Cause cause);
    // For a file that cannot be used: false when no backup is good.
    bool playFromNewestGoodBackup(const StoreError& why);
    // Puts the newest good backup in place of a missing or damaged file; true when it did.
    bool replaceLostFile();
    void restoreNewestGoodBackup();
    bool setAside(const std::filesystem::path& file, const std::string& reason); // reports either way
    void setAsideLeftoverLog(const std::string& why);
    std::string currentLogRecord() const;
    bool hasBackups() const;
    bool backupIsCurrent() const;
    void writePending(Connection& db);
    void startBackgroundWork();
    void checkpointNow();
    bool hasPendingWrites() const { return !pending_.empty() || pendingDeleteAll_; }
    void takeBackgroundOutcomes();
    void noteSaving(bool& failing, const StoreError* failure, const char* verb);
    void noteSync(const std::optional<StoreError>& failure);
    void noteBackup(const StoreError* failure);
    void report(StoreEvent::Kind kind, const std::string& message,
                StoreEvent::Cause cause = StoreEvent::Cause::Other) const;
    std::chrono::steady_clock::time_point now() const;

    void changed(const std::string& key) override;
    void clearedAll() override;

    std::filesystem::path path_;
    Options options_;
    // Before the connections, so that it outlives them: closing its descriptor of the file would
    // drop their locks on it.
    std::unique_ptr<Lock> lock_;
    std::unique_ptr<Connection> db_;
    std::unique_ptr<Background> background_; // null without a writable file or a second connection
    std::set<std::string, std::less<>> pending_; // keys whose saved value is out of date
    bool pendingDeleteAll_ = false;
    bool commitFailing_ = false;
    bool syncFailing_ = false;
    int backupFailures_ = 0; // in a row
    bool readOnly_ = false;
    bool committedSinceBackup_ = false;
    std::chrono::steady_clock::time_point lastBackup_;
};

} // namespace engine
