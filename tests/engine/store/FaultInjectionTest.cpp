#include <sqlite3.h>

#include <cstring>

#include "engine/store/SqliteStore.h"
#include "tests/engine/store/StoreTestSupport.h"

using engine::SqliteStore;
using store_test::RawDb;
using store_test::Reports;
using store_test::ScratchDir;

namespace {

// A VFS over the default one that fails the N-th call of one kind of file operation (or every one
// from the N-th on), the way SQLite tests itself for I/O errors.
enum class Fault { Write, Sync, Open, ShmMap };

class FaultyVfs {
public:
    static constexpr const char* kName = "anvil-faulty";

    static void install() {
        static bool done = false;
        if (done) return;
        done = true;
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = kName;
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pNext = nullptr;
        vfs_.xOpen = open;
        sqlite3_vfs_register(&vfs_, 0);
    }
    // Fails the n-th operation of that kind from now on (n = 1 is the next one).
    static void arm(Fault fault, int n, bool persistent = false) {
        fault_ = fault;
        countdown_ = n;
        persistent_ = persistent;
        injected_ = false;
    }
    static void disarm() { countdown_ = 0; }
    static bool injected() { return injected_; }

private:
    // base has to come first, because SQLite passes around a sqlite3_file pointer that is cast
    // back to File. The real file's data starts right after this header.
    struct File {
        sqlite3_file base;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    static bool failNow(Fault fault) {
        if (countdown_ <= 0 || fault != fault_ || --countdown_ > 0) return false;
        if (persistent_) countdown_ = 1;
        injected_ = true;
        return true;
    }
    static sqlite3_file* realOf(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real(); }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        file->pMethods = nullptr;
        if (failNow(Fault::Open)) return SQLITE_CANTOPEN;
        sqlite3_file* real = realOf(file);
        const int rc = real_->xOpen(real_, name, real, flags, outFlags);
        if (real->pMethods) {
            methods_ = *real->pMethods;
            methods_.xClose = [](sqlite3_file* f) { return realOf(f)->pMethods->xClose(realOf(f)); };
            methods_.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
                return realOf(f)->pMethods->xRead(realOf(f), b, n, o);
            };
            methods_.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
                return failNow(Fault::Write) ? SQLITE_IOERR_WRITE : realOf(f)->pMethods->xWrite(realOf(f), b, n, o);
            };
            methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 s) { return realOf(f)->pMethods->xTruncate(realOf(f), s); };
            methods_.xSync = [](sqlite3_file* f, int how) {
                return failNow(Fault::Sync) ? SQLITE_IOERR_FSYNC : realOf(f)->pMethods->xSync(realOf(f), how);
            };
            methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) { return realOf(f)->pMethods->xFileSize(realOf(f), s); };
            methods_.xLock = [](sqlite3_file* f, int l) { return realOf(f)->pMethods->xLock(realOf(f), l); };
            methods_.xUnlock = [](sqlite3_file* f, int l) { return realOf(f)->pMethods->xUnlock(realOf(f), l); };
            methods_.xCheckReservedLock = [](sqlite3_file* f, int* r) {
                return realOf(f)->pMethods->xCheckReservedLock(realOf(f), r);
            };
            methods_.xFileControl = [](sqlite3_file* f, int op, void* a) {
                return realOf(f)->pMethods->xFileControl(realOf(f), op, a);
            };
            methods_.xSectorSize = [](sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); };
            methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
                return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
            };
            methods_.xShmMap = [](sqlite3_file* f, int p, int s, int e, void volatile** m) {
                return failNow(Fault::ShmMap) ? SQLITE_IOERR_SHMSIZE : realOf(f)->pMethods->xShmMap(realOf(f), p, s, e, m);
            };
            methods_.xShmLock = [](sqlite3_file* f, int o, int n, int fl) {
                return realOf(f)->pMethods->xShmLock(realOf(f), o, n, fl);
            };
            methods_.xShmBarrier = [](sqlite3_file* f) { realOf(f)->pMethods->xShmBarrier(realOf(f)); };
            methods_.xShmUnmap = [](sqlite3_file* f, int d) { return realOf(f)->pMethods->xShmUnmap(realOf(f), d); };
            methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
                return realOf(f)->pMethods->xFetch(realOf(f), o, n, p);
            };
            methods_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
                return realOf(f)->pMethods->xUnfetch(realOf(f), o, p);
            };
            file->pMethods = &methods_;
        }
        return rc;
    }

    static inline sqlite3_vfs vfs_{};
    static inline sqlite3_vfs* real_ = nullptr;
    // Every call goes on to the file's own methods, so one table serves all files.
    static inline sqlite3_io_methods methods_{};
    static inline Fault fault_ = Fault::Write;
    static inline int countdown_ = 0;
    static inline bool persistent_ = false;
    static inline bool injected_ = false;
};

