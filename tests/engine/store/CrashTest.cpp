#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "engine/store/SqliteStore.h"
#include "tests/engine/store/StoreTestSupport.h"

using engine::SettingsStore;
using engine::SqliteStore;
using store_test::RawDb;
using store_test::Reports;
using store_test::ScratchDir;
using Strings = std::vector<std::string>;

namespace {

// Everything the store holds once frame f has been committed. Each frame rewrites every key, so
// any mix of two frames shows as keys that disagree.
SettingsStore::Values frameState(int f) {
    SettingsStore::Values state{
        {"frame", f},
        {"half", static_cast<float>(f) * 0.5f},
        {"text", "frame " + std::to_string(f)},
        {"bulk", std::string(1500, static_cast<char>('a' + f % 26)) + std::to_string(f)}, // spans WAL pages
    };
    for (int i = 0; i < 8; ++i)
        state.emplace("k" + std::to_string(i), f * 10 + i);
    if (f % 3 != 0)
        state.emplace("sometimes", std::to_string(f));
    return state;
}

void writeFrame(SettingsStore& store, int f) {
    const SettingsStore::Values state = frameState(f);
    if (f % 10 == 0)
        store.deleteAll();
    for (const std::string& key : store.keys())
        if (!state.count(key))
            store.deleteKey(key);
    for (const auto& [key, value] : state)
        store_test::setValue(store, key, value);
}

// Runs frames from where the file left off, telling the parent each frame number once it is
// committed, until it is killed.
[[noreturn]] void writeFramesForever(const std::filesystem::path& file, int committedFrames) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    SqliteStore store(file);
    for (int f = store.getInt("frame") + 1;; ++f) {
        writeFrame(store, f);
        store.commit();
        if (write(committedFrames, &f, sizeof f) != sizeof f)
            _exit(1);
        if (f % 25 == 0)
            store.backup();
    }
}

// Frame numbers the child reported before it died; the highest is its last committed frame.
int lastReportedFrame(int fd, int before) {
    int f = 0, last = before;
    while (read(fd, &f, sizeof f) == sizeof f)
        last = f;
    return last;
}

// Keys that do not hold what frame f left (frame 0: nothing written yet).
Strings keysDisagreeing(const SettingsStore& store, int f) {
    const SettingsStore::Values expected = f == 0 ? SettingsStore::Values{} : frameState(f);
    Strings wrong;
    for (const std::string& key : store.keys())
        if (!expected.count(key) || *store.find(key) != expected.at(key))
            wrong.push_back(key);
    for (const auto& entry : expected)
        if (!store.hasKey(entry.first))
            wrong.push_back(entry.first + " (missing)");
    return wrong;
}

TEST(StoreCrash, KilledWriterAlwaysLeavesOneWholeRecentFrame) {
    ScratchDir dir;
    const std::filesystem::path file = dir / "settings.db";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> lifetimeMicros(500, 25000);

    int lastFrame = 0; // what the file held after the previous kill
    constexpr int kKills = 60;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writeFramesForever(file, fds[1]);
        }
        close(fds[1]);
        // Every other kill waits for the child's first commit, so that a loaded machine still sees
        // the file grow; the others may land anywhere, the open and its backup included.
        int first = 0;
        if (kill % 2 == 1) {
            ASSERT_EQ(read(fds[0], &first, sizeof first), static_cast<ssize_t>(sizeof first));
        }
        usleep(static_cast<useconds_t>(lifetimeMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended by itself, status " << status;
        const int reported = lastReportedFrame(fds[0], std::max(lastFrame, first));
        close(fds[0]);

        if (std::filesystem::exists(file)) {
            RawDb raw(file);
            ASSERT_EQ(raw.scalar("PRAGMA integrity_check"), "ok");
        }
        Reports reports;
        SqliteStore store(file, reports.options());
        ASSERT_TRUE(reports.messages.empty()) << testing::PrintToString(reports.messages);
        const int f = store.getInt("frame");
        // Committed frames survive; at most the frame whose report the kill cut off is newer.
        ASSERT_GE(f, reported);
        ASSERT_LE(f, reported + 1);
        ASSERT_GE(f, lastFrame);
        ASSERT_EQ(keysDisagreeing(store, f), Strings{}) << "with frame " << f;
        lastFrame = f;
    }
    EXPECT_GE(lastFrame, kKills / 2); // the writer really got to write between kills
}

} // namespace
