/*
 * Checks what the SQLite store does with the files on disk: when writes reach the database, how
 * the log is kept bounded, how backups rotate, and what is set aside, restored or refused when a
 * file is damaged, missing, foreign or already open. Tests write through a store, then look at the
 * outcome through a separate raw connection or the bytes of the files, and compare the reports the
 * store gave. Closing a store commits its pending writes and makes a backup, so a scoped block
 * often stands for one play session, and its closing brace is a step of the test.
 */
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "engine/store/SqliteStore.h"
#include "tests/engine/store/StoreTestSupport.h"

using engine::SqliteStore;
using store_test::RawDb;
using store_test::readBytes;
using store_test::Reports;
using store_test::ScratchDir;
using store_test::writeBytes;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

// Gives each test its own folder, settings file and list of reports. Tests may point file
// somewhere else, as long as they do so before calling open.
class FileStore : public testing::Test {
protected:
    // The store is built directly in the caller's variable, with no move. A bare open() used as a
    // statement therefore opens and closes a store within that statement.
    SqliteStore open(SqliteStore::Options options) { return SqliteStore(file, std::move(options)); }
    SqliteStore open() { return open(reports.options()); }
    // Opens the file, writes a=value and closes it, which backs that state up.
    void sessionWriting(int value) {
        SqliteStore store = open();
        store.setInt("a", value);
        store.setString("s", "session " + std::to_string(value));
    }
    std::string savedValue(const fs::path& db, const std::string& key) {
        // The key is pasted into the SQL text, so pass plain keys without quotes. A key that has
        // no row reads as an empty string.
        return RawDb(db, SQLITE_OPEN_READONLY).scalar("SELECT value FROM settings WHERE key = '" + key + "'");
    }

    // Must stay declared before file, whose initial value is made from it.
    ScratchDir dir;
    fs::path file = dir / "settings.db";
    Reports reports;
};

TEST_F(FileStore, WritesReachTheFileOnlyAtCommitAllTogether) {
    SqliteStore store = open();
    // A second connection sees only what has been committed to the file, so it can tell pending
    // writes from saved ones.
    RawDb other(file);
    const std::string rows = "SELECT key, type, value FROM settings ORDER BY key";
    store.setInt("i", 1);
    store.setFloat("f", 1.5f);
    store.setString("s", "one");
    EXPECT_EQ(other.query(rows).size(), 0u);
    store.commit();
    EXPECT_EQ(other.query(rows), (std::vector<Strings>{{"f", "float", "1.5"}, {"i", "int", "1"}, {"s", "string", "one"}}));

    store.deleteAll();
    store.setInt("i", 2);
    // The wipe and the new i=2 are both still pending, so the three old rows remain visible. The
    // next commit must bring both changes at once, leaving a single row.
    EXPECT_EQ(other.query(rows).size(), 3u);
    store.commit();
    EXPECT_EQ(other.query(rows), (std::vector<Strings>{{"i", "int", "2"}}));
}

TEST_F(FileStore, AWipedFileStaysWipedDespiteItsBackups) {
    {
        SqliteStore store = open();
        store.setInt("progress", 7);
    }
    {
        SqliteStore store = open();  // the backup made here holds the progress
        store.deleteAll();
    }
    // The file found here is valid but has no rows. Restoring a backup at this point would bring
    // progress=7 back after the player had wiped it.
    SqliteStore store = open();
    EXPECT_FALSE(store.hasKey("progress")) << "an emptied store is a wipe, not a lost file";
    EXPECT_TRUE(reports.messages.empty());
}

TEST_F(FileStore, CommitWithNothingPendingWritesNothing) {
    SqliteStore store = open();
    RawDb other(file);
    // data_version changes when another connection has committed to the file.
    auto version = [&] { return other.scalar("PRAGMA data_version"); };
    const std::string atOpen = version();
    store.commit();
    // An unchanged version proves that the empty commit did not touch the file. The commit of a=1
    // further down shows that the version does move when something is written.
    EXPECT_EQ(version(), atOpen);
    store.setInt("a", 1);
    store.commit();
    const std::string afterWrite = version();
    EXPECT_NE(afterWrite, atOpen);
    store.commit();
    EXPECT_EQ(version(), afterWrite);
}

