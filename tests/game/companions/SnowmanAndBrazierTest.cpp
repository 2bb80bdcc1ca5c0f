/*
 * Runs the snowman's coin production and the brazier's fire in the companion scene and checks the
 * coins in flight, the gold medals and the objects on show. The snowman produces coins on a timer
 * once bought, and spirit 1 turns each single coin into three to five. A lit brazier takes ten
 * gold medals a second and doubles the hammering until the purse cannot pay. Both stand still away
 * from the forge page, under a popup or while the game is paused.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "tests/game/companions/CompanionTestScene.h"

namespace {

using companiontest::CompanionTestScene;
using game::Func;
using PAGE = Func::PAGE;

struct SnowmanScene : CompanionTestScene {
    explicit SnowmanScene(bool spirit1)
        : CompanionTestScene([spirit1](CompanionTestScene& s) {
              // Both purchases are stored through the callback, so the scene starts with them and
              // needs no refresh call.
              s.data->setIsBuySnowman(true);
              s.data->setIsBuySpirit_1(spirit1);
          }) {}
};

TEST(SnowmanTest, TheSnowmanShowsOnlyOnceBought) {
    CompanionTestScene t;
    EXPECT_FALSE(t.func->snowman->activeSelf());
    t.data->setIsBuySnowman(true);
    // The purchase comes after the scene has started and no time runs before the check, so this
    // call has to show the snowman.
    t.func->SnowmanRefresh();
    EXPECT_TRUE(t.func->snowman->activeSelf());
}

TEST(SnowmanTest, OneCoinEveryThreeSecondsAfterAFirstWait) {
    SnowmanScene t(false);
    // The two checks enclose the first coin: none by 4.4 seconds, one by 4.6.
    t.seconds(4.4);
    EXPECT_EQ(t.coinsInFlight(), 0);
    t.seconds(0.2);
    EXPECT_EQ(t.coinsInFlight(), 1);
    for (engine::GameObject* coin : t.func->poolCoin->objects()) {
        // The pool also holds coins that are not in use, and their positions say nothing about
        // this production.
        if (!coin->activeSelf()) continue;
        const engine::Vec3 offset = coin->transform().position() - t.func->snowman->transform().position();
        EXPECT_LE(std::abs(offset.x), 0.3f + 0.2f);  // it has begun to fly
    }
}

struct CoinCountCase {
    const char* name;
    bool spirit1;
    // A pointer to the producing method lets one test body cover both the snowman and the medal
    // drop.
    void (Func::*produce)();
    std::set<int> counts;  // every count of coins that must occur, and no other
};

class CoinCountTest : public ::testing::TestWithParam<CoinCountCase> {};

TEST_P(CoinCountTest, SpiritOneMakesThreeToFiveCoinsOfEachProductionAndEveryCountOccurs) {
    const CoinCountCase& c = GetParam();
    SnowmanScene t(c.spirit1);
    std::set<int> seen;
    // Enough rounds to see every count: if 3, 4 and 5 were equally likely, a given one would be
    // missed with a chance of (2/3)^60, less than one in ten billion.
    for (int production = 0; production < 60; ++production) {
        (t.func->*c.produce)();
        seen.insert(t.coinsInFlight());
        // Hiding the coins brings the count back to zero, so the next round counts its own coins
        // alone.
        for (engine::GameObject* coin : t.func->poolCoin->objects()) coin->setActive(false);
    }
    EXPECT_EQ(seen, c.counts);
}

INSTANTIATE_TEST_SUITE_P(
    Companions, CoinCountTest,
    ::testing::Values(CoinCountCase{"Snowman", false, &Func::SnowmanMedalCreatAndMoveToUi, {1}},
                      CoinCountCase{"SnowmanWithSpiritOne", true, &Func::SnowmanMedalCreatAndMoveToUi, {3, 4, 5}},
                      CoinCountCase{"MedalDrop", false, &Func::MedalCreatAndMoveToUi, {1}},
                      CoinCountCase{"MedalDropWithSpiritOne", true, &Func::MedalCreatAndMoveToUi, {3, 4, 5}}),
    [](const auto& named) { return std::string(named.param.name); });

struct QuietCase {
    const char* name;
    std::function<void(CompanionTestScene&)> quiet;
};

class CompanionQuietTest : public ::testing::TestWithParam<QuietCase> {};

TEST_P(CompanionQuietTest, OffTheForgeOrUnderAPopupNeitherSnowmanNorBrazierWorks) {
    SnowmanScene t(false);
    t.data->setGoldMedal_new(100);
    // Lighting takes the first ten medals at once, so 90 is the amount that the quiet time must
    // leave untouched.
    t.brazier->BrazierOnOff(true);
    ASSERT_EQ(t.data->goldMedal_new(), 90u);
    GetParam().quiet(t);
    // Six seconds would otherwise bring a coin, due by 4.6 seconds, and several more payments of
    // ten.
    t.seconds(6);
    EXPECT_EQ(t.coinsInFlight(), 0);
    EXPECT_EQ(t.data->goldMedal_new(), 90u);
    EXPECT_TRUE(t.brazier->isBrazierWorking());  // keeps its flag
}

INSTANTIATE_TEST_SUITE_P(
    Companions, CompanionQuietTest,
    ::testing::Values(QuietCase{"OnTheRaidPage", [](CompanionTestScene& s) { s.func->currentPage = PAGE::RAID; }},
                      QuietCase{"UnderAPopup", [](CompanionTestScene& s) { s.popup->show(true); }},
                      QuietCase{"WhileItsPopupPauses", [](CompanionTestScene& s) { s.func->BrazierPopupOnOff(true); }}),
    [](const auto& named) { return std::string(named.param.name); });

// 25 medals pay twice, leaving 15 and then 5. The next second finds less than ten, so it takes
// nothing and puts the fire out.
TEST(BrazierTest, LitItPaysTenEachSecondAndGoesOutWhenTheMedalsRunShort) {
    CompanionTestScene t;
    t.data->setGoldMedal_new(25);
    EXPECT_FALSE(t.brazier->isBrazierWorking());
    t.brazier->BrazierOnOff(true);
    EXPECT_EQ(t.data->goldMedal_new(), 15u);  // the first second is paid at once
    EXPECT_TRUE(t.brazier->isBrazierWorking());
    EXPECT_TRUE(t.brazier->brazierEnableObj->activeSelf());
    EXPECT_FALSE(t.brazier->brazierDisableObj->activeSelf());
    EXPECT_EQ(t.func->Hammering(false).value, 2u);  // power 1, doubled
    t.seconds(1);
    EXPECT_EQ(t.data->goldMedal_new(), 5u);
    t.seconds(1);
    EXPECT_EQ(t.data->goldMedal_new(), 5u);
    EXPECT_FALSE(t.brazier->isBrazierWorking());
    EXPECT_FALSE(t.brazier->brazierEnableObj->activeSelf());
    EXPECT_TRUE(t.brazier->brazierDisableObj->activeSelf());
    // The remaining medals are not touched later and the brazier does not light itself again.
    t.seconds(3);
    EXPECT_EQ(t.data->goldMedal_new(), 5u);
}

TEST(BrazierTest, WithExactlyTenMedalsItChargesOnce) {
    CompanionTestScene t;
    t.data->setGoldMedal_new(10);
    t.brazier->BrazierOnOff(true);
    EXPECT_EQ(t.data->goldMedal_new(), 0u);
    // An empty purse does not end the second already paid for; the fire goes out when the next
    // payment is due.
    EXPECT_TRUE(t.brazier->isBrazierWorking());
    t.seconds(1);
    EXPECT_FALSE(t.brazier->isBrazierWorking());
}

TEST(BrazierTest, TheButtonAsksBeforeLightingAndPutsOutALitBrazier) {
    CompanionTestScene t;
    t.data->setGoldMedal_new(100);
    // With the brazier unlit, the click just opens the popup, which stops time and costs nothing
    // yet.
    t.brazier->ClickBtnBrazier();
    EXPECT_TRUE(t.func->pages[14]->gameObject().activeSelf());
    EXPECT_EQ(t.runtime.timeScale(), 0);
    EXPECT_EQ(t.data->goldMedal_new(), 100u);
    // The popup's confirmation closes it, then lights the brazier.
    t.func->BrazierPopupOnOff(false);
    t.brazier->BrazierOnOff(true);
    EXPECT_EQ(t.data->goldMedal_new(), 90u);
    // A lit brazier goes out without asking, and the ten medals already paid are not returned.
    t.brazier->ClickBtnBrazier();
    EXPECT_FALSE(t.brazier->isBrazierWorking());
    EXPECT_TRUE(t.brazier->brazierDisableObj->activeSelf());
    t.seconds(2);
    EXPECT_EQ(t.data->goldMedal_new(), 90u);
}

TEST(BrazierTest, NoSwitchWhileTheCameraSlides) {
    CompanionTestScene t;
    t.data->setGoldMedal_new(100);
    // While the camera moves the switch is ignored as a whole: the unlit object stays on show and
    // the first ten medals are not taken.
    t.func->currentCamMode = Func::CAMMODE::CAMMOVING;
    t.brazier->BrazierOnOff(true);
    EXPECT_TRUE(t.brazier->brazierDisableObj->activeSelf());
    EXPECT_EQ(t.data->goldMedal_new(), 100u);
}

}  // namespace
