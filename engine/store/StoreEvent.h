#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

// Something a persistent store did or could not do that the player should hear of, with the file
// (or browser store) concerned and an English description for logs.
struct StoreEvent {
    enum class Kind {
        SetAside,        // a damaged file was moved aside
        Restored,        // the settings came from a backup
        StartedEmpty,    // no good backup: the store starts empty
        FromBackup,      // the file cannot be used: the settings come from a good backup, writes stay in memory
        NotSaving,       // the file cannot be written (read-only, full disk, unusable): writes stay in memory
        SavingAgain,     // commits succeed again after failing
        NotBackingUp,    // backups keep failing (the progress itself is saved)
        BackingUpAgain,  // a backup succeeds again after those failures
        Warning,         // for the log only
    };
    enum class Cause { Other, DiskFull, ReadOnly };

    Kind kind;
    std::filesystem::path file;
    std::string message;
    Cause cause = Cause::Other;
};

// Another copy of the game holds the store's lock.
struct StoreInUse : std::runtime_error {
    explicit StoreInUse(const std::filesystem::path& store)
        : std::runtime_error("the game is already running with the settings file " + store.string()), file(store) {}
    std::filesystem::path file;
};

}  // namespace engine