// What the file holds is rewritten only when a value really changes: same type and same content,
// floats by their bits.
TEST_F(FileStore, AWriteOfTheValueAlreadyHeldLeavesNothingToSave) {
    struct Case {
        const char* name;
        SqliteStore::Value before, after;
        bool changes;
    };
    // Zero and minus zero are equal under ==, so that case needs a comparison of the bits, while 5
    // and 5.0f are told apart by their type.
    const Case cases[] = {
        {"same int", 5, 5, false},
        {"other int", 5, 6, true},
        {"int to float", 5, 5.0f, true},
        {"same float", 1.5f, 1.5f, false},
        {"zero to minus zero", 0.0f, -0.0f, true},
        {"same text", std::string("a"), std::string("a"), false},
        {"other text", std::string("a"), std::string("b"), true},
    };
    SqliteStore store = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case first commits its own starting value, so what the case before it left under
        // "k" has no influence.
        store_test::setValue(store, "k", c.before);
        store.commit();
        store_test::setValue(store, "k", c.after);
        EXPECT_EQ(store.hasUnsavedWrites(), c.changes);
        store.commit();
        EXPECT_FALSE(store.hasUnsavedWrites());
    }
    // The last case leaves the text "b", so the row must carry both its type and its content.
    EXPECT_EQ(RawDb(file).scalar("SELECT type || ' ' || value FROM settings WHERE key = 'k'"), "string b");
}

// A frame whose commit fills the log past its threshold leaves the checkpoint to the background:
// the file alone then holds that frame, and the log is back to its cut size with no other commit.
TEST_F(FileStore, TheLogIsCheckpointedAndCutOffTheFrame) {
    SqliteStore store = open();
    // 600 KB in one commit is more than the 512 KB that the next test expects a busy log to
    // exceed, so this single frame is enough to call for a checkpoint.
    store.setString("big", std::string(600 * 1024, 'b'));
    store.commit();
    // The checkpoint runs in the background, so without this wait the size check and the copy
    // below would race with it.
    store.waitForBackgroundWork();
    EXPECT_LE(fs::file_size(file.string() + "-wal"), 64u * 1024);

    const fs::path alone = dir / "alone.db"; // the file without its log
    fs::copy_file(file, alone);
    // With no log beside the copy, the value can only be found if the checkpoint moved it into the
    // main file.
    EXPECT_EQ(savedValue(alone, "big").size(), 600u * 1024);
}

// Frames back to back, faster than any checkpoint keeps up with, each rewriting some 40 KB: the log
// still stays within its cap (640 KB and a frame), and every frame is saved.
TEST_F(FileStore, TheLogStaysBoundedUnderNonStopWrites) {
    std::uintmax_t largest = 0;
    {
        SqliteStore store = open();
        for (int frame = 1; frame <= 400; ++frame) {
            // The letter changes with every frame, so each write is a real change and is not
            // dropped as a value already held. Frame 1 writes 'b' and frame 26 writes 'a' again.
            const std::string page(4000, static_cast<char>('a' + frame % 26));
            for (int k = 0; k < 10; ++k) store.setString("k" + std::to_string(k), page);
            store.setInt("frame", frame);
            store.commit();
            // With an error code, a size query that fails does not throw but returns the largest
            // uintmax_t, so a log that cannot be measured would fail the upper bound below.
            std::error_code none;
            largest = std::max(largest, fs::file_size(file.string() + "-wal", none));
        }
        EXPECT_EQ(store.getInt("frame"), 400);
    }
    // 704 KB is the 640 KB cap plus 64 KB, which leaves room for one frame of about 40 KB and its
    // overhead.
    EXPECT_LE(largest, 704u * 1024);
    // Without this lower bound the test would also pass if the writes were too few to put the cap
    // to use.
    EXPECT_GT(largest, 512u * 1024) << "the log should have reached its threshold";
    SqliteStore reopened = open();
    EXPECT_EQ(reopened.getInt("frame"), 400);
    // The last frame is 400, and 400 % 26 is 10, so each page must be filled with 'k'.
    EXPECT_EQ(reopened.getString("k9"), std::string(4000, static_cast<char>('a' + 400 % 26)));
    EXPECT_EQ(reports.messages, Strings{});
}

