/*
 * Checks page switching, the camera slide between forge and raid, the shakes, and the page state
 * offered to tools. A switch to or from the raid page sets CAMMOVING, further requests are ignored
 * until the slide ends, and arrival sets both the camera mode and the current page. Shakes are
 * started through CamShake and must leave the sword, boss or camera exactly where it belongs, even
 * when they overlap. The last two tests call operations by name and read the results back from
 * NewPageController or the state schema.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Operations.h"
#include "engine/core/StateSchema.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "game/GameShared.h"
#include "tests/game/shell/ShellTestScene.h"

namespace {

using game::Func;
using shelltest::ShellTestScene;
using CAMMODE = Func::CAMMODE;
using PAGE = Func::PAGE;

std::set<int> visiblePages(const ShellTestScene& g) {
    std::set<int> visible;
    // Reads the pages by index, so the scene must supply kPageCount non-null entries.
    for (int i = 0; i < shelltest::kPageCount; ++i)
        if (g.func->pages[i]->isVisible()) visible.insert(i);
    return visible;
}

engine::Vec3 cameraPosition(ShellTestScene& g) {
    return engine::Camera::main(g.runtime.scene())->transform().position();
}

// The whole range is visible in a new scene, which is what makes a hidden page evidence of a
// switch.
const std::set<int> kAllPages{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
// Pages no switch touches.
const std::set<int> kUntouched{3, 7, 8, 9, 10, 11, 12};

TEST(PageSwitchTest, EachPageShowsItselfAndHidesTheOtherSwitchedPages) {
    // A new scene for each page keeps one switch from hiding what the next should hide. Pages 13
    // and 14 are in neither the expected result nor kUntouched, so each of these switches has to
    // hide them.
    for (int page : {0, 1, 2, 4, 5, 6, 15}) {
        ShellTestScene g;
        g.func->ChangePage(page);
        g.seconds(0.6);
        std::set<int> expected = kUntouched;
        expected.insert(page);
        EXPECT_EQ(visiblePages(g), expected) << page;
    }
}

TEST(PageSwitchTest, PagesWithoutASwitchChangeNothing) {
    ShellTestScene g;
    // Page 13 is hidden by other switches but has none of its own, so asking for it changes
    // nothing. 16 and -1 lie just outside the range of pages and must be ignored too.
    for (int page : {3, 7, 9, 13, 16, -1}) g.func->ChangePage(page);
    g.seconds(0.6);
    EXPECT_EQ(visiblePages(g), kAllPages);
    EXPECT_EQ(g.func->currentCamMode, CAMMODE::CAMSWORD);
}

TEST(PageSwitchTest, RaidPageSlidesTheCameraAndArrivesAtTheBoss) {
    ShellTestScene g;
    g.func->ChangePage(PAGE::RAID);
    EXPECT_EQ(g.func->currentCamMode, CAMMODE::CAMMOVING);
    // The current page still names the forge while the camera travels; it becomes RAID on arrival,
    // as the checks below show.
    EXPECT_EQ(g.func->currentPage, PAGE::REINFORCE);
    EXPECT_TRUE(g.active("roadmap"));  // the raid page is refreshed at once

    // Requests during the slide are ignored.
    g.seconds(0.25);
    g.func->ChangePage(PAGE::REINFORCE);
    g.func->ChangePage(1);
    EXPECT_FALSE(g.func->pages[0]->isVisible());
    EXPECT_FALSE(g.func->pages[1]->isVisible());

    // Together with the earlier 0.25 s this makes 0.55 s since the request, just past the end of
    // the slide.
    g.seconds(0.3);
    EXPECT_EQ(g.func->currentCamMode, CAMMODE::CAMBOSS);
    EXPECT_EQ(g.func->currentPage, PAGE::RAID);
    const engine::Vec3 atBoss = cameraPosition(g);
    EXPECT_FLOAT_EQ(atBoss.x, -15);
    EXPECT_FLOAT_EQ(atBoss.y, 0);
    EXPECT_FLOAT_EQ(atBoss.z, -10);

    // At the boss already: the page shows without a new slide; other pages keep the raid current.
    g.func->ChangePage(1);
    // The second request follows without a frame in between, and the later one wins: page 6 ends
    // visible and page 1 hidden.
    g.func->ChangePage(6);
    EXPECT_EQ(g.func->currentCamMode, CAMMODE::CAMBOSS);
    g.seconds(0.3);
    EXPECT_TRUE(g.func->pages[6]->isVisible());
    EXPECT_FALSE(g.func->pages[1]->isVisible());
    EXPECT_EQ(g.func->currentPage, PAGE::RAID);

    g.func->ChangePage(0);
    EXPECT_EQ(g.func->currentCamMode, CAMMODE::CAMMOVING);
    g.seconds(0.55);
    EXPECT_EQ(g.func->currentCamMode, CAMMODE::CAMSWORD);
    EXPECT_EQ(g.func->currentPage, PAGE::REINFORCE);
    EXPECT_FLOAT_EQ(cameraPosition(g).x, 0);
}

TEST(PageSwitchTest, CameraSlideStandsStillWhileTheGameIsPaused) {
    ShellTestScene g;
    g.runtime.setTimeScale(0);
    g.func->ChangePage(6);
    // A whole second passes, more than the slide needs, yet the camera has not moved. Once the
    // scale is 1 again the full slide still lies ahead, so 0.55 s are waited from here.
    g.seconds(1);
    EXPECT_EQ(g.func->currentCamMode, CAMMODE::CAMMOVING);
    EXPECT_FLOAT_EQ(cameraPosition(g).x, 0);
    g.runtime.setTimeScale(1);
    g.seconds(0.55);
    EXPECT_EQ(g.func->currentCamMode, CAMMODE::CAMBOSS);
}

TEST(PageSwitchTest, ShakesEndOnTheOriginEvenWhenTheyOverlap) {
    ShellTestScene g;
    auto& tweens = g.runtime.service<engine::TweenManager>();
    engine::Transform& sword = g.func->mainSword->transform();
    const engine::Transform& boss = g.func->mainRaidMonster->transform();
    const engine::Vec3 swordOrigin = g.func->swordOriginScale;
    const engine::Vec3 bossOrigin = g.func->bossOriginPosition;

    sword.setLocalScale({3, 3, 1});  // whatever else moved it, a shake ends on the recorded scale
    g.func->CamShake(game::shake::ForgeHit);
    g.seconds(0.1);
    EXPECT_EQ(sword.localScale(), swordOrigin);

    // The count is taken while no sword shake is running, so after two overlapping requests it may
    // be higher by exactly one.
    const size_t before = tweens.count();
    g.func->CamShake(game::shake::ForgeHit);
    g.frames(1);
    EXPECT_NE(sword.localScale(), swordOrigin);
    g.func->CamShake(game::shake::ForgeHit);  // replaces the running one rather than fighting it
    EXPECT_EQ(tweens.count(), before + 1);
    g.func->CamShake(game::shake::Boss);
    g.frames(1);
    // The longer boss shake begins while the first is running. If it took the shaken position as
    // its origin the boss would end displaced, so the final check compares with the origin
    // recorded at the start.
    g.func->CamShake(game::shake::BossLong);
    g.frames(1);
    EXPECT_NE(boss.localPosition(), bossOrigin);
    g.seconds(1.2);
    EXPECT_EQ(sword.localScale(), swordOrigin);
    EXPECT_EQ(boss.localPosition(), bossOrigin);
}

TEST(PageSwitchTest, CameraShakeEndsWhereItStartedOnEitherPage) {
    ShellTestScene g;
    const engine::Vec3 atForge = cameraPosition(g);
    g.func->CamShake(game::shake::Camera);
    g.frames(1);
    g.func->CamShake(game::shake::Camera);  // overlapping: still back to where the first started
    g.seconds(0.1);
    EXPECT_EQ(cameraPosition(g), atForge);
    EXPECT_EQ(g.func->currentCamMode, CAMMODE::CAMSWORD);

    // Repeating the shake at the boss shows that the camera returns to where this shake began and
    // not to a fixed forge position.
    g.func->ChangePage(PAGE::RAID);
    g.seconds(0.6);
    const engine::Vec3 atBoss = cameraPosition(g);
    g.func->CamShake(game::shake::Camera);
    g.seconds(0.1);
    EXPECT_EQ(cameraPosition(g), atBoss);
}

TEST(PageSwitchTest, UnknownShakeOnlyLogs) {
    ShellTestScene g;
    // The tween count is compared before and after because an unknown number must start no
    // animation; the log line is its one visible result.
    const size_t tweens = g.runtime.service<engine::TweenManager>().count();
    g.func->CamShake(7);
    g.func->CamShake(0);
    EXPECT_EQ(g.runtime.service<engine::TweenManager>().count(), tweens);
    EXPECT_TRUE(g.logged("CamShake : 7"));
}

TEST(PageSwitchTest, PopupCountIsBoundAndVisibleToTools) {
    ShellTestScene g;
    auto& operations = g.runtime.service<engine::Operations>();
    // The changes add up: 1 + 1 - 1 leaves one popup open. They go through the operation name, so
    // the binding is tested along with the counting.
    for (int change : {1, 1, -1}) operations.call("NewPageController.OpenPopupCountChange", {change});
    EXPECT_EQ(g.pages->openPopupCount, 1);

    const auto& fields = g.runtime.service<engine::StateSchema>().fields();
    const auto field = std::find_if(fields.begin(), fields.end(), [](auto& f) { return f.name == "openPopupCount"; });
    ASSERT_NE(field, fields.end());
    // The expected value is built from int64_t, the type the field has to be read back as, so a
    // plain int would not state the same thing.
    EXPECT_EQ(field->read(), engine::StateValue{int64_t{1}});
}

TEST(PageSwitchTest, PageStatusTakesOnlyForgeOrRaidAndIsPerGame) {
    using STATUS = game::NewPageController::PAGE_STATUS;
    // The second game runs beside the first and is left alone, so a status shared between games
    // would show up in the final check.
    ShellTestScene g, other;
    auto& operations = g.runtime.service<engine::Operations>();
    struct Case {
        int index;
        STATUS after;
    };
    // The invalid 2 and -1 come while RAID is current, where a fall-back to the forge would be
    // noticed. The closing 0 and 1 make the last real change one from REINFORCE to RAID, which is
    // why the previous status is REINFORCE.
    for (const Case& c : {Case{1, STATUS::RAID}, Case{2, STATUS::RAID}, Case{-1, STATUS::RAID}, Case{0, STATUS::REINFORCE},
                          Case{1, STATUS::RAID}}) {
        operations.call("NewPageController.SetCurrentPAGE_STATUS", {c.index});
        EXPECT_EQ(g.pages->currentPAGE_STATUS(), c.after) << c.index;
    }
    EXPECT_EQ(g.pages->beforePAGE_STATUS(), STATUS::REINFORCE);
    EXPECT_EQ(other.pages->currentPAGE_STATUS(), STATUS::REINFORCE);
}

}  // namespace
