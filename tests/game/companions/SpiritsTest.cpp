/*
 * Drives the four spirits and the creature through simulated time and checks their clips, arrows,
 * coins, payments and hammering bonus. Ownership is mostly written to the store before the scene
 * is built, because the first frame must already see it; later changes go through the data setters
 * followed by SpiritRefresh. Most tests then advance time to just before or just after an expected
 * moment and read the clip on track 0 with clipOf, or count arrows or log lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/game/companions/SpiritTestScene.h"

namespace {

using game::Func;
using spirittest::SpiritTestScene;
using Type = game::SpiritController::SPIRIT_TYPE;

// Writes the purchase flag as the integer 1, straight into the store, since no data manager is at
// hand before the scene is built.
void owns(engine::SettingsStore& store, int spirit) { store.setInt("__isBuySpirit_" + std::to_string(spirit), 1); }

// Arrows are children of arrowParent until they are destroyed, so the child count is the number
// still flying.
size_t arrowsInFlight(const SpiritTestScene& t) { return t.func->arrowParent->childCount(); }

TEST(SpiritsTest, SpiritsShowExactlyWhenOwnedAndABuyShowsOneAtOnce) {
    SpiritTestScene t([](engine::SettingsStore& store) { owns(store, 2); });
    EXPECT_FALSE(t.spirits->goSpirit1->activeSelf());
    EXPECT_TRUE(t.spirits->goSpirit2->activeSelf());
    EXPECT_FALSE(t.spirits->goSpirit3->activeSelf());

    t.data->setIsBuySpirit_3(true);
    t.func->SpiritRefresh();
    EXPECT_TRUE(t.spirits->goSpirit3->activeSelf());
}

TEST(SpiritsTest, AnArcherNotOwnedNeverShoots) {
    SpiritTestScene t;
    // A target in plain reach, so that missing ownership is the one thing left to hold the archer
    // back.
    t.addBat(0);
    t.seconds(3);
    EXPECT_EQ(t.clipOf(Type::SPIRIT3), "idle (loop)");
    EXPECT_EQ(arrowsInFlight(t), 0u);
}

struct HeightCase {
    // Height above the centre of the screen, as addBat takes it.
    float y;
    const char* clip;
};

class ShotByBatHeightTest : public ::testing::TestWithParam<HeightCase> {};

TEST_P(ShotByBatHeightTest, TheArcherAimsByTheBatsHeightAndLooses) {
    SpiritTestScene t([](engine::SettingsStore& store) { owns(store, 3); });
    // A bat without its script stays at the given height; a live one would dart about and could
    // cross a limit before the archer looks.
    t.addBat(GetParam().y, 1000, false);
    // The first look falls at about 0.7 s, so at 0.75 s the clip is chosen but the 0.5 s draw is
    // not over and no arrow exists yet. The next 0.5 s lead past the release at about 1.2 s.
    t.seconds(0.75);  // 0.2 s before it watches, then its first look
    EXPECT_EQ(t.clipOf(Type::SPIRIT3), GetParam().clip);
    EXPECT_EQ(t.spirits->goSpirit3->getComponent<engine::Animator>()->currentState(), GetParam().clip);
    EXPECT_EQ(arrowsInFlight(t), 0u);
    t.seconds(0.5);
    EXPECT_EQ(arrowsInFlight(t), 1u);
}

// The values sit on both sides of each limit: 110 is high and 109 is middle, -109 is middle and
// -110 is low. The index goes into the test name because mid_attack occurs three times and
// GoogleTest requires unique names.
INSTANTIATE_TEST_SUITE_P(SpiritsTest, ShotByBatHeightTest,
                         ::testing::Values(HeightCase{110, "top_attack"}, HeightCase{109, "mid_attack"},
                                           HeightCase{0, "mid_attack"}, HeightCase{-109, "mid_attack"},
                                           HeightCase{-110, "bot_attack"}),
                         [](const auto& named) { return std::string(named.param.clip) + "At" + std::to_string(named.index); });

struct QuietCase {
    const char* name;
    std::function<void(SpiritTestScene&)> setUp;
};

class ArcherQuietTest : public ::testing::TestWithParam<QuietCase> {};

TEST_P(ArcherQuietTest, NoShotWithoutABatOffTheForgeOrUnderAPopup) {
    SpiritTestScene t([](engine::SettingsStore& store) { owns(store, 3); });
    // Applied after the scene is built with an owned archer, so the case's own condition is the
    // reason for the silence.
    GetParam().setUp(t);
    t.seconds(3);
    EXPECT_EQ(t.clipOf(Type::SPIRIT3), "idle (loop)");
    EXPECT_EQ(arrowsInFlight(t), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    SpiritsTest, ArcherQuietTest,
    ::testing::Values(QuietCase{"NoBat", [](SpiritTestScene&) {}},
                      QuietCase{"RaidPage",
                                [](SpiritTestScene& scene) {
                                    // The bat is there in this case and the next, so the page or
                                    // the popup must be what prevents the shot.
                                    scene.addBat(0, 1000, false);
                                    scene.func->currentPage = Func::PAGE::RAID;
                                }},
                      QuietCase{"PopupOpen",
                                [](SpiritTestScene& scene) {
                                    scene.addBat(0, 1000, false);
                                    scene.pages->OpenPopupCountChange(1);
                                }}),
    [](const auto& named) { return std::string(named.param.name); });

// The look-out and the draw both take 0.5 s: every look must still let the arrow of the one before fly.
TEST(SpiritsTest, ArrowsKeepComingWhileABatStaysAndEachOneCountsAsATap) {
    SpiritTestScene t([](engine::SettingsStore& store) { owns(store, 3); });
    const game::BatEventScript* bat = t.addBat(0);
    // Looks come every 0.5 s from about 0.7 s and each arrow leaves 0.5 s after its look, so about
    // six are loosed before 4.2 s. Asking for five hits leaves room for the flight time.
    t.seconds(4.2);
    EXPECT_GE(1000 - bat->batHp, 5);
}

TEST(SpiritsTest, ArrowsGoWithTheirBat) {
    SpiritTestScene t;
    // Shoots directly, past the look-out, so neither ownership nor a bat is needed for the arrow
    // to be created.
    t.func->ShootArrowMoveToUi();
    t.frames(1);
    EXPECT_EQ(arrowsInFlight(t), 0u) << "no bat: the arrow goes at once";

    game::BatEventScript* bat = t.addBat(0);
    t.func->ShootArrowMoveToUi();
    t.frames(1);
    ASSERT_EQ(arrowsInFlight(t), 1u);
    // The target disappears in mid-flight; the arrow must notice this and remove itself instead of
    // following a destroyed object.
    t.runtime.scene().destroy(bat->gameObject());
    t.frames(2);
    EXPECT_EQ(arrowsInFlight(t), 0u);
}

TEST(SpiritsTest, Spirit1ShowsIdle2ThenIdleAgain1point5sAfterTheLastRequest) {
    SpiritTestScene t;  // spirit 1 not owned: its own idle variations stay out of the way
    t.spirits->S1_Idle2();
    EXPECT_EQ(t.clipOf(Type::SPIRIT1), "idle2");
    t.seconds(1.4);
    EXPECT_EQ(t.clipOf(Type::SPIRIT1), "idle2");
    t.seconds(0.2);
    EXPECT_EQ(t.clipOf(Type::SPIRIT1), "idle (loop)");

    // A repeated request restarts the 1.5 s. The second comes at 1 s, so idle2 still shows at 2 s,
    // where the first request alone would have ended it at 1.5 s; it ends at 2.5 s and idle is
    // seen at 2.6 s.
    t.spirits->S1_Idle2();
    t.seconds(1);
    t.spirits->S1_Idle2();
    t.seconds(1);
    EXPECT_EQ(t.clipOf(Type::SPIRIT1), "idle2");
    t.seconds(0.6);
    EXPECT_EQ(t.clipOf(Type::SPIRIT1), "idle (loop)");
}

TEST(SpiritsTest, Spirit1CheersEveryMedalDropAndMakesItThreeToFive) {
    SpiritTestScene t([](engine::SettingsStore& store) { owns(store, 1); });
    t.func->MedalCreatAndMoveToUi();
    EXPECT_EQ(t.clipOf(Type::SPIRIT1), "action");
    // Counted before a frame passes, so no coin can have landed and returned to the pool.
    const int coins = t.func->poolCoin->inUseCount();
    EXPECT_GE(coins, 3);
    EXPECT_LE(coins, 5);
    // The skeleton changes its clip within the call, but the animator's state is read after a
    // frame has passed.
    t.frames(1);
    EXPECT_EQ(t.spirits->sp1->currentState(), "Action");
}

TEST(SpiritsTest, Spirit4PaysEachStrikeAndRestsWhenMedalsRunShort) {
    // Enough for one strike at 100 medals, with 50 left over that cannot pay for a second.
    SpiritTestScene t([](engine::SettingsStore& store) { store.setString("__goldMedal_new", "150"); });
    const uint64_t remain = t.data->remainHammeringCount();
    t.spirits->Spirit4Activation();
    EXPECT_EQ(t.clipOf(Type::SPIRIT4), "hit (loop)");

    // 0.3 s, just past the first strike at 0.25 s.
    t.seconds(spirittest::kKoonStrikeSeconds * 0.6);
    EXPECT_EQ(t.data->goldMedal_new(), 50u);
    const uint64_t afterFirst = t.data->remainHammeringCount();
    EXPECT_GE(remain - afterFirst, 10u) << "a tenfold blow";

    // Now at 0.8 s, past the second strike at 0.75 s. Unable to pay, the spirit neither takes
    // medals nor hammers, and falls back to idle.
    t.seconds(spirittest::kKoonStrikeSeconds);
    EXPECT_EQ(t.data->goldMedal_new(), 50u);
    EXPECT_EQ(t.data->remainHammeringCount(), afterFirst);
    EXPECT_EQ(t.clipOf(Type::SPIRIT4), "idle (loop)");
}

TEST(SpiritsTest, Spirit2TriplesHammeringOnlyInItsActionPhaseAndNeverAfterItLeaves) {
    SpiritTestScene t([](engine::SettingsStore& store) { owns(store, 2); });
    // Steps frame by frame until the action phase begins, for at most 660 frames or 11 s at 60
    // frames a second. It returns the flag, so a phase that never comes fails the assertion
    // instead of hanging the test.
    auto untilAction = [&t] {
        for (int frame = 0; frame < 11 * 60 && !t.spirits->isSpirit2Action; ++frame) t.frames(1);
        return t.spirits->isSpirit2Action;
    };
    // With a power of 1 the results show the factor directly: 2 for an owned spirit at rest, 3 in
    // its action phase, 1 without the spirit.
    EXPECT_EQ(t.func->CalcHammering(1, false), 2u);
    ASSERT_TRUE(untilAction());
    EXPECT_EQ(t.clipOf(Type::SPIRIT2), "acition");
    EXPECT_EQ(t.func->CalcHammering(1, false), 3u);
    // The action clip lasts 1 s, so the phase is over by now.
    t.seconds(1.5);
    EXPECT_FALSE(t.spirits->isSpirit2Action);
    EXPECT_EQ(t.func->CalcHammering(1, false), 2u);

    // Waits for a second phase so that the spirit leaves in the middle of it. A flag left standing
    // would keep tripling the blows of a spirit no longer owned.
    ASSERT_TRUE(untilAction());
    t.data->setIsBuySpirit_2(false);
    t.func->SpiritRefresh();
    EXPECT_FALSE(t.spirits->isSpirit2Action);
    EXPECT_EQ(t.func->CalcHammering(1, false), 1u);
}

struct EventCase {
    const char* name;
    Func::PAGE page;
    bool popup;
    // A pointer to member, so that one test body can start either creature action.
    void (game::SpiritController::*action)();
    const char* line;  // what the event's action logs
    int times;
};

class AnimationEventByPageTest : public ::testing::TestWithParam<EventCase> {};

// Off the forge or under a popup only the fire breath acts, and it hits the boss; on the forge only
// the hammer acts.
TEST_P(AnimationEventByPageTest, CreatureHitsActOnlyWhereTheyBelong) {
    const EventCase& c = GetParam();
    SpiritTestScene t;
    std::vector<std::string> lines;
    t.runtime.log().setSink([&lines](std::string_view line) { lines.emplace_back(line); });
    t.func->currentPage = c.page;
    if (c.popup) t.pages->OpenPopupCountChange(1);
    (t.spirits->*c.action)();
    // 1.1 s covers the whole fire clip, whose last hit comes at 0.7 s, and the shorter hammer clip
    // with its hit at 0.3 s.
    t.seconds(spirittest::kFireBreathSeconds + 0.1);
    // Whole lines are compared, so other log output does not disturb the count.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), c.line), c.times);
    EXPECT_EQ(t.clipOf(Type::SPIRIT_CREATURE_1), "idle (loop)") << "back to idle when the action ends";
}

// The fire clip carries five hit events and the hammer clip one, which gives the counts 5 and 1
// where the action belongs and 0 elsewhere. A popup over the forge page counts as being off the
// forge.
INSTANTIATE_TEST_SUITE_P(
    SpiritsTest, AnimationEventByPageTest,
    ::testing::Values(
        EventCase{"FireOnRaid", Func::PAGE::RAID, false, &game::SpiritController::Creature1_Action_01_FireBreath,
                  "0114 CreatureRaidHit", 5},
        EventCase{"FireUnderPopup", Func::PAGE::REINFORCE, true,
                  &game::SpiritController::Creature1_Action_01_FireBreath, "0114 CreatureRaidHit", 5},
        EventCase{"FireOnForge", Func::PAGE::REINFORCE, false, &game::SpiritController::Creature1_Action_01_FireBreath,
                  "0114 CreatureRaidHit", 0},
        EventCase{"HammerOnForge", Func::PAGE::REINFORCE, false,
                  &game::SpiritController::Creature1_Action_02_Hammering, "0115 3", 1},
        EventCase{"HammerOnRaid", Func::PAGE::RAID, false, &game::SpiritController::Creature1_Action_02_Hammering,
                  "0115 3", 0}),
    [](const auto& named) { return std::string(named.param.name); });

TEST(SpiritsTest, WithoutEverySkeletonNoMotionRequestIsServed) {
    SpiritTestScene t;  // the scene is complete: requests are served
    t.spirits->S2_Action();
    EXPECT_EQ(t.clipOf(Type::SPIRIT2), "acition");

    // A controller with spirit 1's skeleton alone. That skeleton does have idle2, so a refused
    // request can be put down to the missing others.
    gametest::GameTestScene partial([](engine::Scene& s, gametest::GameTestScene&) {
        auto& spirits = s.createObject("Spirits").addComponent<game::SpiritController>();
        spirits.skelAniSpirit1 = &s.createObject("spirit 1").addComponent<engine::SkeletonAnimation>(
            spirittest::skeleton("spirit 1", {spirittest::clip("idle", 1, true), spirittest::clip("idle2", 1, false)}));
    });
    auto* spirits = partial.runtime.scene().instance<game::SpiritController>();
    spirits->S1_Idle2();
    engine::TrackEntry* entry = spirits->skelAniSpirit1->state().current(0);
    // Track 0 is empty, without even an idle clip, because this skeleton was given no starting
    // animation.
    EXPECT_EQ(entry, nullptr);
}

}  // namespace