TEST_F(FileStore, FailedCommitIsReportedOnceAndItsWritesSavedByALaterOne) {
    SqliteStore store = open({reports.options().report, std::chrono::milliseconds(10)});
    RawDb other(file);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, so the store's commits fail until the
    // ROLLBACK below.
    ASSERT_TRUE(other.exec("BEGIN IMMEDIATE"));
    store.setInt("a", 1);
    store.commit();
    store.deleteKey("a");
    store.setInt("b", 2);
    store.commit();
    // Two commits failed by now, yet only the first one is reported.
    ASSERT_THAT(reports.messages, ElementsAre(AllOf(HasSubstr("could not save"), HasSubstr(file.string()))));

    ASSERT_TRUE(other.exec("ROLLBACK"));
    store.commit();
    // The key "a" was set and deleted while nothing could be saved, so the later commit must write
    // the final state, b=2 alone, and not replay each failed frame.
    EXPECT_EQ(other.query("SELECT key, value FROM settings"), (std::vector<Strings>{{"b", "2"}}));
    EXPECT_THAT(reports.messages, ElementsAre(HasSubstr("could not save"), HasSubstr("saved to " + file.string() + " again")));
    EXPECT_FALSE(store.hasUnsavedWrites());
}

TEST_F(FileStore, MissingParentDirectoriesAreCreated) {
    file = dir / "a" / "b c" / "settings.db";
    // The temporary store lives until the end of the statement. Its destructor commits k=3 and
    // gives up the file, so the next line can open it again.
    open().setInt("k", 3);
    EXPECT_EQ(open().getInt("k"), 3);
    EXPECT_EQ(reports.messages, Strings{});
}

TEST_F(FileStore, UnusablePathIsReportedAndTheStoreKeepsWorkingInMemory) {
    file = dir / "a directory";
    // SQLite cannot open a folder as a database, and there are no backups here to play from, so
    // the store starts empty in memory.
    fs::create_directory(file);
    SqliteStore store = open();
    EXPECT_FALSE(store.persistent());
    ASSERT_THAT(reports.messages, ElementsAre(AllOf(HasSubstr("cannot use settings file " + file.string()),
                                                    HasSubstr("will not be saved"))));
    store.setInt("k", 4);
    store.commit();
    EXPECT_EQ(store.getInt("k"), 4);
    // The lock file is still made beside the path, even though the path itself is unusable.
    EXPECT_EQ(dir.entries(), (Strings{"a directory", "a directory.lock"})); // nothing moved aside
}

TEST_F(FileStore, BackupRotatesThreeGenerationsOfTheCommittedState) {
    SqliteStore store = open();
    for (int v = 1; v <= 3; ++v) {
        store.setInt("v", v);
        store.commit();
        ASSERT_TRUE(store.backup());
    }
    store.setInt("v", 4); // pending: a backup holds only what was committed
    // After the loop the generations hold 3, 2 and 1. This backup shifts them by one and copies
    // the committed 3 again, not the pending 4, which gives 3, 3 and 2 and drops the 1.
    ASSERT_TRUE(store.backup());

    EXPECT_EQ(savedValue(store.backupPath(1), "v"), "3");
    EXPECT_EQ(savedValue(store.backupPath(2), "v"), "3");
    EXPECT_EQ(savedValue(store.backupPath(3), "v"), "2");
    // Journal mode "delete" means that a backup is complete as one file and needs no log beside
    // it.
    EXPECT_EQ(RawDb(store.backupPath(1)).scalar("PRAGMA journal_mode"), "delete");
    // The store is still open, hence the -shm and -wal files. The exact list also shows that
    // making a backup leaves no working file behind.
    EXPECT_EQ(dir.entries(), (Strings{"settings.db", "settings.db-shm", "settings.db-wal", "settings.db.bak1",
                                      "settings.db.bak2", "settings.db.bak3", "settings.db.lock"}));
    EXPECT_EQ(reports.messages, Strings{});
}

