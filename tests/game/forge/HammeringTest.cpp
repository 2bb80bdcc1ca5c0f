/*
 * Checks hammering on a game test scene, from the power of one blow to the sword that a completed
 * level leads to. Parameter tables cover the power formula, the critical and medal rates and the
 * level changes; single tests cover stored values outside the table and the automatic blows. A
 * test sets skills, sword and remaining count in the data manager, calls the hammering methods or
 * lets time pass, then reads the data and the pools. The pools stand in for what the player sees:
 * medals, hit effects and level-up banners are counted by the objects in use.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/GameShared.h"
#include "game/data/StringDataScript.h"
#include "tests/game/GameTestScene.h"

namespace {

using gametest::GameTestScene;

struct PowerCase {
    // Becomes the last part of the test's name, so it has to be unique in its table and made of
    // letters, digits or underscores, as googletest requires.
    const char* name;
    int skill1, skill5;
    bool brazier, spirit2, buff, isAuto;
    // The power is one plus the level of the skill for that kind of blow, doubled by the brazier,
    // by an owned spirit 2 and by the buff. Skill 1 at 9 with all three gives 10 × 2 × 2 × 2 = 80;
    // skill 5 at 4 gives 5 × 8 = 40 for automatic blows.
    uint64_t power;
};

class PowerTest : public ::testing::TestWithParam<PowerCase> {};

TEST_P(PowerTest, FormulaOfSkillsBrazierSpiritAndBuff) {
    const PowerCase& c = GetParam();
    GameTestScene t;
    t.data->setUserSkillID_01Lv(c.skill1);
    t.data->setUserSkillID_05Lv(c.skill5);
    t.runtime.service<game::GameShared>().isBrazierWorking = c.brazier;
    t.data->setIsBuySpirit_2(c.spirit2);
    t.data->isRemainAdsBuffTime = c.buff;

    EXPECT_EQ(t.func->CalcHammering(1, c.isAuto), c.power);
    // Only the buff keeps the shown values current; without it they stay as stored.
    EXPECT_EQ(c.isAuto ? t.data->autoHammering_uiDisplay() : t.data->manualHammering_uiDisplay(),
              c.buff ? c.power : 10u);
    // The value of the other kind of blow must stay as stored even under the buff, since the
    // calculation was asked for one kind.
    EXPECT_EQ(c.isAuto ? t.data->manualHammering_uiDisplay() : t.data->autoHammering_uiDisplay(), 10u);
}

// Spirit 2 acting (×3 instead of ×2) needs the spirit of a later issue.
INSTANTIATE_TEST_SUITE_P(
    Hammering, PowerTest,
    ::testing::Values(PowerCase{"EmptyStoreManual", 0, 0, false, false, false, false, 1},
                      PowerCase{"EmptyStoreAuto", 0, 0, false, false, false, true, 1},
                      PowerCase{"Skill1RaisesManualOnly", 9, 0, false, false, false, false, 10},
                      PowerCase{"Skill1LeavesAuto", 9, 0, false, false, false, true, 1},
                      PowerCase{"Skill5RaisesAuto", 9, 4, false, false, false, true, 5},
                      PowerCase{"Brazier", 9, 0, true, false, false, false, 20},
                      PowerCase{"OwnedSpirit2DoublesWhileResting", 9, 0, false, true, false, false, 20},
                      PowerCase{"Buff", 9, 0, false, false, true, false, 20},
                      PowerCase{"AllTogether", 9, 0, true, true, true, false, 80},
                      PowerCase{"AllTogetherAuto", 0, 4, true, true, true, true, 40}),
    [](const auto& named) { return std::string(named.param.name); });

TEST(HammeringTest, BlowsTakeTheirValueOffTheRemainingCountAndShowIt) {
    GameTestScene t;
    uint64_t remain = t.data->remainHammeringCount();
    ASSERT_EQ(remain, 100u);  // a fresh store, not sword 1's 110
    // Ten blows of at most 2 and one of at most 20 take no more than 40 off the 100, so no level
    // is completed here and the plain subtraction holds.
    for (int i = 0; i < 10; ++i) {
        const auto r = t.func->Hammering(false);
        EXPECT_EQ(r.value, r.isCri ? 2u : 1u);
        remain -= r.value;
        EXPECT_EQ(t.data->remainHammeringCount(), remain);
    }
    // This blow is worth ten ordinary ones, and a critical doubles it in the same way, to 20.
    const auto koon = t.func->KoonHammering();
    EXPECT_EQ(koon.value, koon.isCri ? 20u : 10u);
    EXPECT_EQ(t.data->remainHammeringCount(), remain - koon.value);
}

TEST(HammeringTest, CreatureEggHitsForNothing) {
    GameTestScene t;
    const auto r = t.func->CreatureHammering();
    EXPECT_EQ(r.value, 0u);
    EXPECT_EQ(t.data->remainHammeringCount(), 100u);
}

TEST(HammeringTest, BlowLargerThanTheRemainingCountLevelsUpOnceAndLosesTheRest) {
    GameTestScene t;
    // Skill 1 at 9 makes a blow of 10, or 20 if critical, against a remaining count of 3. The rest
    // does not carry over: the next level starts at its full 110 + 5 = 115.
    t.data->setUserSkillID_01Lv(9);
    t.data->setRemainHammeringCount(3);
    t.func->Hammering(false);
    EXPECT_EQ(t.data->userSwordId(), 1);
    EXPECT_EQ(t.data->userSwordLv(), 1);
    EXPECT_EQ(t.data->remainHammeringCount(), 115u);
}

// Criticals and medals: a skill at its cap raises the rate of its own kind of roll only.
struct RollCase {
    const char* name;
    // A pointer to the setter lets one test body raise a different skill in each row.
    void (game::DataManager::*setLevel)(const int&);
    // Counts from 1, while the table of skill caps starts at 0, so the test subtracts 1 before
    // looking up the cap.
    int skillId;
    bool medalRoll;  // else the critical roll
    bool forAuto;
    // For manual criticals, skill 6 at its cap lifts the base rate of 2 percent to 22.
    double ownPercent;    // at the cap
    double otherPercent;  // the other kind's base rate
};

class RollTest : public ::testing::TestWithParam<RollCase> {};

TEST_P(RollTest, ASkillAtItsCapRaisesItsOwnRollOnly) {
    const RollCase& c = GetParam();
    GameTestScene t;
    (t.data->*c.setLevel)(game::kSkillMaxLevels[static_cast<size_t>(c.skillId - 1)]);
    // Turns both kinds of roll into a yes or no. The medal roll is read from the coin pool: it
    // succeeded if more coins are in use after the call than before.
    auto succeeds = [&](bool isAuto) {
        if (!c.medalRoll) return t.func->CalcHammeringCritical(isAuto);
        const int before = t.func->poolCoin->inUseCount();
        t.func->IsGetMedal(isAuto);
        return t.func->poolCoin->inUseCount() > before;
    };
    // Over 600 rolls one standard deviation is about 1.7 points at a rate of 22 percent and 0.6 at
    // 2 percent, so the raised rate gets a wider tolerance than the base rate.
    constexpr int kRolls = 600;
    int own = 0, other = 0;
    for (int i = 0; i < kRolls; ++i) {
        own += succeeds(c.forAuto);
        other += succeeds(!c.forAuto);
    }
    EXPECT_NEAR(100.0 * own / kRolls, c.ownPercent, 5);
    EXPECT_NEAR(100.0 * other / kRolls, c.otherPercent, 2.5);
}

INSTANTIATE_TEST_SUITE_P(
    Hammering, RollTest,
    ::testing::Values(RollCase{"Skill6ManualCritical", &game::DataManager::setUserSkillID_06Lv, 6, false, false, 22, 1},
                      RollCase{"Skill7AutoCritical", &game::DataManager::setUserSkillID_07Lv, 7, false, true, 21, 2},
                      RollCase{"Skill2ManualMedal", &game::DataManager::setUserSkillID_02Lv, 2, true, false, 27, 1},
                      RollCase{"Skill4AutoMedal", &game::DataManager::setUserSkillID_04Lv, 4, true, true, 25, 2}),
    [](const auto& named) { return std::string(named.param.name); });

struct BaseCriticalCase {
    const char* name;
    bool isAuto;
    // A fraction of 1, unlike the percentages of RollCase: 0.02 is 2 percent.
    double share;
    double tolerance;  // about four standard deviations over the rolls
};

class BaseCriticalTest : public ::testing::TestWithParam<BaseCriticalCase> {};

// As many rolls as the raid's critical test, so that a base rate one point off shows.
TEST_P(BaseCriticalTest, WithoutSkillsBlowsAreCriticalAtTheBaseRate) {
    const BaseCriticalCase& c = GetParam();
    GameTestScene t;
    constexpr int kRolls = 20000;
    int criticals = 0;
    for (int i = 0; i < kRolls; ++i) criticals += t.func->CalcHammeringCritical(c.isAuto) ? 1 : 0;
    EXPECT_NEAR(static_cast<double>(criticals) / kRolls, c.share, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Hammering, BaseCriticalTest,
                         ::testing::Values(BaseCriticalCase{"Manual", false, 0.02, 0.004},
                                           BaseCriticalCase{"Auto", true, 0.01, 0.003}),
                         [](const auto& named) { return std::string(named.param.name); });

TEST(HammeringTest, StoredBaseRatesChangeTheMedalRoll) {
    GameTestScene t;
    // At 100 percent the roll cannot fail, so five blows must show exactly five medals.
    t.data->setManualGetMedalRate(100);
    for (int i = 0; i < 5; ++i) t.func->Hammering(false);
    EXPECT_EQ(t.func->poolCoin->inUseCount(), 5);
}

struct LevelUpCase {
    const char* name;
    // The sword and level before the blow. The level counts from 0 and is the number of levels
    // already completed, so a sword whose cap is 5 is worked on once more at level 5 before the
    // next sword comes.
    int id, level;
    int newId, newLevel;
    // Both grow by a fixed step per level: a twentieth of the sword's base count, rounded down,
    // and a tenth of its base attack. Sword 5 at level 6 needs 450 + 6 × 22 = 582 and has an
    // attack of 250 + 6 × 25 = 400. For sword 43 the attack step is 50,000,000,188,416, the float
    // nearest to 50 trillion, which is why its expected attacks are not round numbers.
    uint64_t remain, attack;
    enum Effect { LevelUp, SwordChange, Finished } effect;  // Finished: the last sword at its cap, no fanfare
};

class LevelUpTest : public ::testing::TestWithParam<LevelUpCase> {};

TEST_P(LevelUpTest, CompletedLevelMovesToTheNextLevelOrSword) {
    const LevelUpCase& c = GetParam();
    GameTestScene t;
    t.data->setUserSwordId(c.id);
    t.data->setUserSwordLv(c.level);
    // With 1 left, the weakest blow completes the level, critical or not.
    t.data->setRemainHammeringCount(1);
    t.func->Hammering(false);

    EXPECT_EQ(t.data->userSwordId(), c.newId);
    EXPECT_EQ(t.data->userSwordLv(), c.newLevel);
    EXPECT_EQ(t.data->remainHammeringCount(), c.remain);
    // The remaining count must equal the full need of the new level, which shows that it was
    // refilled and that nothing of the blow was taken off it.
    EXPECT_EQ(t.func->CalcCurrentTotalTouchCount(), c.remain);
    EXPECT_EQ(t.data->attackDamage(), c.attack);
    // A new sword and a new level have separate banners, and a case shows at most one of them. For
    // Finished both pools must stay empty.
    EXPECT_EQ(t.func->idUpPool->inUseCount(), c.effect == LevelUpCase::SwordChange ? 1 : 0);
    EXPECT_EQ(t.func->lvUpPool->inUseCount(), c.effect == LevelUpCase::LevelUp ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Hammering, LevelUpTest,
    ::testing::Values(
        LevelUpCase{"Sword1Level3", 1, 2, 1, 3, 125, 13, LevelUpCase::LevelUp},  // 110 × 0.05 = 5.5 counts as 5
        LevelUpCase{"Sword1CapGivesSword2", 1, 5, 2, 0, 155, 20, LevelUpCase::SwordChange},
        LevelUpCase{"Sword4CapIs5", 4, 5, 5, 0, 450, 250, LevelUpCase::SwordChange},
        LevelUpCase{"Sword5CapIs10", 5, 5, 5, 6, 450 + 6 * 22, 250 + 6 * 25, LevelUpCase::LevelUp},
        LevelUpCase{"Sword5Cap", 5, 10, 6, 0, 800, 650, LevelUpCase::SwordChange},
        LevelUpCase{"Sword42CapGivesTheLast", 42, 10, 43, 0, 25'000'000'000, 500'000'000'000'000, LevelUpCase::SwordChange},
        LevelUpCase{"Sword43CapIs999NotItsTable9999", 43, 10, 43, 11, 38'750'000'000, 1'050'000'002'072'576, LevelUpCase::LevelUp},
        // The last sword has no successor: it stays at its cap, refilled, and hammering goes on.
        LevelUpCase{"Sword43StaysAtItsCap", 43, 999, 43, 999, 1'273'750'000'000, 50'450'000'188'227'584,
                    LevelUpCase::Finished}),
    [](const auto& named) { return std::string(named.param.name); });

TEST(HammeringTest, LastSwordAtItsCapKeepsBeingHammered) {
    GameTestScene t;
    t.data->setUserSwordId(43);
    t.data->setUserSwordLv(999);
    t.data->setGoldMedal_new(0);
    for (int i = 0; i < 3; ++i) {
        // Each round refills the count to 1,273,750,000,000, so it is put back to 1 to let the
        // next blow complete another round.
        t.data->setRemainHammeringCount(1);
        t.func->Hammering(false);
        EXPECT_EQ(t.data->userSwordId(), 43);
        EXPECT_EQ(t.data->userSwordLv(), 999);
        EXPECT_EQ(t.data->remainHammeringCount(), 1'273'750'000'000u);
    }
    // No level-up banner, but each completed round still pays the sword's clear reward.
    EXPECT_EQ(t.func->lvUpPool->inUseCount(), 0);
    // The list starts at 0, so sword 43 is at index 42. Three completed rounds pay its reward
    // three times.
    EXPECT_EQ(t.data->goldMedal_new(), 3 * static_cast<uint64_t>(t.tables->listSwordStringData[42].clearReward));
    // The remaining count is full again here, so this blow is an ordinary one and takes just its
    // own value off.
    const uint64_t remain = t.data->remainHammeringCount();
    const auto r = t.func->Hammering(false);
    EXPECT_EQ(t.data->remainHammeringCount(), remain - r.value);
}

// A store edited outside the game reads as the nearest sword and level the table has.
TEST(HammeringTest, StoredSwordOutsideTheTableReadsAsTheNearestOne) {
    GameTestScene t;
    struct Stored {
        int id, level;
        uint64_t needed;
    };
    // The id is limited to 1 to 43 and the level to 0 up to the sword's cap. Thus -4 at level 2
    // reads as sword 1 and needs 110 + 2 × 5 = 120, and level 50 of sword 1 reads as 5 and needs
    // 110 + 5 × 5 = 135.
    const std::vector<Stored> stored{{0, 0, 110}, {-4, 2, 120}, {1, -5, 110}, {1, 50, 135}, {99, 0, 25'000'000'000}};
    for (const Stored& s : stored) {
        t.data->setUserSwordId(s.id);
        t.data->setUserSwordLv(s.level);
        EXPECT_EQ(t.func->CalcCurrentTotalTouchCount(), s.needed) << s.id << "/" << s.level;
    }
    // Reading leaves the stored values alone, but a level-up starts from the limited ones and
    // stores its result, so the 99 is replaced by 43.
    t.func->SwordLevelUp();  // from the stored 99: sword 43 at level 1
    EXPECT_EQ(t.data->userSwordId(), 43);
    EXPECT_EQ(t.data->userSwordLv(), 1);
}

// Auto blows, counted by the hit effects they show.
class AutoHammeringTest : public ::testing::Test {
protected:
    // Counts the effects in use at this moment, which equals the number of blows as long as none
    // has gone back to the pool.
    int blows() const { return t->func->poolMainSwordEffect->inUseCount(); }
    // Has to come first in a test, as there is no scene before it. The level of skill 3 goes into
    // the store through the scene's setup callback, and the default of 0 gives the interval of two
    // seconds.
    void start(int skill3 = 0) {
        t = std::make_unique<GameTestScene>([skill3](engine::Scene& s, GameTestScene&) {
            s.runtime().store().setInt("__userSkillID_03Lv", skill3);
        });
    }
    std::unique_ptr<GameTestScene> t;
};

TEST_F(AutoHammeringTest, OffUntilToggledThenEveryTwoSecondsOfRealTime) {
    start();
    // The two-second waits run even while automatic hammering is off, so the second one is already
    // half a second old when the toggle comes.
    t->seconds(2.5);
    EXPECT_EQ(blows(), 0);
    EXPECT_EQ(t->data->remainHammeringCount(), 100u);

    t->func->AutoHammeringToggle();
    EXPECT_TRUE(t->data->isAutoHammering());
    t->seconds(1.4);  // 3.9 s: the wait that began at 2 s runs to 4 s
    EXPECT_EQ(blows(), 0);
    t->seconds(0.2);
    EXPECT_EQ(blows(), 1);
    // The blow may have been critical, so the expected loss is taken from the value the game kept
    // for it and not from a fixed 1.
    EXPECT_EQ(t->data->remainHammeringCount(), 100u - t->func->hammeringPowerAndIsCri.value);

    t->runtime.setTimeScale(0);  // real time: the pause does not stop it
    // From 4.1 to 6.1 seconds of real time, which takes in the end of the wait at 6 seconds.
    t->seconds(2);
    EXPECT_EQ(blows(), 2);

    t->func->AutoHammeringToggle();
    // Two more waits end in these four seconds, and neither may bring a blow after the second
    // toggle.
    t->seconds(4);
    EXPECT_EQ(blows(), 2);
}

TEST_F(AutoHammeringTest, Skill3AtItsMaximumBlowsEveryHalfSecond) {
    start(15);
    t->data->setIsAutoHammering(true);
    // Blows fall at 0.5, 1, 1.5 and 2 seconds; the extra tenth keeps the check clear of the last
    // one.
    t->seconds(2.1);
    EXPECT_EQ(blows(), 4);
}

TEST_F(AutoHammeringTest, NoBlowsOnTheRaidPageOrUnderAPopup) {
    start(15);
    t->data->setIsAutoHammering(true);
    t->func->currentPage = game::Func::PAGE::RAID;
    // As long as in the test above, where the same setup gives four blows.
    t->seconds(2.1);
    EXPECT_EQ(blows(), 0);
    t->func->currentPage = game::Func::PAGE::REINFORCE;
    t->pages->openPopupCount = 1;
    t->seconds(1);
    EXPECT_EQ(blows(), 0);
    t->pages->openPopupCount = 0;
    // From 3.1 to 4.1 seconds, with blows at 3.5 and 4. Exactly two shows that the waits that
    // ended on the raid page or under the popup are dropped and not made up for later.
    t->seconds(1);
    EXPECT_EQ(blows(), 2);
}

}  // namespace