// Syncs cost nothing on a memory file system, and the sweep makes hundreds of them.
std::string memoryBackedTemp() {
    // The overload with an error code does not throw where /dev/shm is missing; the test then
    // falls back to the usual temporary folder.
    std::error_code error;
    return std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm/" : testing::TempDir();
}

constexpr int kFirstSessionFrames = 3;
constexpr int kLastFrame = 12;

// "frame" is written first and "echo" last, with a long value in between, so a frame saved only in
// part shows as two numbers that differ.
void writeFrame(engine::SettingsStore& store, int f) {
    store.setInt("frame", f);
    store.setString("bulk", std::string(3000, static_cast<char>('a' + f % 26)));  // spans pages
    store.setInt("echo", f);
}

struct Sweep {
    const char* name;
    Fault fault;
};

class InjectedIoError : public testing::TestWithParam<Sweep> {};

// For N = 1, 2, 3, … the N-th operation of a session fails, until a session runs without reaching
// N: the file is never damaged, a failure that costs progress is reported, and a later start has
// at least the last frame a commit saved.
TEST_P(InjectedIoError, NeverDamagesTheFileNorLosesACommittedFrame) {
    FaultyVfs::install();
    // Declared outside the loop because the checks after it read where the sweep ended.
    int n = 1;
    for (;; ++n) {
        SCOPED_TRACE("failing operation " + std::to_string(n));
        // A new folder for each n, so the damage of one run cannot carry over into the next.
        ScratchDir dir(memoryBackedTemp());
        const std::filesystem::path file = dir / "settings.db";
        {
            // Frames 1 to 3 go through the default VFS and the store is closed before arming, so
            // there is a saved state to lose and none of these operations are counted.
            SqliteStore first(file, Reports().options());
            for (int f = 1; f <= kFirstSessionFrames; ++f) {
                writeFrame(first, f);
                first.commit();
            }
        }

        Reports reports;
        SqliteStore::Options options = reports.options();
        options.vfs = FaultyVfs::kName;
        int lastSaved = kFirstSessionFrames;
        bool endedUnsaved = false;
        // Armed before the store exists, so that the fault can strike its opening, a commit, the
        // backup or its closing.
        FaultyVfs::arm(GetParam().fault, n);
        {
            SqliteStore store(file, options);
            for (int f = kFirstSessionFrames + 1; f <= kLastFrame; ++f) {
                writeFrame(store, f);
                store.commit();
                // A commit that failed leaves its writes pending, and lastSaved stays where it
                // was. Each frame rewrites all three keys, so a later commit that succeeds makes
                // up for it.
                if (!store.hasUnsavedWrites()) lastSaved = f;
                if (f == 8) store.backup();
            }
            // Read while the store is still open, as it cannot be asked once it has closed.
            endedUnsaved = store.hasUnsavedWrites();
        }
        FaultyVfs::disarm();
        const bool injected = FaultyVfs::injected();

        if (std::filesystem::exists(file)) {
            RawDb raw(file);
            ASSERT_EQ(raw.scalar("PRAGMA integrity_check"), "ok");
        }
        Reports later;
        SqliteStore reopened(file, later.options());
        const int frame = reopened.getInt("frame");
        // Newer than lastSaved is allowed: only frames known to be saved must be there.
        EXPECT_GE(frame, lastSaved);
        EXPECT_EQ(reopened.getInt("echo"), frame) << "a torn frame";
        if (endedUnsaved || frame < kLastFrame) {
            EXPECT_FALSE(reports.messages.empty()) << "progress was lost without a word";
        }
        // No fault was reached, so the session makes fewer than n operations of this kind and a
        // larger n would change nothing.
        if (!injected) break;
    }
    // If the store did not use the faulty VFS at all, the sweep would end at n = 1 and prove
    // nothing; this catches that. The count recorded below is n - 1, since the last n was not
    // reached.
    EXPECT_GT(n, 5) << "the session should reach a few operations of every kind";
    RecordProperty("operations", n - 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, InjectedIoError,
                         testing::Values(Sweep{"Write", Fault::Write}, Sweep{"Sync", Fault::Sync},
                                         Sweep{"Open", Fault::Open}, Sweep{"ShmMap", Fault::ShmMap}),
                         [](const testing::TestParamInfo<Sweep>& s) { return s.param.name; });


std::vector<std::string> copyLeftovers(const ScratchDir& dir) {
    std::vector<std::string> found;
    for (const std::string& name : dir.entries())
        if (name.find(".copy") != std::string::npos) found.push_back(name);
    return found;
}

// For N = 1, 2, 3, … every operation of a backup from the N-th on fails, as on a disk that has
// gone bad: whatever part of its copy was made is removed, and the backups it would have replaced
// stay.
TEST_P(InjectedIoError, AFailedBackupLeavesNoPartOfItsCopy) {
    FaultyVfs::install();
    int n = 1;
    for (;; ++n) {
        SCOPED_TRACE("failing operation " + std::to_string(n));
        ScratchDir dir(memoryBackedTemp());
        const std::filesystem::path file = dir / "settings.db";
        Reports reports;
        SqliteStore::Options options = reports.options();
        options.vfs = FaultyVfs::kName;
        SqliteStore store(file, options);
        writeFrame(store, 1);
        store.commit();
        FaultyVfs::arm(GetParam().fault, n, true);
        const bool backedUp = store.backup();
        FaultyVfs::disarm();
        EXPECT_EQ(copyLeftovers(dir), std::vector<std::string>{});
        if (!backedUp) {
            EXPECT_TRUE(std::filesystem::exists(store.backupPath(1))) << "the open's backup went";
        }
        if (!FaultyVfs::injected()) break;
    }
    EXPECT_GT(n, 2);
}

// A write of the log index that fails once at the open is tried again: the session saves.
TEST(InjectedIoErrorAtOpen, AnUnwritableLogIndexIsTriedAgain) {
    FaultyVfs::install();
    ScratchDir dir(memoryBackedTemp());
    const std::filesystem::path file = dir / "settings.db";
    {
        SqliteStore first(file, Reports().options());
        first.setInt("frame", 1);
    }
    Reports reports;
    SqliteStore::Options options = reports.options();
    options.vfs = FaultyVfs::kName;
    FaultyVfs::arm(Fault::ShmMap, 1);
    SqliteStore store(file, options);
    FaultyVfs::disarm();
    ASSERT_TRUE(FaultyVfs::injected());
    EXPECT_FALSE(store.readOnly());
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(store.getInt("frame"), 1);
    store.setInt("frame", 2);
    store.commit();
    EXPECT_FALSE(store.hasUnsavedWrites());
}

// Syncs that fail from some point on: commits still seem to succeed (they do not sync), but the
// progress is not on the disk, so the store says it is not saving, and so does the last commit.
TEST(InjectedIoErrorAtOpen, ASyncThatKeepsFailingIsASaveThatFailed) {
    FaultyVfs::install();
    ScratchDir dir(memoryBackedTemp());
    Reports reports;
    SqliteStore::Options options = reports.options();
    options.vfs = FaultyVfs::kName;
    SqliteStore store(dir / "settings.db", options);
    FaultyVfs::arm(Fault::Sync, 1, true);
    for (int f = 1; f <= 3; ++f) {
        writeFrame(store, f);
        store.commit();
    }
    store.commitAndSync();
    EXPECT_TRUE(store.hasUnsavedWrites());
    ASSERT_FALSE(reports.events.empty());
    EXPECT_EQ(reports.events.back().kind, engine::StoreEvent::Kind::NotSaving);
    FaultyVfs::disarm();
    store.commitAndSync();
    EXPECT_FALSE(store.hasUnsavedWrites());
    EXPECT_EQ(reports.events.back().kind, engine::StoreEvent::Kind::SavingAgain);
}

}  // namespace