TEST_F(FileStore, MissingFileWithBackupsIsRestoredFromThem) {
    sessionWriting(1);
    sessionWriting(2);
    // Only the main file goes. The close of the second session left a=2 in the newest backup.
    fs::remove(file);
    SqliteStore store = open();
    EXPECT_EQ(store.getInt("a"), 2);
    EXPECT_EQ(reports.messages, (Strings{"settings file " + file.string() + " is missing although backups of it exist",
                                         "restored settings from backup " + store.backupPath(1).string()}));
}

void overwrite(const fs::path& file, std::uintmax_t offset, const std::string& bytes) {
    // Opening for both reading and writing keeps the existing content. Opening for writing alone
    // would cut the file to nothing before the seek.
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(static_cast<std::streamoff>(offset));
    out << bytes;
}

void withRawDb(const fs::path& file, const std::string& sql) {
    RawDb db(file);
    // A failed ASSERT leaves only this helper and the calling test runs on, so the SQL is printed
    // to show which step failed.
    ASSERT_TRUE(db.exec(sql)) << sql;
}

// How the file is damaged after two sessions wrote a=1 and a=2, and a third changed a to 3 without
// closing (a crash); the backup made at the second session's close holds a=2.
struct Damage {
    const char* name;
    // Called with the path of the settings file while no store has it open.
    std::function<void(const fs::path&)> apply;
};

class DamagedFile : public FileStore, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedFile, IsSetAsideAndTheNewestBackupUsed) {
    sessionWriting(1);
    sessionWriting(2);
    ASSERT_EQ(reports.messages, Strings{});
    // No backup holds 3, so reading 2 later proves that the value came from the backup and not
    // from the damaged file.
    withRawDb(file, "UPDATE settings SET value = 3 WHERE key = 'a'");
    GetParam().apply(file);
    // Taken after the damage, to show that the file moved aside keeps its bytes exactly as they
    // were found.
    const std::string damagedBytes = readBytes(file);

    {
        SqliteStore store = open();
        ASSERT_EQ(reports.messages.size(), 2u) << testing::PrintToString(reports.messages);
        EXPECT_THAT(reports.messages[0], AllOf(StartsWith("settings file " + file.string() + " is damaged ("),
                                               HasSubstr("moved it to " + file.string() + ".damaged-20")));
        EXPECT_EQ(reports.messages[1], "restored settings from backup " + store.backupPath(1).string());
        EXPECT_EQ(store.getInt("a"), 2);
        EXPECT_EQ(store.getString("s"), "session 2");

        // The text "moved it to " is 12 characters long, and the rest of the message is taken as
        // the new path.
        const fs::path setAside = reports.messages[0].substr(reports.messages[0].find("moved it to ") + 12);
        EXPECT_EQ(readBytes(setAside), damagedBytes);

        store.setInt("a", 4);
        store.commit();
        // Cleared so that the last check covers only the reopening: a restored file must take new
        // saves and then open without another report.
        reports.messages.clear();
    }
    EXPECT_EQ(open().getInt("a"), 4);
    EXPECT_EQ(reports.messages, Strings{});
}

