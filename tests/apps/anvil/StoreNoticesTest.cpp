/*
 * Checks how store events become the notices a player sees, and how a game behaves when its store
 * is already in use or cannot be opened. The notice tests feed events straight into a list and
 * read back its texts, its order, and what a recovery or a tap removes. The game tests run
 * headless games on real files in a fresh temporary folder. Their inner blocks matter: a store or
 * game must be closed before the next step reopens, replaces or deletes its file.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>

#include "apps/anvil/Game.h"
#include "apps/anvil/StoreNotices.h"
#include "engine/store/SqliteStore.h"

using engine::StoreEvent;
using Kind = StoreEvent::Kind;
using Cause = StoreEvent::Cause;

namespace {

TEST(StoreNotices, EachPlayerFacingEventIsANoticeInKoreanWithItsFile) {
    struct Case {
        Kind kind;
        Cause cause;
        const char* title;  // empty: no notice
        const char* detail;
    };
    // The title is compared whole but the detail only as a substring, so the words around it are
    // free to change. A kind listed with several causes keeps its title while the detail changes
    // with the cause.
    const std::vector<Case> cases = {
        {Kind::SetAside, Cause::Other, "저장 파일이 손상되었습니다", "옆으로 옮겨"},
        {Kind::Restored, Cause::Other, "백업에서 진행 상황을 되살렸습니다", "백업 파일"},
        {Kind::StartedEmpty, Cause::Other, "쓸 수 있는 백업이 없습니다", "새로 시작"},
        {Kind::FromBackup, Cause::DiskFull, "백업에서 불러왔지만 저장되지 않습니다",
         "백업은 온전하지만 디스크가 가득 차서"},
        {Kind::FromBackup, Cause::Other, "백업에서 불러왔지만 저장되지 않습니다", "저장 파일을 열 수 없어"},
        {Kind::NotBackingUp, Cause::DiskFull, "백업이 만들어지지 않고 있습니다", "진행 상황은 저장되고"},
        {Kind::NotSaving, Cause::DiskFull, "저장되지 않고 있습니다", "디스크가 가득 차서"},
        {Kind::NotSaving, Cause::ReadOnly, "저장되지 않고 있습니다", "읽기 전용"},
        {Kind::NotSaving, Cause::Other, "저장되지 않고 있습니다", "파일을 쓸 수 없어"},
        {Kind::Warning, Cause::Other, "", ""},
    };
    for (const Case& c : cases) {
        // A fresh list for each case, because the size check below expects this event's notice
        // alone.
        anvil::StoreNotices notices;
        notices.add({c.kind, "/saves/settings.db", "english", c.cause});
        // True only for the Warning row, whose title starts with the terminating zero; that event
        // must leave the list empty.
        if (!*c.title) {
            EXPECT_TRUE(notices.shown().empty());
            continue;
        }
        ASSERT_EQ(notices.shown().size(), 1u);
        EXPECT_EQ(notices.shown()[0].title, c.title);
        EXPECT_NE(notices.shown()[0].detail.find(c.detail), std::string::npos) << notices.shown()[0].detail;
        EXPECT_EQ(notices.shown()[0].path, "/saves/settings.db");
    }
}

TEST(StoreNotices, SavingOrBackingUpAgainTakesBackOnlyThatFilesNoticeOfItsFailure) {
    anvil::StoreNotices notices;
    notices.add({Kind::SetAside, "/a.db", "", Cause::Other});
    notices.add({Kind::NotSaving, "/a.db", "", Cause::DiskFull});
    notices.add({Kind::NotBackingUp, "/a.db", "", Cause::DiskFull});
    notices.add({Kind::NotSaving, "/b.db", "", Cause::DiskFull});
    // Four notices are up. Only the NotSaving of /a.db goes; its other two and the NotSaving of
    // /b.db stay, in the order they were added.
    notices.add({Kind::SavingAgain, "/a.db", "", Cause::Other});
    ASSERT_EQ(notices.shown().size(), 3u);
    EXPECT_EQ(notices.shown()[0].title, "저장 파일이 손상되었습니다");
    EXPECT_EQ(notices.shown()[1].title, "백업이 만들어지지 않고 있습니다");
    EXPECT_EQ(notices.shown()[2].path, "/b.db");
    notices.add({Kind::BackingUpAgain, "/a.db", "", Cause::Other});
    ASSERT_EQ(notices.shown().size(), 2u);
    EXPECT_EQ(notices.shown()[1].path, "/b.db");
}

TEST(StoreNotices, ATapOnTheNoticeDismissesItAndOnlyThere) {
    anvil::StoreNotices notices;
    notices.add({Kind::Restored, "/a.db.bak1", "", Cause::Other});
    notices.add({Kind::NotSaving, "/a.db", "", Cause::ReadOnly});
    const engine::Viewport view = engine::Viewport::fit({720, 1280});
    EXPECT_FALSE(notices.tap({360, 100}, view)) << "the top of the screen is the game's";
    EXPECT_EQ(notices.shown().size(), 2u);
    // With two notices up, one tap removes only the one added first, so Restored goes and
    // NotSaving waits for the next tap.
    EXPECT_TRUE(notices.tap({360, 1000}, view));
    ASSERT_EQ(notices.shown().size(), 1u);
    EXPECT_EQ(notices.shown()[0].path, "/a.db");
    EXPECT_TRUE(notices.tap({360, 1000}, view));
    EXPECT_FALSE(notices.tap({360, 1000}, view)) << "no notice left to take the tap";
}

TEST(GameStore, ASecondGameOnOneStoreIsRefused) {
    std::string folder = testing::TempDir() + "anvil-lock-XXXXXX";
    // mkdtemp replaces the X's in place, so it needs the string's own buffer, and folder holds the
    // real name afterwards.
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    anvil::Options options;
    options.headless = true;
    options.storePath = folder + "/settings.db";
    {
        // Holds the store until the block ends; the same options must work again below once this
        // game is gone.
        anvil::Game first(options);
        EXPECT_THROW(anvil::Game second(options), engine::StoreInUse);
    }
    EXPECT_NO_THROW(anvil::Game again(options));
    std::filesystem::remove_all(folder);
}

TEST(GameStore, AFolderInPlaceOfTheStoreIsPlayedFromItsBackupAndItsLastSaveFails) {
    std::string folder = testing::TempDir() + "anvil-folder-XXXXXX";
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const std::filesystem::path file = folder + "/settings.db";
    {
        engine::SqliteStore store(file);
        store.setInt("__userSwordLv", 7);
    }  // the close backs it up
    std::filesystem::remove(file);
    // A directory under the file's name leaves a path that exists but cannot be opened as a
    // database, so the value 7 can only come from the backup.
    std::filesystem::create_directory(file);
    anvil::Options options;
    options.headless = true;
    options.storePath = file.string();
    {
        anvil::Game game(options);
        ASSERT_EQ(game.storeNotices().shown().size(), 1u);
        EXPECT_EQ(game.storeNotices().shown()[0].title, "백업에서 불러왔지만 저장되지 않습니다");
        EXPECT_EQ(game.storeNotices().shown()[0].path, file.string() + ".bak1");
        EXPECT_EQ(game.runtime().store().getInt("__userSwordLv"), 7);
        // Gives the final save a change to write, which must be reported as failed while the
        // folder is in the way.
        game.runtime().store().setInt("__userSwordLv", 8);
        EXPECT_FALSE(game.finalSave());
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
