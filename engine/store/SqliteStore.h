#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/store/SettingsStore.h"

namespace engine {

// The game's settings: one SQLite file. The whole file is read into memory when it opens; writes
// change memory at once and commit() saves all of a frame's writes in one transaction, so that a
// crash at any instant leaves the file as it was at the end of some recent frame.
//
// A damaged file is moved aside (never deleted) and the store starts from the newest backup that
// passes its check, or empty when none does. Every such event goes to the report callback.
class SqliteStore final : public SettingsStore {
public:
    using Reporter = std::function<void(const std::string& message)>;
    static constexpr int kBackupCount = 3;

    struct Options {
        Reporter report; // empty: standard error
        std::chrono::milliseconds busyTimeout{2000};
    };

    // Creates missing parent directories. Never throws for file problems: a file that cannot be
    // used at all is reported and the store then lives in memory only (see persistent()).
    explicit SqliteStore(const std::filesystem::path& path);
    SqliteStore(const std::filesystem::path& path, Options options);
    ~SqliteStore() override; // commits

    // Saves the writes made since the last commit in one transaction; does nothing when there are
    // none. A failed commit is reported once and its writes stay pending for the next one.
    void commit() override;

    // Copies the last committed state (not the pending writes) into backup 1, shifting the older
    // backups down by one. One is made by every open that finds the file sound.
    bool backup();

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path backupPath(int generation) const; // 1 = newest
    bool persistent() const { return db_ != nullptr; }

private:
    struct Connection; // the open file with its prepared statements

    void open();
    // Puts the newest good backup in place of a missing or damaged file; true when it did.
    bool replaceLostFile();
    void restoreNewestGoodBackup();
    bool setAside(const std::filesystem::path& file, const std::string& reason); // reports either way
    bool hasBackups() const;
    void writePending(Connection& db);

    void changed(const std::string& key) override;
    void clearedAll() override;

    std::filesystem::path path_;
    Options options_;
    std::unique_ptr<Connection> db_;
    std::set<std::string, std::less<>> pending_; // keys whose saved value is out of date
    bool pendingDeleteAll_ = false;
    bool commitFailing_ = false;
};

} // namespace engine