// The first five kinds break the file's bytes or its length, while the last three leave a database
// SQLite can open whose schema, version or value type is not accepted. The overwritten page is the
// last one of 4096 bytes: in a file of 12288 bytes the 64 bytes go to offset 12288 - 4096 + 8 =
// 8200.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedFile,
    testing::Values(
        Damage{"Garbage", [](const fs::path& f) { writeBytes(f, std::string(5000, '#')); }},
        Damage{"TruncatedToHalf", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
        Damage{"TruncatedToTheHeader", [](const fs::path& f) { fs::resize_file(f, 100); }},
        Damage{"TruncatedToNothing", [](const fs::path& f) { fs::resize_file(f, 0); }},
        Damage{"TablePageOverwritten",
               [](const fs::path& f) { overwrite(f, fs::file_size(f) - 4096 + 8, std::string(64, '\xff')); }},
        Damage{"ForeignSchema",
               [](const fs::path& f) { withRawDb(f, "DROP TABLE settings; CREATE TABLE other(x)"); }},
        Damage{"FutureSchemaVersion", [](const fs::path& f) { withRawDb(f, "PRAGMA user_version = 2"); }},
        Damage{"UnknownValueType",
               [](const fs::path& f) { withRawDb(f, "UPDATE settings SET type = 'blob' WHERE key = 'a'"); }}),
    [](const testing::TestParamInfo<Damage>& damage) { return damage.param.name; });

struct BackupCase {
    const char* name;
    int damagedBackups;    // the newest ones
    int restoredGeneration; // 0: none is good
    int expectedA;          // 0: the store starts empty
};

class NewestGoodBackup : public FileStore, public testing::WithParamInterface<BackupCase> {};

TEST_P(NewestGoodBackup, IsTheOneRestored) {
    // Main file a=3; backup 1 holds a=3, backup 2 a=2, backup 3 a=1, each made by a session's close.
    for (int v = 1; v <= 3; ++v)
        sessionWriting(v);
    const BackupCase& c = GetParam();
    writeBytes(file, "not a database");
    for (int generation = 1; generation <= c.damagedBackups; ++generation)
        writeBytes(file.string() + ".bak" + std::to_string(generation), "damaged backup");

    SqliteStore store = open();
    EXPECT_EQ(store.getInt("a"), c.expectedA);
    // An expected 0 could also be the default of getInt, so the list of keys tells an empty store
    // from a restored one.
    EXPECT_EQ(store.keys().empty(), c.expectedA == 0);
    // The main file's report, one for each damaged backup, then what the store starts from.
    ASSERT_EQ(reports.messages.size(), 2u + c.damagedBackups) << testing::PrintToString(reports.messages);
    // Message 0 is about the main file, so the message index equals the backup's generation. In
    // the case "Third" messages 1 and 2 name the damaged backups and message 3 the restore.
    for (int generation = 1; generation <= c.damagedBackups; ++generation)
        EXPECT_THAT(reports.messages[generation],
                    AllOf(StartsWith("settings file " + store.backupPath(generation).string() + " is damaged"),
                          HasSubstr("moved it to")));
    EXPECT_EQ(reports.messages.back(),
              c.restoredGeneration ? "restored settings from backup " + store.backupPath(c.restoredGeneration).string()
                                   : "found no good backup of " + file.string() + "; starting with empty settings");
}

// With n damaged backups the restore falls to generation n + 1, whose value is 3 - n. With three
// damaged there is nothing left to restore.
INSTANTIATE_TEST_SUITE_P(Cases, NewestGoodBackup,
                         testing::Values(BackupCase{"First", 0, 1, 3}, BackupCase{"Second", 1, 2, 2},
                                         BackupCase{"Third", 2, 3, 1}, BackupCase{"None", 3, 0, 0}),
                         [](const testing::TestParamInfo<BackupCase>& backup) { return backup.param.name; });

} // namespace

