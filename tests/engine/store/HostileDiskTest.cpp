#include <sys/mount.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "engine/store/SqliteStore.h"
#include "tests/engine/store/StoreTestSupport.h"

using engine::SqliteStore;
using engine::StoreEvent;
using store_test::KilledSession;
using store_test::RawDb;
using store_test::Reports;
using store_test::ScratchDir;
using testing::AllOf;
using testing::HasSubstr;
using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t kKiB = 1024;

// A small tmpfs on a scratch folder, so that a test can fill it or make it read-only. Needs the
// right to mount (root in CI); without it the test is skipped.
class SmallDisk {
public:
    explicit SmallDisk(std::uintmax_t bytes) {
        const std::string size = "size=" + std::to_string(bytes);
        mounted_ = mount("tmpfs", dir_.path().c_str(), "tmpfs", 0, size.c_str()) == 0;
        if (!mounted_) why_ = std::strerror(errno);
    }
    ~SmallDisk() {
        if (mounted_) umount2(dir_.path().c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }
    fs::path operator/(const std::string& name) const { return dir_ / name; }

    bool makeReadOnly() {
        return mount("tmpfs", dir_.path().c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    std::uintmax_t freeBytes() const {
        struct statvfs s {};
        statvfs(dir_.path().c_str(), &s);
        return static_cast<std::uintmax_t>(s.f_bavail) * s.f_frsize;
    }
    // Takes all free space but `leave` bytes with a filler file (rounded to pages).
    void fillLeaving(std::uintmax_t leave) {
        const fs::path filler = dir_ / "filler";
        {
            std::ofstream out(filler, std::ios::binary | std::ios::app);
            const std::string block(4 * kKiB, 'x');
            while (freeBytes() > 0 && out.write(block.data(), static_cast<std::streamsize>(block.size())))
                out.flush();
        }
        const std::uintmax_t size = fs::file_size(filler);
        fs::resize_file(filler, size > leave ? size - leave : 0);
    }
    void removeFiller() { fs::remove(dir_ / "filler"); }

private:
    ScratchDir dir_;
    bool mounted_ = false;
    std::string why_;
};

#define SKIP_UNLESS_MOUNTED(disk) \
    if (!(disk).mounted()) GTEST_SKIP() << "cannot mount a small file system here: " << (disk).why()

bool saysDiskFull(const Reports& reports) {
    for (const StoreEvent& e : reports.events)
        if (e.kind == StoreEvent::Kind::NotSaving && e.cause == StoreEvent::Cause::DiskFull &&
            e.message.find("disk full") != std::string::npos)
            return true;
    return false;
}

// A progress a first session left, some 8 KB of settings like the game's.
void writeProgress(const fs::path& file) {
    SqliteStore store(file, Reports().options());
    for (int i = 0; i < 60; ++i) store.setString("__key" + std::to_string(i), std::string(80, 'p'));
    store.setInt("taps", 0);
}

bool saysSavingAgain(const Reports& reports) {
    for (const StoreEvent& e : reports.events)
        if (e.kind == StoreEvent::Kind::SavingAgain) return true;
    return false;
}

struct FullDisk {
    const char* name;
    int fillAtTap;  // 0: never; else the disk fills up at this tap, as the state grows past the log's room
    int freeAtTap;  // 0: never; else the filler goes at this tap
};

class NearlyFullDisk : public testing::TestWithParam<FullDisk> {};

// A session of taps with 64 KB free beyond the file, each frame committed: whatever a commit
// saved is in the file after it, and a commit that could not save says why.
TEST_P(NearlyFullDisk, LosesNoCommittedFrameAndSaysWhenItCannotSave) {
    const FullDisk& c = GetParam();
    SmallDisk disk(1024 * kKiB);
    SKIP_UNLESS_MOUNTED(disk);
    const fs::path file = disk / "settings.db";
    writeProgress(file);
    disk.fillLeaving(64 * kKiB);

    Reports reports;
    int lastSaved = 0, failed = 0;
    constexpr int kTaps = 3000;
    {
        SqliteStore store(file, reports.options());
        for (int tap = 1; tap <= kTaps; ++tap) {
            if (tap == c.fillAtTap) {
                disk.fillLeaving(0);
                store.setString("journal", std::string(200 * kKiB, 'j'));
            }
            if (tap == c.freeAtTap) disk.removeFiller();
            store.setInt("taps", tap);
            store.setString("medals", std::to_string(tap * 7));
            store.commit();
            if (store.hasUnsavedWrites()) ++failed;
            else lastSaved = tap;
        }
    }
    disk.removeFiller();
    EXPECT_EQ(RawDb(file).scalar("PRAGMA integrity_check"), "ok");
    Reports later;
    SqliteStore reopened(file, later.options());
    EXPECT_GE(reopened.getInt("taps"), lastSaved);
    EXPECT_EQ(reopened.getString("medals"), std::to_string(reopened.getInt("taps") * 7));
    EXPECT_EQ(reopened.getString("__key59"), std::string(80, 'p'));

    const int expectedFailures = !c.fillAtTap ? 0 : (c.freeAtTap ? c.freeAtTap : kTaps + 1) - c.fillAtTap;
    EXPECT_EQ(failed, expectedFailures);
    EXPECT_EQ(saysDiskFull(reports), failed > 0) << testing::PrintToString(reports.messages);
    EXPECT_EQ(saysSavingAgain(reports), c.freeAtTap > 0);
    EXPECT_EQ(lastSaved, c.fillAtTap && !c.freeAtTap ? c.fillAtTap - 1 : kTaps);
}

INSTANTIATE_TEST_SUITE_P(Cases, NearlyFullDisk,
                         testing::Values(FullDisk{"RoomForTheLogOnly", 0, 0}, FullDisk{"FullForAWhile", 1000, 1500},
                                         FullDisk{"FullToTheEnd", 2000, 0}),
                         [](const testing::TestParamInfo<FullDisk>& c) { return c.param.name; });

// Where the file can be read but not written, the progress is loaded and the player told why it
// is not being saved.
struct Unwritable {
    const char* name;
    bool (*make)(SmallDisk& disk);
    StoreEvent::Cause cause;
    const char* said;
};

class UnwritableFolder : public testing::TestWithParam<Unwritable> {};

TEST_P(UnwritableFolder, OpensReadOnlyWithTheStoredProgress) {
    SmallDisk disk(1024 * kKiB);
    SKIP_UNLESS_MOUNTED(disk);
    const fs::path file = disk / "settings.db";
    writeProgress(file);
    {
        SqliteStore store(file, Reports().options());
        store.setInt("taps", 1234);
    }
    ASSERT_TRUE(GetParam().make(disk)) << std::strerror(errno);

    Reports reports;
    SqliteStore store(file, reports.options());
    EXPECT_TRUE(store.readOnly());
    EXPECT_EQ(store.getInt("taps"), 1234);
    EXPECT_EQ(store.getString("__key0"), std::string(80, 'p'));
    ASSERT_EQ(reports.events.size(), 1u) << testing::PrintToString(reports.messages);
    EXPECT_EQ(reports.events[0].kind, StoreEvent::Kind::NotSaving);
    EXPECT_EQ(reports.events[0].cause, GetParam().cause);
    EXPECT_THAT(reports.messages[0], HasSubstr(GetParam().said));
    EXPECT_THAT(reports.messages[0], HasSubstr(file.string()));

    store.setInt("taps", 1235); // plays on in memory, and knows it has not saved
    store.commit();
    EXPECT_EQ(store.getInt("taps"), 1235);
    EXPECT_TRUE(store.hasUnsavedWrites());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnwritableFolder,
    testing::Values(Unwritable{"ReadOnlyMount", [](SmallDisk& d) { return d.makeReadOnly(); },
                               StoreEvent::Cause::ReadOnly, "progress is not being saved"},
                    Unwritable{"NoRoomForTheLogIndex",
                               [](SmallDisk& d) {
                                   d.fillLeaving(0);
                                   return true;
                               },
                               StoreEvent::Cause::DiskFull, "disk full"}),
    [](const testing::TestParamInfo<Unwritable>& c) { return c.param.name; });

// A game killed with progress in its log, and the folder read-only since: the progress shown is
// what the game committed, log and all, although no log index can be made there.
TEST(ReadOnlyFolder, ShowsWhatTheLogOfAKilledGameHolds) {
    SmallDisk disk(1024 * kKiB);
    SKIP_UNLESS_MOUNTED(disk);
    const fs::path file = disk / "settings.db";
    writeProgress(file);
    std::optional<KilledSession> killed;
    {
        SqliteStore store(file, Reports().options());
        store.setInt("taps", 1234);
        store.commit();
        store.waitForBackgroundWork();
        killed.emplace(file);
    }
    killed->leave();
    ASSERT_FALSE(killed->log().empty());
    ASSERT_TRUE(disk.makeReadOnly()) << std::strerror(errno);

    Reports reports;
    SqliteStore store(file, reports.options());
    EXPECT_TRUE(store.readOnly());
    EXPECT_EQ(store.getInt("taps"), 1234);
    EXPECT_EQ(store.getString("__key59"), std::string(80, 'p'));
    EXPECT_EQ(fs::exists(file.string() + "-shm"), false);
}

// A damaged file on a full disk, with good backups beside it: the game plays from the newest of
// them without saving and says that there is no room to restore it; once there is, it restores.
TEST(FullDiskWithADamagedFile, PlaysFromTheNewestGoodBackupAndSaysWhy) {
    SmallDisk disk(1024 * kKiB);
    SKIP_UNLESS_MOUNTED(disk);
    const fs::path file = disk / "settings.db";
    writeProgress(file);
    for (int taps = 1; taps <= 3; ++taps) {
        SqliteStore store(file, Reports().options());
        store.setInt("taps", taps);
    }
    store_test::writeBytes(file, std::string(8 * kKiB, '#'));
    disk.fillLeaving(0);

    Reports reports;
    {
        SqliteStore store(file, reports.options());
        EXPECT_EQ(store.getInt("taps"), 3);
        EXPECT_EQ(store.getString("__key59"), std::string(80, 'p'));
        EXPECT_FALSE(store.persistent());
        ASSERT_EQ(reports.events.size(), 2u) << testing::PrintToString(reports.messages);
        EXPECT_EQ(reports.events[0].kind, StoreEvent::Kind::SetAside);
        EXPECT_EQ(reports.events[1].kind, StoreEvent::Kind::FromBackup);
        EXPECT_EQ(reports.events[1].cause, StoreEvent::Cause::DiskFull);
        EXPECT_EQ(reports.events[1].file, store.backupPath(1));
        EXPECT_THAT(reports.messages[1], AllOf(HasSubstr("is good"), HasSubstr("no room")));
        store.setInt("taps", 4);
    }
    disk.removeFiller();
    Reports later;
    SqliteStore store(file, later.options());
    EXPECT_EQ(store.getInt("taps"), 3);
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(later.events.back().kind, StoreEvent::Kind::Restored);
}

}  // namespace
