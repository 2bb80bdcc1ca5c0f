/*
 * Tests the raid boss fight: what a hit is worth, when it counts, how a defeat plays out and what
 * the endless raid does instead. Each test builds its own BattleTestScene, which starts on the
 * raid page before the stage 1 boss with 5,000 hit points, then sets up what it needs, acts and
 * steps time. An attack returns its full value even when nothing is taken from the boss, so value
 * and effect are checked separately. Criticals are random; tests of exact damage switch them off
 * with noCriticals() or force them with potion four.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "tests/game/battle/BattleTestScene.h"

namespace {

using battletest::BattleTestScene;
using game::Func;

// The endless total that earns one badge. The expected numbers below rely on it being even and
// larger than half the 64-bit maximum.
constexpr uint64_t kThreshold = Func::value1000kyung;

TEST(BossFightTest, KillingStageOneSlowsDownFadesThenAdvancesAndPays) {
    BattleTestScene t;
    // Exactly the hit points of stage 1, so a single hit kills.
    t.data->setAttackDamage(5000);
    const auto hit = t.func->AttackMonster(false, 1);
    // Criticals are still possible here and would only raise the value, hence "at least".
    EXPECT_GE(hit.value, 5000u);
    EXPECT_EQ(t.data->remainMonsterHp(), 0u);
    EXPECT_TRUE(t.func->isBossDead);
    EXPECT_EQ(t.func->currentCamMode, Func::CAMMODE::CAMMOVING);
    EXPECT_FLOAT_EQ(t.runtime.timeScale(), 0.05f);
    EXPECT_EQ(t.bossClip(), "hit");

    // 0.15 s of slowed time is 3 s of real time: halfway the boss is half faded, nothing advanced.
    t.seconds(1.5);
    const auto* picture = t.func->mainRaidMonster->getComponent<engine::SpriteRenderer>();
    EXPECT_GT(picture->alpha(), 0.05f);
    EXPECT_LT(picture->alpha(), 0.95f);
    EXPECT_EQ(t.data->currentStageId(), 1);
    // Further hits while it dies find nothing to take.
    t.func->AttackMonster(false, 1);
    EXPECT_EQ(t.data->remainMonsterHp(), 0u);

    // 1.5 + 1.6 s takes the clock just past the 3 s of the defeat.
    t.seconds(1.6);
    EXPECT_EQ(t.data->currentStageId(), 2);
    EXPECT_EQ(t.data->remainMonsterHp(), 10'000u);
    EXPECT_FALSE(t.func->isBossDead);
    EXPECT_EQ(t.func->currentCamMode, Func::CAMMODE::CAMBOSS);
    EXPECT_FLOAT_EQ(t.runtime.timeScale(), 1);
    EXPECT_TRUE(t.victory->isVisible());
    EXPECT_EQ(t.func->txtPopupRewardMonsterClearMonsterName->text(), "고블린 도둑 첸");
    EXPECT_EQ(t.func->txtPopupRewardMonsterClearRewardMedal->text(), "500개");
    EXPECT_EQ(t.data->goldMedal_new(), 500u);
    EXPECT_LT(picture->alpha(), 0.1f);  // fades back in from here, over 2 s

    // The raid page shows the next boss a second later.
    EXPECT_TRUE(t.ui->listBossObjects[0]->activeSelf());
    t.seconds(1.05);
    EXPECT_FALSE(t.ui->listBossObjects[0]->activeSelf());
    EXPECT_TRUE(t.ui->listBossObjects[1]->activeSelf());
    EXPECT_EQ(t.ui->txtMonsterStatus->text(), "10,000 / 10,000");
    t.seconds(2);
    EXPECT_FLOAT_EQ(picture->alpha(), 1);
}

// The parameter is the frame length in seconds.
class SlowMotionTest : public ::testing::TestWithParam<double> {};

TEST_P(SlowMotionTest, TheDefeatLastsThreeSecondsOfRealTimeAtAnyFrameRate) {
    const double frame = GetParam();
    BattleTestScene t;
    t.data->setAttackDamage(5000);
    // The killing tap, delivered inside a frame as a player's is.
    auto& input = t.runtime.service<engine::Input>();
    input.touch(1, engine::TouchPhase::Down, {360, 640});
    input.touch(1, engine::TouchPhase::Up, {360, 640});
    t.runtime.tick(frame);
    ASSERT_TRUE(t.func->isBossDead);
    // Counting starts after the killing frame, so that frame must not use up part of the three
    // seconds.
    double elapsed = 0;
    // The scale has to come back to exactly 1; the 10 s bound ends the loop should it never do so.
    while (t.runtime.timeScale() != 1 && elapsed < 10) {
        t.runtime.tick(frame);
        elapsed += frame;
    }
    // The small tolerance takes up the rounding error of many added frames.
    EXPECT_GE(elapsed, 3 - 1e-6);
    // The defeat ends in the first frame that reaches 3 s. With frames of 0.4 s that is the
    // eighth, at 3.2 s, within the limit of 3.4 s.
    EXPECT_LT(elapsed, 3 + frame);
    EXPECT_EQ(t.data->currentStageId(), 2);
}

INSTANTIATE_TEST_SUITE_P(BossFight, SlowMotionTest, ::testing::Values(1.0 / 60, 1.0 / 30, 0.4),
                         [](const auto& named) { return "FrameMs" + std::to_string(int(named.param * 1000)); });

struct DefeatCameraCase {
    const char* name;
    double slideBeforeKill;  // seconds of a slide to the forge before the kill; < 0: no slide, on the forge
};

// The camera may stand on the forge, arrive there during the defeat or still be on its way when it
// ends. In each case the defeat must leave the page alone and end in the forge's camera mode, not
// in the boss's.
class DefeatCameraTest : public ::testing::TestWithParam<DefeatCameraCase> {};

TEST_P(DefeatCameraTest, TheDefeatEndsInTheModeOfWhereTheCameraIs) {
    const DefeatCameraCase& c = GetParam();
    BattleTestScene t;
    t.data->setAttackDamage(5000);
    // One hit point left, so the sword's blow below is sure to kill.
    t.data->setRemainMonsterHp(1);
    if (c.slideBeforeKill < 0) {
        // Page and mode are set directly, as if a slide had long ended; ChangePage would start
        // one.
        t.func->currentPage = Func::PAGE::REINFORCE;
        t.func->currentCamMode = Func::CAMMODE::CAMSWORD;
    } else {
        t.func->ChangePage(Func::PAGE::REINFORCE);
        t.seconds(c.slideBeforeKill);
    }
    t.func->AttackMonster(true, 43);  // a raid sword's killing blow counts on any page
    ASSERT_TRUE(t.func->isBossDead);
    t.seconds(2);
    EXPECT_EQ(t.func->currentCamMode, Func::CAMMODE::CAMMOVING);  // the boss still dies
    // With the 2 s before, this is 5.1 s: the defeat is over after 3 s, and a slide slowed down by
    // it has had about 2 s at normal speed to arrive.
    t.finishDefeat();
    t.seconds(0.5);
    EXPECT_EQ(t.data->currentStageId(), 2);
    EXPECT_EQ(t.func->currentPage, Func::PAGE::REINFORCE);
    EXPECT_EQ(t.func->currentCamMode, Func::CAMMODE::CAMSWORD);
    // And the raid button slides back to the boss as always.
    t.func->ChangePage(Func::PAGE::RAID);
    t.seconds(0.6);
    EXPECT_EQ(t.func->currentCamMode, Func::CAMMODE::CAMBOSS);
    EXPECT_EQ(t.func->currentPage, Func::PAGE::RAID);
}

// The 3 s of slow motion hold only 0.15 s of game time. A slide begun 0.4 s before the kill
// therefore gets to 0.55 s and arrives meanwhile, while one begun 0.1 s before gets to 0.25 s and
// is still under way.
INSTANTIATE_TEST_SUITE_P(BossFight, DefeatCameraTest,
                         ::testing::Values(DefeatCameraCase{"OnTheForge", -1},
                                           DefeatCameraCase{"SlideArrivesWhileTheBossDies", 0.4},
                                           DefeatCameraCase{"SlideStillRunsWhenTheDefeatEnds", 0.1}),
                         [](const auto& named) { return std::string(named.param.name); });

// One hit against a boss with `remain` hit points; `left` is what must remain afterwards.
struct HpCase {
    const char* name;
    uint64_t remain, hit;
    bool popupOpen;
    Func::PAGE page;
    uint64_t left;
};

// An ordinary hit counts only on the raid page with no popup open. One that takes at least all the
// remaining hit points counts everywhere, so a boss can die under a popup or on another page.
class HitPointsTest : public ::testing::TestWithParam<HpCase> {};

TEST_P(HitPointsTest, HitsCountOnTheRaidPageWithoutPopupsButAKillingBlowAlwaysCounts) {
    const HpCase& c = GetParam();
    BattleTestScene t;
    t.noCriticals();
    t.data->setRemainMonsterHp(c.remain);
    t.data->setAttackDamage(c.hit);
    t.pages->openPopupCount = c.popupOpen ? 1 : 0;
    t.func->currentPage = c.page;

    // The returned value is the full hit, whether or not the boss loses anything.
    EXPECT_EQ(t.func->AttackMonster(false, 1).value, c.hit);
    EXPECT_EQ(t.data->remainMonsterHp(), c.left);
    EXPECT_EQ(t.func->isBossDead, c.left == 0);
}

// The last case guards the subtraction: in unsigned arithmetic 1,000 minus the 64-bit maximum
// would wrap round to 1,001 and leave the boss alive.
INSTANTIATE_TEST_SUITE_P(
    BossFight, HitPointsTest,
    ::testing::Values(HpCase{"Counts", 1000, 300, false, Func::PAGE::RAID, 700},
                      HpCase{"PopupOpen", 1000, 300, true, Func::PAGE::RAID, 1000},
                      HpCase{"OtherPage", 1000, 300, false, Func::PAGE::REINFORCE, 1000},
                      HpCase{"KillUnderAPopup", 1000, 1200, true, Func::PAGE::RAID, 0},
                      HpCase{"KillOnAnotherPage", 1000, 1200, false, Func::PAGE::REINFORCE, 0},
                      HpCase{"ExactlyTheHitPoints", 1000, 1000, false, Func::PAGE::RAID, 0},
                      HpCase{"HugeHitDoesNotUnderflow", 1000, std::numeric_limits<uint64_t>::max(), false,
                             Func::PAGE::RAID, 0}),
    [](const auto& named) { return std::string(named.param.name); });

TEST(BossFightTest, DefeatingStageThirtyStartsTheEndlessRaidForGood) {
    BattleTestScene t;
    t.data->setCurrentStageId(30);
    t.data->setRemainMonsterHp(10);
    // Equal to the hit points left: a critical would only be larger, so the blow kills either way.
    t.data->setAttackDamage(10);
    t.func->AttackMonster(false, 1);
    t.finishDefeat();
    EXPECT_EQ(t.data->currentStageId(), 31);
    EXPECT_TRUE(t.data->isInfinityRaid());
    EXPECT_EQ(t.data->goldMedal_new(), 3'000'000u);
    EXPECT_EQ(t.func->txtPopupRewardMonsterClearMonsterName->text(), "최종병기 토봇 토토");
    EXPECT_EQ(t.func->CalcCurrentTotalMonsterHp(), 0u);  // no boss row for the endless stage
    t.seconds(1.05);
    EXPECT_TRUE(t.ui->listBossObjects[30]->activeSelf());  // the endless raid's cube

    // From now on hits add up; the boss's hit points and the stage stay.
    t.noCriticals();
    // Two hits of 10 make the total of 20. The hit points are already 0 here, so an attack must
    // not take that for another defeat.
    t.func->AttackMonster(false, 1);
    t.func->AttackMonster(false, 1);
    EXPECT_EQ(t.data->infinityTotalDamage(), 20u);
    EXPECT_EQ(t.data->remainMonsterHp(), 0u);
    EXPECT_FALSE(t.func->isBossDead);
    EXPECT_EQ(t.ui->txtMonsterStatus->text(), "20");
    // Longer than a whole defeat sequence, so one started by mistake would have moved the stage by
    // now.
    t.seconds(4);
    EXPECT_EQ(t.data->currentStageId(), 31);
}

// `total` is the endless damage before the hit, `newTotal` and `badges` what must be there after
// it.
struct EndlessCase {
    const char* name;
    uint64_t total, hit;
    bool locked, popupOpen;
    Func::PAGE page;
    uint64_t newTotal;
    int badges;
};

// Page and popups hold back a hit as in the staged raid. The lock is narrower: it drops only a hit
// that would reach the threshold, and drops it whole.
class EndlessRaidTest : public ::testing::TestWithParam<EndlessCase> {};

TEST_P(EndlessRaidTest, HitsAddUpAndEachThresholdEarnsABadge) {
    const EndlessCase& c = GetParam();
    BattleTestScene t;
    t.noCriticals();
    t.data->setIsInfinityRaid(true);
    t.data->setCurrentStageId(31);
    t.data->setInfinityTotalDamage(c.total);
    t.data->setAttackDamage(c.hit);
    t.func->lockIncreaseBadge = c.locked;
    t.pages->openPopupCount = c.popupOpen ? 1 : 0;
    t.func->currentPage = c.page;

    t.func->AttackMonster(false, 1);
    EXPECT_EQ(t.data->infinityTotalDamage(), c.newTotal);
    EXPECT_EQ(t.data->infinityBadge(), c.badges);
    EXPECT_EQ(t.ui->txtBadgeAmount->text(), std::to_string(c.badges));  // refreshed whatever counted
}

constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();

// Worked through: threshold - 10 plus 25 gives one badge and carries 15. Under the lock the same
// hit leaves the total at threshold - 10, but 100 + 5 still becomes 105. The huge hit gives
// threshold - 1 + kMax; less two thresholds, kMax - threshold - 1 remains.
INSTANTIATE_TEST_SUITE_P(
    BossFight, EndlessRaidTest,
    ::testing::Values(
        EndlessCase{"ReachingTheThresholdCarriesOver", kThreshold - 10, 25, false, false, Func::PAGE::RAID, 15, 1},
        EndlessCase{"BelowTheThresholdAddsUp", kThreshold - 10, 5, false, false, Func::PAGE::RAID, kThreshold - 5, 0},
        EndlessCase{"LockedDropsTheHit", kThreshold - 10, 25, true, false, Func::PAGE::RAID, kThreshold - 10, 0},
        EndlessCase{"LockedStillAddsBelow", 100, 5, true, false, Func::PAGE::RAID, 105, 0},
        EndlessCase{"PopupOpen", 100, 5, false, true, Func::PAGE::RAID, 100, 0},
        EndlessCase{"OtherPage", 100, 5, false, false, Func::PAGE::REINFORCE, 100, 0},
        // The sum passes the 64-bit range and two thresholds: two badges, the rest below one.
        EndlessCase{"HugeHit", kThreshold - 1, kMax, false, false, Func::PAGE::RAID, kMax - kThreshold - 1, 2}),
    [](const auto& named) { return std::string(named.param.name); });

TEST(BossFightTest, ABadgeLocksFurtherBadgesForThreeSecondsOfGameTime) {
    BattleTestScene t;
    t.noCriticals();
    t.data->setIsInfinityRaid(true);
    t.data->setCurrentStageId(31);
    // Two such hits make exactly one threshold, so a badge leaves a total of 0.
    t.data->setAttackDamage(kThreshold / 2);
    t.func->AttackMonster(false, 1);
    t.func->AttackMonster(false, 1);
    EXPECT_EQ(t.data->infinityBadge(), 1);
    EXPECT_EQ(t.data->infinityTotalDamage(), 0u);
    // Still counted under the lock, because half a threshold earns no badge.
    t.func->AttackMonster(false, 1);
    t.func->AttackMonster(false, 1);  // would reach the threshold again: dropped
    EXPECT_EQ(t.data->infinityTotalDamage(), kThreshold / 2);
    EXPECT_EQ(t.data->infinityBadge(), 1);

    t.runtime.setTimeScale(0);  // the lock waits in game time
    t.seconds(4);
    EXPECT_TRUE(t.func->lockIncreaseBadge);
    t.runtime.setTimeScale(1);
    // Only now does game time run again, so the full three seconds are still to go; the 0.05 s is
    // margin.
    t.seconds(3.05);
    EXPECT_FALSE(t.func->lockIncreaseBadge);
    // The half kept from before the wait plus this one reaches the threshold again.
    t.func->AttackMonster(false, 1);
    EXPECT_EQ(t.data->infinityBadge(), 2);
}

TEST(BossFightTest, IncreaseBadgeCountsEveryThresholdAndKeepsTheRestBelowIt) {
    BattleTestScene t;
    t.data->setInfinityTotalDamage(10);
    t.func->IncreaseBadge(5);  // below the threshold: the badge it was called for, nothing to carry
    EXPECT_EQ(t.data->infinityTotalDamage(), 0u);
    EXPECT_EQ(t.data->infinityBadge(), 1);
    // A stored total past the threshold and a hit past it: 2 × kMax is 3 thresholds and a rest.
    t.data->setInfinityTotalDamage(kMax);
    t.func->IncreaseBadge(kMax);
    // This is 2 × kMax - 3 × threshold, ordered so that no step leaves the 64-bit range; 2 × kMax
    // itself would not fit.
    EXPECT_EQ(t.data->infinityTotalDamage(), 2 * (kMax - kThreshold) - kThreshold);
    // The one badge from the first call plus three.
    EXPECT_EQ(t.data->infinityBadge(), 4);
    // The count stops at its cap; the rest is still kept below the threshold.
    t.data->setInfinityBadge(std::numeric_limits<int>::max() - 1);
    t.data->setInfinityTotalDamage(kThreshold - 1);
    // The sum holds two thresholds, but the count is one short of its cap, so only one more badge
    // fits.
    t.func->IncreaseBadge(kMax);
    EXPECT_EQ(t.data->infinityBadge(), std::numeric_limits<int>::max());
    EXPECT_LT(t.data->infinityTotalDamage(), kThreshold);
}

// The share of critical rolls. It only rolls and attacks nothing, so thousands of rolls leave the
// boss alone.
double criticalShare(BattleTestScene& t, int rolls) {
    int criticals = 0;
    for (int i = 0; i < rolls; ++i) criticals += t.func->CalcMonsterAttackCritical() ? 1 : 0;
    return static_cast<double>(criticals) / rolls;
}

TEST(BossFightTest, CriticalChanceGrowsWithSkillEight) {
    BattleTestScene t;
    // 2% without the skill and 5% at level 30, about 0.1 points a level. At 20,000 rolls both
    // tolerances are roughly four standard deviations, wide enough for chance but too narrow to
    // confuse the two rates.
    EXPECT_NEAR(criticalShare(t, 20000), 0.02, 0.004);
    t.data->setUserSkillID_08Lv(30);
    EXPECT_NEAR(criticalShare(t, 20000), 0.05, 0.006);
}

TEST(BossFightTest, PotionFourMakesEveryHitCriticalAndDouble) {
    BattleTestScene t;
    t.data->setAttackDamage(1000);
    t.potions->isRemainPotion_04_buff = true;
    // At the base chance of 2%, fifty criticals in a row cannot be luck. The boss's 5,000 hit
    // points are gone with the third hit, yet the later ones still return their full 2,000.
    for (int i = 0; i < 50; ++i) {
        const auto hit = t.func->AttackMonster(false, 1);
        ASSERT_TRUE(hit.isCri);
        ASSERT_EQ(hit.value, 2000u);
    }
}

// `hit` is the damage expected from `attack` after the ad buff and the potions in use.
struct FactorCase {
    const char* name;
    uint64_t attack;
    bool buff;
    float potion1, potion2, potion3;  // 0: not drunk
    uint64_t hit;
};

class HitFactorTest : public ::testing::TestWithParam<FactorCase> {};

TEST_P(HitFactorTest, BuffThenPotionsInTheirOrderEachTruncated) {
    const FactorCase& c = GetParam();
    BattleTestScene t;
    t.noCriticals();
    t.data->setAttackDamage(c.attack);
    t.data->isRemainAdsBuffTime = c.buff;
    // A potion works through a flag and a factor together; the flag comes from the factor, so 0
    // leaves that potion out.
    t.potions->isRemainPotion_01_buff = c.potion1 > 0;
    t.potions->fPotion_01_Effect = c.potion1;
    t.potions->isRemainPotion_02_buff = c.potion2 > 0;
    t.potions->fPotion_02_Effect = c.potion2;
    t.potions->isRemainPotion_03_buff = c.potion3 > 0;
    t.potions->fPotion_03_Effect = c.potion3;

    EXPECT_EQ(t.func->AttackMonster(false, 1).value, c.hit);
    // Only the buff keeps the shown attack current.
    EXPECT_EQ(t.data->attackDamage_uiDisplay(), c.buff ? c.hit : 10u);
}

// The buff doubles, then each potion multiplies and drops the fraction: 7 × 1.5 = 10.5 becomes 10,
// then 15, then 22.5 becomes 22. Truncating only once at the end would give 23.
INSTANTIATE_TEST_SUITE_P(BossFight, HitFactorTest,
                         ::testing::Values(FactorCase{"Plain", 1000, false, 0, 0, 0, 1000},
                                           FactorCase{"Buff", 1000, true, 0, 0, 0, 2000},
                                           FactorCase{"BuffAndPotionOne", 1000, true, 1.5f, 0, 0, 3000},
                                           FactorCase{"EachPotionTruncates", 7, false, 1.5f, 1.5f, 1.5f, 22},
                                           FactorCase{"PotionThreeAlone", 7, false, 0, 0, 2.5f, 17}),
                         [](const auto& named) { return std::string(named.param.name); });

TEST(BossFightTest, SwordsAndTheCreatureHitWithTheirOwnBaseAndLeaveTheShownAttack) {
    BattleTestScene t;
    t.noCriticals();
    // The buff is on so that the last check means something: it refreshes the shown attack for the
    // player's own hits, but not for those of swords or the creature.
    t.data->isRemainAdsBuffTime = true;
    t.data->setAttackDamage(1000);
    // Sword 2 at its maximum level 5: 20 + 5 × 2, doubled by the buff.
    EXPECT_EQ(t.func->AttackMonster(true, 2).value, 60u);
    // The creature's breath takes the same base as the sword with that id, here 30 doubled.
    EXPECT_EQ(t.func->AttackMonsterCreature(true, 2).value, 60u);
    // The last sword: 500 trillion + 9,999 levels of a tenth of it taken in single precision
    // (50,000,000,188,416, not 50 trillion), doubled. An id past the table hits for nothing.
    EXPECT_EQ(t.func->AttackMonster(true, 43).value, 2 * (500'000'000'000'000 + 9'999 * 50'000'000'188'416ull));
    EXPECT_EQ(t.func->AttackMonster(true, 44).value, 0u);
    // The creature still in its egg breathes nothing.
    EXPECT_EQ(t.func->AttackMonsterCreature(false, 1).value, 0u);
    EXPECT_EQ(t.data->attackDamage_uiDisplay(), 10u);
}

TEST(BossFightTest, RefreshOnlyAttackRollsButOnlyTheEndlessRaidCountsIt) {
    BattleTestScene t;
    t.noCriticals();
    t.data->setAttackDamage(300);
    t.data->isRemainAdsBuffTime = true;
    // Works out a hit for the display alone: 300 doubled by the buff shows as 600, while the boss
    // keeps its 5,000 and no hit is returned.
    EXPECT_FALSE(t.func->AttackMonster_ForUiRefresh(false, 1).has_value());
    EXPECT_EQ(t.data->remainMonsterHp(), 5000u);
    EXPECT_EQ(t.data->attackDamage_uiDisplay(), 600u);

    t.data->setIsInfinityRaid(true);
    // In the endless raid the same call does add its 600 to the total.
    t.func->AttackMonster_ForUiRefresh(false, 1);
    EXPECT_EQ(t.data->infinityTotalDamage(), 600u);
}

struct StoredStageCase {
    int stored;
    int stage;
    bool endless;
};

// A stored stage above 31 is brought back to 31, and stage 31 always means the endless raid, even
// though its own flag was never stored here.
class StoredStageTest : public ::testing::TestWithParam<StoredStageCase> {};

TEST_P(StoredStageTest, StartUpRepairsTheStageAndSwitchesTheEndlessRaidOn) {
    // The stage is written through the scene's `before` hook, because start-up reads it while the
    // scene is built; setting it afterwards would skip the repair.
    BattleTestScene t([](engine::SettingsStore& store) { store.setInt("__currentStageId", GetParam().stored); });
    EXPECT_EQ(t.data->currentStageId(), GetParam().stage);
    EXPECT_EQ(t.data->isInfinityRaid(), GetParam().endless);
}

INSTANTIATE_TEST_SUITE_P(BossFight, StoredStageTest,
                         ::testing::Values(StoredStageCase{30, 30, false}, StoredStageCase{31, 31, true},
                                           StoredStageCase{35, 31, true}),
                         [](const auto& test) { return "Stored" + std::to_string(test.param.stored); });

TEST(BossFightTest, HitBossPlaysOnceUntilTheHitEndsThenIdles) {
    BattleTestScene t;
    t.func->HitBoss();
    EXPECT_TRUE(t.func->isHit);
    EXPECT_EQ(t.bossClip(), "hit");
    // Inside the 0.35 s of the hit clip, so the second HitBoss() meets one still playing.
    t.seconds(0.2);
    const float played = t.bossAnimation().current(0)->time();
    t.func->HitBoss();  // still playing: does not start over
    EXPECT_FLOAT_EQ(t.bossAnimation().current(0)->time(), played);

    // 0.4 s after the first hit the clip is over. Had the second call started it again at 0.2 s,
    // it would run until 0.55 s and the checks below would fail.
    t.seconds(0.2);
    EXPECT_FALSE(t.func->isHit);
    EXPECT_EQ(t.bossClip(), "idle");
    t.func->HitBoss();
    EXPECT_EQ(t.bossClip(), "hit");
    t.seconds(0.4);
    EXPECT_EQ(t.bossClip(), "idle");  // the one-shot handler went with the first hit: no stale repeats
    // Each hit adds a completion handler that must remove itself; leftovers would pile up with
    // every hit and fire on later clips.
    EXPECT_TRUE(t.bossAnimation().onComplete.empty());
}

TEST(BossFightTest, VictoryPopupOperationShowsPaysAndHidesButNotWhileTheCameraMoves) {
    BattleTestScene t;
    t.data->setCurrentStageId(3);
    // While the camera moves, the call must neither open the popup nor pay; the medals are paid on
    // showing, so checking the popup alone would not be enough.
    t.func->currentCamMode = Func::CAMMODE::CAMMOVING;
    t.func->RewardMonsterClearpopupOnOff(true);
    EXPECT_FALSE(t.victory->isVisible());
    EXPECT_EQ(t.data->goldMedal_new(), 0u);

    t.func->currentCamMode = Func::CAMMODE::CAMBOSS;
    t.func->RewardMonsterClearpopupOnOff(true);
    EXPECT_TRUE(t.victory->isVisible());
    EXPECT_EQ(t.func->txtPopupRewardMonsterClearMonsterName->text(), "타락 드워프 바바린");
    EXPECT_EQ(t.func->txtPopupRewardMonsterClearRewardMedal->text(), "1,000개");
    EXPECT_EQ(t.data->goldMedal_new(), 1000u);
    t.func->RewardMonsterClearpopupOnOff(false);
    // Hiding is animated and the object stays active until the animation ends, so time has to pass
    // before this check.
    t.seconds(0.5);
    EXPECT_FALSE(t.victory->gameObject().activeSelf());
}

}  // namespace