namespace {

TEST_F(FileStore, ASecondStoreOnTheFileIsRefusedWhileTheFirstLives) {
    {
        SqliteStore first = open();
        first.setInt("medals", 5);
        // The inner catch looks at the exception's contents and rethrows it, so that EXPECT_THROW
        // can still confirm its type.
        EXPECT_THROW(
            {
                try {
                    open();
                } catch (const engine::StoreInUse& e) {
                    EXPECT_EQ(e.file, file);
                    EXPECT_THAT(e.what(), HasSubstr("already running with the settings file " + file.string()));
                    throw;
                }
            },
            engine::StoreInUse);
    }
    // The first store has closed, so the file is free again, and the refused attempt has harmed
    // neither its value nor its reports.
    EXPECT_EQ(open().getInt("medals"), 5);
    EXPECT_EQ(reports.messages, Strings{});
}

TEST_F(FileStore, AStaleLogBesideAMissingFileIsSetAsideBeforeTheRestore) {
    sessionWriting(1);
    std::string staleLog;
    {
        RawDb crashing(file); // commits a=99 to the log and dies before a checkpoint
        ASSERT_TRUE(crashing.exec("UPDATE settings SET value = 99 WHERE key = 'a'"));
        // Read while the connection is still open, because SQLite can remove the log when the last
        // connection to a file closes.
        staleLog = readBytes(file.string() + "-wal");
    }
    ASSERT_FALSE(staleLog.empty());
    fs::remove(file);
    // Puts the log back with no database beside it. Replayed onto the restored backup, it could
    // turn a=1 into 99.
    writeBytes(file.string() + "-wal", staleLog);

    SqliteStore store = open();
    EXPECT_EQ(store.getInt("a"), 1) << "the backup as it was, with no log replayed onto it";
    EXPECT_EQ(reports.messages.back(), "restored settings from backup " + store.backupPath(1).string());
    std::vector<fs::path> setAside;
    // The full name of the file set aside is not known beforehand, so the folder is searched by
    // prefix. Exactly one match is expected.
    for (const auto& entry : fs::directory_iterator(dir.path()))
        if (entry.path().filename().string().starts_with("settings.db-wal.stale-")) setAside.push_back(entry.path());
    ASSERT_EQ(setAside.size(), 1u) << testing::PrintToString(dir.entries());
    EXPECT_EQ(readBytes(setAside[0]), staleLog);
}

TEST_F(FileStore, BackupsRotateDuringPlayAndAtClose) {
    auto clock = std::chrono::steady_clock::now();
    SqliteStore::Options options = reports.options();
    // The lambda refers to the local variable, so adding to it moves the store's time with no real
    // waiting. The variable is declared outside the session's block and so outlives the store.
    options.clock = [&clock] { return clock; };
    options.backupInterval = std::chrono::seconds(180);
    {
        SqliteStore store = open(options);
        store.setInt("a", 1);
        store.commit();
        EXPECT_EQ(savedValue(store.backupPath(1), "a"), "") << "made at the open";
        clock += std::chrono::seconds(179);
        store.setInt("a", 2);
        store.commit();
        EXPECT_EQ(savedValue(store.backupPath(1), "a"), "");
        // 179 + 1 seconds reaches the interval of 180, so the next commit is the first one to
        // start a backup during play. The commit at 179 seconds must not.
        clock += std::chrono::seconds(1);
        store.setInt("a", 3);
        store.commit();
        store.waitForBackgroundWork(); // the backup runs off the frame
        EXPECT_EQ(savedValue(store.backupPath(1), "a"), "3");
        // Left uncommitted on purpose: the close has to commit it and back it up, which moves a=3
        // to the second generation.
        store.setInt("a", 4);
    }
    EXPECT_EQ(savedValue(file.string() + ".bak1", "a"), "4");
    EXPECT_EQ(savedValue(file.string() + ".bak2", "a"), "3");
    EXPECT_EQ(reports.messages, Strings{});
}

}  // namespace

