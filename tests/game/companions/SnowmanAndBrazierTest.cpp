/*
 * Checks in simulated time how the snowman produces coins and how a lit brazier spends medals to
 * strengthen hammering. Each test sets the player's data, triggers a companion or lets seconds
 * pass, then counts the coins in flight or the medals left. The two companions share the
 * conditions that silence them, so one parameterised test covers both at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/game/companions/CompanionTestScene.h"

namespace {

using companiontest::CompanionTestScene;
using game::Func;
using PAGE = Func::PAGE;

// Both flags are written in the base scene's callback, so a test body starts with the snowman
// already bought.
struct SnowmanScene : CompanionTestScene {
    explicit SnowmanScene(bool spirit1)
        : CompanionTestScene([spirit1](CompanionTestScene& s) {
              s.data->setIsBuySnowman(true);
              s.data->setIsBuySpirit_1(spirit1);
          }) {}
};

TEST(SnowmanTest, TheSnowmanShowsOnlyOnceBought) {
    CompanionTestScene t;
    EXPECT_FALSE(t.func->snowman->activeSelf());
    t.data->setIsBuySnowman(true);
    t.func->SnowmanRefresh();
    EXPECT_TRUE(t.func->snowman->activeSelf());
}

TEST(SnowmanTest, OneCoinEveryThreeSecondsAfterAFirstWait) {
    SnowmanScene t(false);
    // The two readings bracket the first coin: none at 4.4 s, one at 4.6 s.
    t.seconds(4.4);
    EXPECT_EQ(t.coinsInFlight(), 0);
    t.seconds(0.2);
    EXPECT_EQ(t.coinsInFlight(), 1);
    for (engine::GameObject* coin : t.func->poolCoin->objects()) {
        // The pool also holds coins at rest, whose positions say nothing about the snowman.
        if (!coin->activeSelf()) continue;
        const engine::Vec3 offset = coin->transform().position() - t.func->snowman->transform().position();
        EXPECT_LE(std::abs(offset.x), 0.3f + 0.2f);  // it has begun to fly
    }
}

TEST(SnowmanTest, SpiritOneMakesThreeToFiveCoinsOfEachProduction) {
    for (int run = 0; run < 20; ++run) {
        SnowmanScene t(true);
        t.func->SnowmanMedalCreatAndMoveToUi();
        EXPECT_GE(t.coinsInFlight(), 3);
        EXPECT_LE(t.coinsInFlight(), 5);
        t.runtime.random().range(0, run + 1);  // a different roll next time
    }
    // The counterpart without the spirit: the same call yields exactly one coin.
    SnowmanScene t(false);
    t.func->SnowmanMedalCreatAndMoveToUi();
    EXPECT_EQ(t.coinsInFlight(), 1);
}

struct QuietCase {
    const char* name;
    // Run after the brazier is lit, so it interrupts work in progress instead of preventing the
    // start.
    std::function<void(CompanionTestScene&)> quiet;
};

class CompanionQuietTest : public ::testing::TestWithParam<QuietCase> {};

TEST_P(CompanionQuietTest, OffTheForgeOrUnderAPopupNeitherSnowmanNorBrazierWorks) {
    SnowmanScene t(false);
    t.data->setGoldMedal_new(100);
    t.brazier->BrazierOnOff(true);
    // Lighting has already cost 10 of the 100 medals; 90 is the level that must then hold.
    ASSERT_EQ(t.data->goldMedal_new(), 90u);
    GetParam().quiet(t);
    // Longer than the 4.6 s by which a first coin would be out, and long enough for several
    // brazier payments.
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

TEST(BrazierTest, LitItPaysTenEachSecondAndGoesOutWhenTheMedalsRunShort) {
    CompanionTestScene t;
    // 25 medals cover two payments: 15 are left after lighting, 5 after one second, and the third
    // payment cannot be met.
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
    // 5 is less than the price of 10, so the brazier goes out and the remainder is not touched.
    t.seconds(1);
    EXPECT_EQ(t.data->goldMedal_new(), 5u);
    EXPECT_FALSE(t.brazier->isBrazierWorking());
    EXPECT_FALSE(t.brazier->brazierEnableObj->activeSelf());
    EXPECT_TRUE(t.brazier->brazierDisableObj->activeSelf());
    t.seconds(3);
    EXPECT_EQ(t.data->goldMedal_new(), 5u);
}

TEST(BrazierTest, WithExactlyTenMedalsItChargesOnce) {
    CompanionTestScene t;
    // The limit case: a balance equal to the price is enough, and the second it paid for still
    // burns with 0 medals left.
    t.data->setGoldMedal_new(10);
    t.brazier->BrazierOnOff(true);
    EXPECT_EQ(t.data->goldMedal_new(), 0u);
    EXPECT_TRUE(t.brazier->isBrazierWorking());
    t.seconds(1);
    EXPECT_FALSE(t.brazier->isBrazierWorking());
}

TEST(BrazierTest, TheButtonAsksBeforeLightingAndPutsOutALitBrazier) {
    CompanionTestScene t;
    t.data->setGoldMedal_new(100);
    // With the brazier out, a click opens the popup and stops time, but takes no medals yet.
    t.brazier->ClickBtnBrazier();
    EXPECT_TRUE(t.func->pages[14]->gameObject().activeSelf());
    EXPECT_EQ(t.runtime.timeScale(), 0);
    EXPECT_EQ(t.data->goldMedal_new(), 100u);
    // The popup's confirmation closes it, then lights the brazier.
    t.func->BrazierPopupOnOff(false);
    t.brazier->BrazierOnOff(true);
    EXPECT_EQ(t.data->goldMedal_new(), 90u);
    // With the brazier lit, the same click puts it out without a confirmation.
    t.brazier->ClickBtnBrazier();
    EXPECT_FALSE(t.brazier->isBrazierWorking());
    EXPECT_TRUE(t.brazier->brazierDisableObj->activeSelf());
    // The balance stays at 90: no further seconds are charged and the one already paid is not
    // returned.
    t.seconds(2);
    EXPECT_EQ(t.data->goldMedal_new(), 90u);
}

TEST(BrazierTest, NoSwitchWhileTheCameraSlides) {
    CompanionTestScene t;
    t.data->setGoldMedal_new(100);
    t.func->currentCamMode = Func::CAMMODE::CAMMOVING;
    // The request is refused as a whole: the unlit object stays on show and no medals are taken.
    t.brazier->BrazierOnOff(true);
    EXPECT_TRUE(t.brazier->brazierDisableObj->activeSelf());
    EXPECT_EQ(t.data->goldMedal_new(), 100u);
}

}  // namespace
