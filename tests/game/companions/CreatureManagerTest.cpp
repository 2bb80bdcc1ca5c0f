/*
 * Drives the creature panel inside a complete companion scene and compares the stored values with
 * the panel's texts, buttons and pooled effects after each step. A test either stores values
 * through the callback given to the scene, so that the panel starts from them, or changes them
 * later with the data setters, storeCreature and feed. Level 0 is the egg, which counts down and
 * hatches into level 1. From then on gold medals raise the level, except at levels 5 and 15, where
 * gems are needed as well, up to level 30.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/game/companions/CompanionTestScene.h"

namespace {

using companiontest::CompanionTestScene;

// The panel reads the stored state one second after the scene starts.
struct PanelScene : CompanionTestScene {
    // The callback goes to the base scene, so whatever it stores is in place before the second
    // below runs.
    explicit PanelScene(std::function<void(CompanionTestScene&)> before = {}) : CompanionTestScene(std::move(before)) {
        seconds(1);
    }
};

TEST(CreatureHatchTest, EggCountsDownFromAWholeHourAndHatchesAtZero) {
    PanelScene t;
    EXPECT_EQ(t.text("txtLvAndName"), "<color=purple>Lv.00 </color>드래곤의 알");
    // The text holds minutes and seconds only, so the full 3600 seconds read 00:00, and one second
    // later 3599 = 59 * 60 + 59 reads 59:59.
    EXPECT_EQ(t.text("txtHatchingRemainSec"), "부화까지 00:00");
    EXPECT_EQ(t.text("txtHatchingRemainSecBtn"), "부화까지 00:00");
    EXPECT_TRUE(t.object("listCreature 0").activeSelf());
    EXPECT_FALSE(t.interactable("btnFeed"));
    EXPECT_FALSE(t.object("objGemPrice").activeSelf());
    t.seconds(1);
    EXPECT_EQ(t.text("txtHatchingRemainSec"), "부화까지 59:59");
    EXPECT_EQ(t.data->creatureHatchingRemainSec(), 3599);

    // The countdown is play time: it stands still while the game is paused.
    t.runtime.setTimeScale(0);
    t.seconds(3);
    EXPECT_EQ(t.data->creatureHatchingRemainSec(), 3599);
    t.runtime.setTimeScale(1);

    // Two seconds stand in for the rest of the hour: the first leaves 1 and still an egg, the
    // second reaches zero and hatches.
    t.data->setCreatureHatchingRemainSec(2);
    t.seconds(1);
    EXPECT_EQ(t.text("txtHatchingRemainSec"), "부화까지 00:01");
    EXPECT_EQ(t.data->currentCreatureLv(), 0);
    t.seconds(1);
    EXPECT_EQ(t.data->currentCreatureLv(), 1);
    // The stored level, the panel and Func must all arrive at 1 within the same second.
    EXPECT_EQ(t.creatures->currentCreatureIndex, 1);
    EXPECT_EQ(t.func->currentCreatureIndex(), 1);
    EXPECT_EQ(t.text("txtLvAndName"), "<color=purple>Lv.01 </color>샤샤 [수습]");
    EXPECT_EQ(t.text("txtHatchingRemainSec"), "");
    EXPECT_EQ(t.text("txtDesc1"),
              "3초에 한 번 <color=green>수동 제련력</color>의 <color=yellow>300%</color> 수치로 제련화면에서 제련을 해준다.");
    EXPECT_EQ(t.text("txtDesc2"), "보스에게 3초에 한 번 현재 강화중인 <color=orange>방패방어력</color>의 "
                                  "<color=yellow>60%</color> 수치로 5연속 공격을 한다.");
    EXPECT_EQ(t.effectsShown(t.creatures->creatureIdUpPool), 1);
    EXPECT_TRUE(t.object("Creature").activeSelf());
    EXPECT_TRUE(t.interactable("btnFeed"));
    // The countdown is over for good.
    t.seconds(2);
    EXPECT_EQ(t.data->currentCreatureLv(), 1);
}

// The effects sit in the panel, which is closed when the scene starts: a hatch then shows no effect,
// nor one left standing when the panel opens later.
TEST(CreatureHatchTest, AHatchWhileThePanelIsClosedLeavesNoEffectOverItWhenItOpens) {
    // Declared outside the scene because the callback fills it while t is still being constructed.
    engine::GameObject* effects = nullptr;
    PanelScene t([&effects](CompanionTestScene& s) {
        // The second run by PanelScene does not use up the countdown, so this last second is still
        // left for the call after construction.
        s.data->setCreatureHatchingRemainSec(1);
        effects = &s.creatures->creatureIdUpPool->gameObject();
        effects->setActive(false);
    });
    t.seconds(1);
    ASSERT_EQ(t.data->currentCreatureLv(), 1);
    effects->setActive(true);
    // An effect shown in the open panel is gone after two seconds, as the end of this test checks,
    // so one still counted here would be left standing.
    t.seconds(2);
    EXPECT_EQ(t.effectsShown(t.creatures->creatureIdUpPool), 0);
    // The table is indexed by level, so entry 1 is what level 1 needs. The purse gets exactly that
    // amount and one feed spends it all.
    const uint64_t required = t.tables->listCreatureStringData[1].requireMedal;
    t.data->setGoldMedal_new(required);
    t.feed(static_cast<float>(required));
    ASSERT_EQ(t.data->currentCreatureLv(), 2);
    EXPECT_EQ(t.effectsShown(t.creatures->creatureIdUpPool), 1) << "with the panel open, a level-up shows it";
    t.seconds(2);
    EXPECT_EQ(t.effectsShown(t.creatures->creatureIdUpPool), 0);
}

TEST(CreatureHatchTest, HatchedCreatureStartsWithoutACountdown) {
    PanelScene t([](CompanionTestScene& s) { s.data->setCurrentCreatureLv(7); });
    EXPECT_EQ(t.func->currentCreatureIndex(), 7);
    t.seconds(2);
    // Two seconds at level 7 take nothing off the whole hour.
    EXPECT_EQ(t.data->creatureHatchingRemainSec(), 3600);
    EXPECT_EQ(t.text("txtLvAndName"), "<color=purple>Lv.07 </color>샤샤 [정예]");
}

// Values edited outside the game or restored from a record: the egg and the level stay within
// what the game can count, however far outside the stored value is.
TEST(CreatureHatchTest, StoredValuesOutsideTheirRangeHatchOnceAndStayInRange) {
    struct Case {
        const char* name;
        int countdown, level;
        int levelAfter;
    };
    // INT32_MIN cannot lose another second without overflowing and -1 is already past zero, so
    // waiting for exactly zero would fail for both. INT32_MAX has no room for one more level and
    // must come out as 30.
    for (const Case c :
         {Case{"a countdown at the lowest int", INT32_MIN, 0, 1}, Case{"a countdown past its end", -1, 0, 1},
          Case{"a level at the highest int while the egg hatches", 1, 0, 30}}) {
        SCOPED_TRACE(c.name);
        PanelScene t([&](CompanionTestScene& s) {
            s.data->setCreatureHatchingRemainSec(c.countdown);
            s.data->setCurrentCreatureLv(c.level);
        });
        // This level has to be written after construction: a scene that starts with a hatched
        // creature runs no countdown, and then no hatch would meet the value.
        if (c.levelAfter == 30) t.data->setCurrentCreatureLv(INT32_MAX);  // while the countdown runs
        t.seconds(1);
        EXPECT_EQ(t.data->currentCreatureLv(), c.levelAfter);
        // Reading the store by its key shows that the corrected level was saved and not just
        // returned by the getter. The default of -1 would reveal a missing key.
        EXPECT_EQ(t.runtime.store().getInt("__currentCreatureLv", -1), c.levelAfter);
        EXPECT_LE(t.data->creatureHatchingRemainSec(), 3600);
        EXPECT_GE(t.data->creatureHatchingRemainSec(), 0);
    }
}

struct FeedCase {
    const char* name;
    int level;
    // Medals fed within the current level, so a level-up takes the count back to 0.
    uint64_t fedBefore;
    float amount;
    int levelAfter;
    uint64_t fedAfter;
    bool upgrade, feed;  // interactable afterwards
    const char* gemPrice;  // nullptr: hidden
    // A feed that levels up shows the first effect, one that does not shows the second, and
    // feeding nothing shows neither.
    int idUps, feedSuccesses;
};

class CreatureFeedTest : public ::testing::TestWithParam<FeedCase> {};

// At level 4, 60,000 fed plus 40,000 meets the 100,000 and gives level 5 with nothing fed. At
// level 5, 20,000 plus 100,000 meets the 120,000, but the level stays, the count stays full and
// the upgrade button takes over from the feed button.
TEST_P(CreatureFeedTest, FeedingToTheRequirementLevelsUpExceptAtTheEvolutionLevels) {
    const FeedCase& c = GetParam();
    PanelScene t;
    t.data->setGoldMedal_new(1'000'000);
    t.storeCreature(c.level, c.fedBefore);
    t.feed(c.amount);
    EXPECT_EQ(t.data->currentCreatureLv(), c.levelAfter);
    EXPECT_EQ(t.data->currentLvGetMedalInRequireAmount(), c.fedAfter);
    // Each medal fed costs one gold medal. The amounts are whole numbers below 2^24, which a float
    // holds exactly, so the cast loses nothing.
    EXPECT_EQ(t.data->goldMedal_new(), 1'000'000 - static_cast<uint64_t>(c.amount));
    EXPECT_EQ(t.interactable("btnUpgrade"), c.upgrade);
    EXPECT_EQ(t.interactable("btnFeed"), c.feed);
    EXPECT_EQ(t.interactable("sldFeedPrice"), c.feed);
    // The price depends on the level and not on the medals fed: arriving at level 5 already shows
    // 600 while the upgrade button is still disabled.
    EXPECT_EQ(t.object("objGemPrice").activeSelf(), c.gemPrice != nullptr);
    if (c.gemPrice) {
        EXPECT_EQ(t.text("txtGemDynamicPrice"), c.gemPrice);
    }
    EXPECT_EQ(t.effectsShown(t.creatures->creatureIdUpPool), c.idUps);
    EXPECT_EQ(t.effectsShown(t.creatures->creatureFeedSuccessPool), c.feedSuccesses);
    EXPECT_FLOAT_EQ(t.slider().value(), 0);
    EXPECT_FALSE(t.creatures->isFeedClicking);
}

// Requirements: level 4 needs 100,000, level 5 120,000, level 15 600,000.
INSTANTIATE_TEST_SUITE_P(
    CreatureManager, CreatureFeedTest,
    ::testing::Values(FeedCase{"Level4ToItsRequirement", 4, 60'000, 40'000, 5, 0, false, true, "600", 1, 0},
                      FeedCase{"Level4PartWay", 4, 0, 30'000, 4, 30'000, false, true, nullptr, 0, 1},
                      FeedCase{"Level5ToItsRequirement", 5, 20'000, 100'000, 5, 120'000, true, false, "600", 0, 1},
                      FeedCase{"Level15ToItsRequirement", 15, 0, 600'000, 15, 600'000, true, false, "1,500", 0, 1},
                      FeedCase{"NothingFed", 4, 10'000, 0, 4, 10'000, false, true, nullptr, 0, 0}),
    [](const auto& named) { return std::string(named.param.name); });

// TEST takes CreatureFeedTest as a plain suite name, without the fixture's parameter. The
// parameterised cases run under CreatureManager/CreatureFeedTest, so the names do not clash.
TEST(CreatureFeedTest, TooFewMedalsPayNothingAndChangeNothing) {
    PanelScene t;
    t.data->setGoldMedal_new(999);
    t.storeCreature(2, 100);
    // The purse is one medal short, and the feed is refused as a whole instead of paying the 999.
    t.feed(1000);
    EXPECT_EQ(t.data->goldMedal_new(), 999u);
    EXPECT_EQ(t.data->currentLvGetMedalInRequireAmount(), 100u);
    EXPECT_FALSE(t.creatures->isFeedClicking);
}

TEST(CreatureFeedTest, TheSliderReachesOnlyWhatTheLevelStillNeedsAndShowsTheAmount) {
    PanelScene t;
    t.storeCreature(1, 28'500);  // level 1 needs 30,000
    // 30,000 less the 28,500 already fed leaves 1,500, so the 5000 set next is cut to that, and
    // the text shows the cut amount.
    EXPECT_FLOAT_EQ(t.slider().maxValue(), 1500);
    t.slider().setValue(5000);
    EXPECT_EQ(t.text("txtFeedDynamicPrice"), "1,500");
    t.slider().setValue(0);
    EXPECT_EQ(t.text("txtFeedDynamicPrice"), "0");
}

TEST(CreatureFeedTest, ProgressShowsTheFedShareWithTwoDecimals) {
    PanelScene t;
    t.storeCreature(1, 15'000);
    EXPECT_FLOAT_EQ(t.creatures->imgExpFill->fillAmount(), 0.5f);
    EXPECT_EQ(t.text("txtExp"), "Exp 50.00%");
    // 1,500 of 30,000 is 5 percent, and the whole part is padded to two digits.
    t.storeCreature(1, 1'500);
    EXPECT_EQ(t.text("txtExp"), "Exp 05.00%");
}

struct EvolveCase {
    const char* name;
    int level;
    uint64_t gems;
    int levelAfter;
    uint64_t gemsAfter;
    int evolutions;
};

class CreatureEvolveTest : public ::testing::TestWithParam<EvolveCase> {};

TEST_P(CreatureEvolveTest, EvolutionCostsItsGemsOrNothingHappens) {
    const EvolveCase& c = GetParam();
    PanelScene t;
    t.data->setGem(c.gems);
    const uint64_t required = t.tables->listCreatureStringData[static_cast<size_t>(c.level)].requireMedal;
    // With the medal requirement already met, the gems alone decide whether the evolution happens.
    t.storeCreature(c.level, required);
    t.creatures->ClickBtnUpgrade();
    EXPECT_EQ(t.data->currentCreatureLv(), c.levelAfter);
    EXPECT_EQ(t.data->gem(), c.gemsAfter);
    // A refused evolution keeps the medals already fed, while a paid one starts the next level at
    // zero.
    EXPECT_EQ(t.data->currentLvGetMedalInRequireAmount(), c.levelAfter == c.level ? required : 0);
    EXPECT_EQ(t.effectsShown(t.creatures->creatureEvolutionPool), c.evolutions);
    EXPECT_FALSE(t.creatures->isUpgradeClicking);
}

// Levels 5 and 15 cost 600 and 1,500 gems. Each is tried one gem short and with enough: 600 leaves
// 0, and 2,000 leaves 500.
INSTANTIATE_TEST_SUITE_P(CreatureManager, CreatureEvolveTest,
                         ::testing::Values(EvolveCase{"Level5With599Gems", 5, 599, 5, 599, 0},
                                           EvolveCase{"Level5With600Gems", 5, 600, 6, 0, 1},
                                           EvolveCase{"Level15With1499Gems", 15, 1499, 15, 1499, 0},
                                           EvolveCase{"Level15With1500Gems", 15, 2000, 16, 500, 1}),
                         [](const auto& named) { return std::string(named.param.name); });

TEST(CreatureMaxLevelTest, AtLevel30NothingCanBeFedOrBought) {
    PanelScene t;
    // Both purses are filled so that a refusal can come only from the level and not from a lack of
    // funds.
    t.data->setGoldMedal_new(5000);
    t.data->setGem(5000);
    t.storeCreature(30);
    EXPECT_EQ(t.text("txtLvAndName"), "<color=purple>Lv.MAX </color>홀리라이트 샤샤 [마스터]");
    EXPECT_FALSE(t.interactable("btnUpgrade"));
    EXPECT_FALSE(t.interactable("btnFeed"));
    EXPECT_FALSE(t.interactable("sldFeedPrice"));
    EXPECT_FALSE(t.object("objGemPrice").activeSelf());
    EXPECT_EQ(t.text("txtExp"), "Exp MAX");
    // Calling the handlers directly bypasses the disabled buttons, so the handlers themselves have
    // to refuse at the last level.
    t.creatures->ClickBtnFeed();
    t.creatures->ClickBtnUpgrade();
    EXPECT_EQ(t.data->currentCreatureLv(), 30);
    EXPECT_EQ(t.data->goldMedal_new(), 5000u);
    EXPECT_EQ(t.data->gem(), 5000u);
}

// Forms count from 0 and change after levels 5 and 15, so the cases sit on both sides of each
// change and at both ends of the range.
struct FormCase {
    int level;
    int form;
};

class CreatureFormTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(CreatureFormTest, EachLevelShowsItsFormInThePanelAndOnTheForge) {
    const FormCase& c = GetParam();
    PanelScene t;
    t.storeCreature(c.level);
    t.seconds(0.2);  // the acting creature picks its form as its routine starts
    EXPECT_EQ(t.creatures->creatureManagerCreatureIndex, c.form);
    // Object 0 is the egg, and the three forms follow twice, at 1 to 3 and at 4 to 6. Form 1
    // therefore shows objects 2 and 5 and hides the other five.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(t.creatures->listCreature[static_cast<size_t>(i)]->activeSelf(), i == 1 + c.form || i == 4 + c.form)
            << "panel object " << i;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(t.creature->creatures[static_cast<size_t>(i)]->activeSelf(), i == c.form);
}

INSTANTIATE_TEST_SUITE_P(CreatureManager, CreatureFormTest,
                         ::testing::Values(FormCase{1, 0}, FormCase{5, 0}, FormCase{6, 1}, FormCase{15, 1},
                                           FormCase{16, 2}, FormCase{30, 2}),
                         [](const auto& named) { return "Level" + std::to_string(named.param.level); });

TEST(CreatureFormTest, AnEvolutionChangesTheActingFormAtOnce) {
    PanelScene t;
    t.data->setGem(600);
    // The full 120,000 medals and exactly 600 gems make the evolution from level 5 possible.
    t.storeCreature(5, 120'000);
    t.seconds(0.2);
    ASSERT_TRUE(t.creature->creatures[0]->activeSelf());
    // No time runs between the click and the checks, so the click itself must swap the forms
    // without waiting for the creature's routine.
    t.creatures->ClickBtnUpgrade();
    EXPECT_FALSE(t.creature->creatures[0]->activeSelf());
    EXPECT_TRUE(t.creature->creatures[1]->activeSelf());
}

}  // namespace