namespace {

using engine::StoreEvent;
using store_test::KilledSession;

// Keeps the order of the reports, so a test can compare a whole sequence of events without relying
// on the wording of the messages.
std::vector<StoreEvent::Kind> kindsOf(const Reports& reports) {
    std::vector<StoreEvent::Kind> kinds;
    for (const StoreEvent& e : reports.events) kinds.push_back(e.kind);
    return kinds;
}

// Another name of the store's file, made while a first store has it open.
struct OtherName {
    const char* name;
    // Creates the second name on disk if it needs one and returns the path that the second store
    // is to open.
    std::function<fs::path(const fs::path& file, const fs::path& dir)> make;
};

class AnotherNameOfTheFile : public FileStore, public testing::WithParamInterface<OtherName> {};

TEST_P(AnotherNameOfTheFile, IsTheSameGameAndRefused) {
    SqliteStore first = open();
    first.setInt("medals", 5);
    first.commit();
    const fs::path other = GetParam().make(file, dir.path());
    try {
        SqliteStore second(other, reports.options());
        ADD_FAILURE() << "a second store opened " << other << " beside " << file;
    } catch (const engine::StoreInUse& e) {
        // Compares the files themselves and not the spelling of their paths, so the exception may
        // carry either name.
        EXPECT_TRUE(fs::equivalent(e.file, file)) << e.file;
    }
    EXPECT_EQ(first.getInt("medals"), 5);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AnotherNameOfTheFile,
    testing::Values(OtherName{"SymbolicLink",
                              [](const fs::path& file, const fs::path& dir) {
                                  fs::create_symlink(file, dir / "link.db");
                                  return dir / "link.db";
                              }},
                    OtherName{"HardLink",
                              [](const fs::path& file, const fs::path& dir) {
                                  // A hard link does not lead back to the first path when it is
                                  // resolved. The two names have only the file itself in common,
                                  // so comparing resolved paths would not detect it.
                                  fs::create_hard_link(file, dir / "hard.db");
                                  return dir / "hard.db";
                              }},
                    OtherName{"LinkedFolder",
                              [](const fs::path& file, const fs::path& dir) {
                                  // The link points to the folder that contains it, so the file
                                  // name stays the same and only the folder part of the path
                                  // differs.
                                  fs::create_directory_symlink(dir, dir / "alias");
                                  return dir / "alias" / file.filename();
                              }},
                    OtherName{"DotDot",
                              [](const fs::path& file, const fs::path& dir) {
                                  // The folder has to exist, because the system walks through
                                  // "sub" before it goes back up with "..".
                                  fs::create_directory(dir / "sub");
                                  return dir / "sub" / ".." / file.filename();
                              }}),
    [](const testing::TestParamInfo<OtherName>& c) { return c.param.name; });

// A log of another store's file, of the same schema, committing medals = 78 and a key of its own.
std::string foreignLog() {
    // The first store closes with a=77 and foreign=1 in its file, then the raw connection changes
    // a to 78 through the log. SQLite logs whole pages, so a replay over another file could bring
    // in the row "foreign" as well as the changed value.
    ScratchDir other;
    const fs::path file = other / "settings.db";
    {
        SqliteStore store(file, Reports().options());
        store.setInt("a", 77);
        store.setInt("foreign", 1);
    }
    RawDb writer(file);
    writer.exec("UPDATE settings SET value = 78 WHERE key = 'a'");
    // The bytes are read before the connection and the folder are destroyed at the return, so the
    // caller gets a copy that depends on neither.
    return readBytes(file.string() + "-wal");
}

// The store's own log, left by a kill, is replayed; a log of another file, put in its place or
// beside a file closed cleanly, is set aside and not replayed.
TEST_F(FileStore, OnlyTheFilesOwnLogIsReplayed) {
    const std::string foreign = foreignLog();
    ASSERT_FALSE(foreign.empty());
    struct Case {
        const char* name;
        bool killed;
        bool foreignLog;
        int expectedA;
    };
    // Session 1 saves a=1 in the file, and a=2 follows in a second session. After a kill, 2 is
    // only in the log, so replacing that log leaves 1. After a clean close, 2 is in the file
    // itself and the foreign log must not change it.
    const Case cases[] = {
        {"own log after a kill", true, false, 2},
        {"foreign log after a kill", true, true, 1},
        {"foreign log after a clean close", false, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, so backups and logs of the case before cannot influence
        // it.
        ScratchDir here;
        file = here / "settings.db";
        sessionWriting(1);
        // Declared outside the block because it is made while the store is open but applied by
        // leave() after the close, which would otherwise save a=2 like any normal exit.
        std::optional<KilledSession> killed;
        {
            SqliteStore store = open();
            store.setInt("a", 2);
            store.commit();
            // Lets background work finish first, so that the files are not changing while the
            // state of the kill is taken.
            store.waitForBackgroundWork();
            if (c.killed) killed.emplace(file);
        }
        if (killed) killed->leave();
        if (c.foreignLog) writeBytes(file.string() + "-wal", foreign);
        // The sessions above share these reports, so they are emptied to count only what the last
        // open says.
        reports = {};

        SqliteStore store = open();
        EXPECT_EQ(store.getInt("a"), c.expectedA);
        EXPECT_FALSE(store.hasKey("foreign"));
        if (!c.foreignLog) {
            EXPECT_EQ(reports.messages, Strings{});
            continue;
        }
        ASSERT_EQ(reports.messages.size(), 1u) << testing::PrintToString(reports.messages);
        EXPECT_THAT(reports.messages[0], AllOf(HasSubstr(file.string() + "-wal"), HasSubstr("another")));
        const auto entries = here.entries();
        const auto setAside = std::ranges::find_if(
            entries, [](const std::string& name) { return name.starts_with("settings.db-wal.stale-"); });
        ASSERT_NE(setAside, entries.end()) << testing::PrintToString(entries);
        EXPECT_EQ(readBytes(here / *setAside), foreign);
    }
}

TEST_F(FileStore, AFolderInPlaceOfTheFileIsPlayedFromTheNewestBackupWithoutSaving) {
    sessionWriting(1);
    sessionWriting(2);
    fs::remove(file);
    // Unlike the test of an unusable path without backups, this one has two earlier sessions to
    // fall back on, so the store starts with a=2 and not empty.
    fs::create_directory(file);
    SqliteStore store = open();
    EXPECT_EQ(store.getInt("a"), 2);
    EXPECT_FALSE(store.persistent());
    ASSERT_EQ(kindsOf(reports), std::vector{StoreEvent::Kind::FromBackup}) << testing::PrintToString(reports.messages);
    EXPECT_EQ(reports.events[0].file, store.backupPath(1));
    EXPECT_THAT(reports.messages[0], AllOf(HasSubstr("cannot use settings file " + file.string()),
                                           HasSubstr("backup " + store.backupPath(1).string())));
    store.setInt("a", 3);
    store.commit();
    // The write is held in memory and counts as unsaved. Neither the folder in the way nor the
    // backup, the only good copy left, may be changed by it.
    EXPECT_TRUE(store.hasUnsavedWrites());
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_EQ(savedValue(store.backupPath(1), "a"), "2");
}

// One failed backup goes to the log; the next failure in a row is the player's to hear, and so is
// the backup that succeeds after them.
TEST_F(FileStore, BackupsThatKeepFailingAreReportedAndSoIsTheirRecovery) {
    SqliteStore store = open();
    store.setInt("a", 1);
    store.commit();
    const fs::path copy = file.string() + ".copy";
    // A folder at this name makes each backup fail. The folder inside it matters, because a plain
    // remove cannot delete a folder that is not empty.
    fs::create_directories(copy / "in the way");
    using Kind = StoreEvent::Kind;
    EXPECT_FALSE(store.backup());
    EXPECT_EQ(kindsOf(reports), std::vector{Kind::Warning});
    EXPECT_FALSE(store.backup());
    EXPECT_FALSE(store.backup());
    // The third failure is an ordinary warning again, so the player hears of a run of failures
    // once and not at every attempt.
    EXPECT_EQ(kindsOf(reports), (std::vector{Kind::Warning, Kind::NotBackingUp, Kind::Warning}));
    EXPECT_EQ(reports.events[1].file, file);
    fs::remove_all(copy);
    EXPECT_TRUE(store.backup());
    EXPECT_EQ(kindsOf(reports), (std::vector{Kind::Warning, Kind::NotBackingUp, Kind::Warning, Kind::BackingUpAgain}));
    EXPECT_TRUE(store.backup());
    // The second success in a row adds no event: the recovery is announced once, and the count
    // stays at the four events listed above.
    EXPECT_EQ(reports.events.size(), 4u);
}

}  // namespace
