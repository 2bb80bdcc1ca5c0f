/*
 * Plays the candy game on an events test scene and checks it from the first candy to the paid
 * medals. Two tests check the combo reward formula by itself; the others spawn candies or open the
 * result popup, step the scene by frames or seconds, and read the popup, the pools and the stored
 * medals. A run ends when no candy is left in play, which shows the result popup. The popup takes
 * the combo over, and the medals reach the stored count some time after it is confirmed or closes
 * by itself, so time has to pass before the balance is read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "tests/game/events/EventsTestScene.h"

namespace {

using eventstest::EventsTestScene;
using eventstest::kResultPopup;
using game::ComboResultScript;

TEST(CandyComboTest, RewardIsTheComboTimesAMultiplierThatGrowsWithIt) {
    struct Case {
        uint64_t combo, medals;
    };
    // From 9 on, the pairs stand on both sides of a change of multiplier: 9 pays 9 × 10 = 90 and
    // 10 pays 10 × 11 = 110; 499 still gets 27 while 500 gets 30. The last pair shows that 100000
    // is still paid at 30.
    for (const Case c : {Case{0, 0}, Case{1, 10}, Case{9, 90}, Case{10, 110}, Case{99, 1881}, Case{100, 2000},
                         Case{499, 27 * 499}, Case{500, 15000}, Case{100000, 3000000}})
        EXPECT_EQ(ComboResultScript::CalcResultMedal(c.combo), c.medals) << "combo " << c.combo;
}

// Each row of the multiplier table from its first combo; the combo just below it still has the
// multiplier of the row before.
TEST(CandyComboTest, EveryMultiplierRowStartsAtItsFirstCombo) {
    struct Row {
        uint64_t fromCombo, multiplier;
    };
    constexpr Row kRows[]{{1, 10},   {10, 11},  {20, 12},  {30, 13},  {40, 14},  {50, 15},  {60, 16},
                          {70, 17},  {80, 18},  {90, 19},  {100, 20}, {150, 21}, {200, 22}, {250, 23},
                          {300, 24}, {350, 25}, {400, 26}, {450, 27}, {500, 30}};
    uint64_t below = 0;  // a combo of 0 pays nothing
    for (const Row row : kRows) {
        // The table starts at combo 1, so the unsigned subtraction gives 0 there and cannot wrap.
        // For the row that starts at 150, the two checks are 150 × 21 and 149 × 20.
        const uint64_t first = row.fromCombo, last = row.fromCombo - 1;
        EXPECT_EQ(ComboResultScript::CalcResultMedal(first), first * row.multiplier) << "combo " << first;
        EXPECT_EQ(ComboResultScript::CalcResultMedal(last), last * below) << "combo " << last;
        below = row.multiplier;
    }
}

// The scene is a base class, so test bodies use its members and helpers directly, and googletest
// builds a new one for each test.
struct CandyTest : ::testing::Test, EventsTestScene {
    // Seconds until the result popup shows, or -1 after ten.
    double secondsUntilResult() {
        // Counting from 1 makes a popup after the first frame give 1/60 and not 0, so a positive
        // result always means that the popup showed.
        for (int frame = 1; frame <= 600; ++frame) {
            frames(1);
            if (shown(kResultPopup)) return frame / 60.0;
        }
        return -1;
    }
};

TEST_F(CandyTest, GravityGrowsWithTheCandiesInPlayUpToFifteenAndNoCandyComesBeyondSixteen) {
    candies->SpawnRollipop();
    EXPECT_EQ(gravity(), (engine::Vec2{0, -6}));
    // The first candy counts too, so there are taps + 1 in play. Tap 14 makes 15 candies and a
    // gravity of -20; tap 15 makes the sixteenth candy and leaves the gravity at -20.
    for (int taps = 1; taps <= 15; ++taps) {
        candies->SpawnRollipopClone({0, 0, 0});
        const float expected = -5.0f - static_cast<float>(std::min(taps + 1, 15));
        ASSERT_EQ(gravity(), (engine::Vec2{0, expected})) << "after tap " << taps;
    }
    EXPECT_EQ(candies->candyCount, 16u);

    candies->SpawnRollipopClone({0, 0, 0});
    EXPECT_EQ(candies->comboTouch, 16u) << "the tap still counts";
    EXPECT_EQ(candies->candyCount, 16u);
    EXPECT_EQ(candiesInPlay().size(), 16u);

    // As they leave, the gravity eases back; the last one shows the result.
    for (engine::GameObject* candy : candiesInPlay()) {
        candy->setActive(false);
        const uint64_t left = candies->candyCount;
        // The last candy to leave takes the count to 0 and opens the popup, so these checks stop
        // at one candy. With 15 left the gravity is still -20, with 14 it is -19.
        if (left > 0) {
            EXPECT_EQ(gravity(), (engine::Vec2{0, -5.0f - static_cast<float>(std::min<uint64_t>(left, 15))}));
            EXPECT_FALSE(shown(kResultPopup));
        }
    }
    EXPECT_EQ(gravity(), (engine::Vec2{0, -5}));
    EXPECT_TRUE(shown(kResultPopup));
}

TEST_F(CandyTest, ATapKicksTheCandyUpAndAddsOneBesideIt) {
    candies->SpawnRollipop();
    // Falling for ten frames gives the candy a speed of its own, so the kick has to be read as a
    // change of velocity and not as the velocity after the tap.
    frames(10);
    auto* tapped = candiesInPlay().front()->getComponent<game::RollipopScript>();
    const engine::Vec3 at = tapped->transform().localPosition();
    const engine::Vec2 before = tapped->gameObject().getComponent<engine::PhysicsBody>()->velocity();

    tapped->RollipopCleavage();
    EXPECT_EQ(candies->comboTouch, 1u);
    ASSERT_EQ(candiesInPlay().size(), 2u);
    // Picks whichever of the two is not the tapped candy, so the test does not depend on the order
    // of the list.
    engine::GameObject* added = candiesInPlay()[0] == &tapped->gameObject() ? candiesInPlay()[1] : candiesInPlay()[0];
    EXPECT_EQ(added->transform().localPosition(), (at + engine::Vec3{50, 0, 0}));
    EXPECT_EQ(added->parent()->name(), "Lollipop Area");
    // Both get a kick of a whole (−2…1, 6…7) metres per second, the new one from rest.
    auto isKick = [](engine::Vec2 v) {
        const float x = std::round(v.x), y = std::round(v.y);
        return std::abs(v.x - x) < 1e-3f && std::abs(v.y - y) < 1e-3f && x >= -2 && x <= 1 && (y == 6 || y == 7);
    };
    const engine::Vec2 kick = added->getComponent<engine::PhysicsBody>()->velocity();
    EXPECT_TRUE(isKick(kick)) << kick.x << ", " << kick.y;
    const engine::Vec2 change = tapped->gameObject().getComponent<engine::PhysicsBody>()->velocity() - before;
    EXPECT_TRUE(isKick(change)) << change.x << ", " << change.y;
    EXPECT_EQ(candies->comboPool->objects()[0]->child(0)->getComponent<engine::Text>()->text(), "1")
        << "the combo number";
}

TEST_F(CandyTest, ARunWithoutTapsPaysOneMedalForTheCandyAndNothingForTheCombo) {
    candies->SpawnRollipop();
    const double seconds = secondsUntilResult();
    // Also fails on the -1 that stands for no popup within ten seconds.
    ASSERT_GT(seconds, 0) << "the candy never reached the bottom wall";
    EXPECT_EQ(candies->candyCount, 0u);
    EXPECT_EQ(text("txtComboCount"), "0");
    // The number stands between markup tags. Searching with both brackets keeps a 10 or a 30 from
    // passing as 0.
    EXPECT_NE(text("txtGetMedal").find(">0<"), std::string::npos) << text("txtGetMedal");
    result->ClickBtnConfirm();
    // The local variable named seconds hides the scene's method of that name, so the call needs
    // this->.
    this->seconds(6);
    EXPECT_FALSE(shown(kResultPopup));
    EXPECT_EQ(data->goldMedal_new(), 1u) << "the candy's own medal, flown to the counter";
    EXPECT_EQ(func->poolCoinDump->inUseCount(), 0);
}

TEST_F(CandyTest, WithSpiritOneBoughtAPayoutCheersItAndFliesThreeToFiveMedals) {
    int cheers = 0;
    using Spirit = game::SpiritController;
    runtime.scene().instance<Spirit>()->OnMotionChangeEvent.subscribe(
        [&cheers](Spirit::SPIRIT_TYPE type, Spirit::SPIRIT_MOTION motion) {
            if (type == Spirit::SPIRIT_TYPE::SPIRIT1 && motion == Spirit::SPIRIT_MOTION::ACTION) ++cheers;
        });
    auto* goal = runtime.scene().findWithTag("coinGoal")->getComponent<engine::ObjectPool>();
    for (const bool bought : {false, true}) {
        SCOPED_TRACE(bought ? "spirit 1 bought" : "no spirit 1");
        data->setIsBuySpirit_1(bought);
        // The subscription lasts for both rounds, so the counter has to start again from 0 in the
        // second.
        cheers = 0;
        candies->SpawnRollipop();
        // The difference counts the medals of this payout alone, whatever the pool already had in
        // use.
        const int before = goal->inUseCount();
        candiesInPlay().front()->getComponent<game::RollipopScript>()->LollipopMedalCreatAndMoveToUi();
        const int flown = goal->inUseCount() - before;
        EXPECT_EQ(cheers, bought ? 1 : 0);
        if (bought) {
            EXPECT_GE(flown, 3);
            EXPECT_LE(flown, 5);
        } else {
            EXPECT_EQ(flown, 1);
        }
        // Taking the only candy out of play ends the run. Confirming the popup and waiting six
        // seconds clears it away before the next round spawns its candy.
        candiesInPlay().front()->setActive(false);
        result->ClickBtnConfirm();
        this->seconds(6);
    }
}

TEST_F(CandyTest, TheCountDownPaysOnceWhetherOrNotConfirmIsClicked) {
    for (const bool clicked : {false, true}) {
        SCOPED_TRACE(clicked ? "confirmed after two seconds" : "left to close by itself");
        // Both rounds use the same scene and store, so the balance goes back to 0 and 90 is the
        // right total in each.
        data->setGoldMedal_new(0);
        candies->comboTouch = 9;
        runtime.service<engine::UiElements>().show(kResultPopup, engine::UiElement::kDefaultCategory, true);
        EXPECT_EQ(candies->comboTouch, 0u) << "the popup takes the combo";
        EXPECT_EQ(text("txtComboCount"), "9");
        std::string counted;
        // The half second puts the readings in the middle of each count, at 0.5, 1.5, 2.5, 3.5 and
        // 4.5 seconds, away from the moments when the number changes.
        this->seconds(0.5);
        for (int second = 0; second < 5; ++second) {
            counted += text("txtDesc");
            // The click comes at 2.5 seconds, just after the 3 is read. The countdown still has to
            // run on through 2 and 1, as a confirmation does not close the popup early.
            if (clicked && second == 2) result->ClickBtnConfirm();
            if (second < 4) this->seconds(1);
        }
        EXPECT_EQ(counted, "54321");
        EXPECT_EQ(text("txtLabelDesc"), "초 후 자동으로 닫힙니다");
        EXPECT_TRUE(shown(kResultPopup));
        this->seconds(1);
        EXPECT_FALSE(shown(kResultPopup));
        this->seconds(2);
        EXPECT_EQ(data->goldMedal_new(), 90u);
        // The popup has closed and its reward is paid by now, so another confirmation must leave
        // the 90 medals (9 × 10) unchanged.
        result->ClickBtnConfirm();
        this->seconds(2);
        EXPECT_EQ(data->goldMedal_new(), 90u) << "taken once";
    }
}

// The mended fault: a huge reward used to take the display pool once per medal in one frame.
TEST_F(CandyTest, AHundredThousandTapsEndTheRunAndTheHugeRewardIsPaidWholeWithFewMedalsShown) {
    candies->SpawnRollipop();
    for (int i = 0; i < 4; ++i) candies->SpawnRollipopClone({0, 0, 0});
    ASSERT_EQ(candies->candyCount, 5u);
    // Sets the combo one short of 100000, so the next tap reaches it. That tap clears the five
    // candies at once and opens the popup, with 100000 × 30 = 3,000,000 medals to pay.
    candies->comboTouch = 99999;
    candies->SpawnRollipopClone({0, 0, 0});
    EXPECT_TRUE(candiesInPlay().empty());
    ASSERT_TRUE(shown(kResultPopup));
    EXPECT_EQ(text("txtComboCount"), "100,000");
    EXPECT_NE(text("txtGetMedal").find(">3,000,000<"), std::string::npos) << text("txtGetMedal");

    this->seconds(3);  // the candies' own medals land first
    const uint64_t before = data->goldMedal_new();
    result->ClickBtnConfirm();
    // The number of medals drawn is fixed and does not follow the reward; the balance below still
    // has to rise by the whole sum.
    EXPECT_EQ(func->poolCoinDump->inUseCount(), eventstest::kShownMedals);
    this->seconds(1.6);
    EXPECT_EQ(data->goldMedal_new() - before, 3000000u);
}

}  // namespace
