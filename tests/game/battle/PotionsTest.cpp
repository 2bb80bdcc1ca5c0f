/*
 * Exercises the four raid potions from purchase to effect: the medals they cost, the timed buff a
 * use starts, the damage it adds, the labels that report it and the particles that go with it.
 * PotionScene adds the labels, markers and shop page to the battle scene, and each test builds its
 * own, so no count or timer carries over. Potions come either from BuyPotion or straight from the
 * settings store, and a use goes through the named operation. The tests then step time by seconds
 * and compare labels, flags and stored values.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Operations.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiElement.h"
#include "game/battle/PotionShopScript.h"
#include "game/forge/ParticleController.h"
#include "tests/game/battle/BattleTestScene.h"

namespace {

using game::RaidPotionFunctionScript;

constexpr int kBuffTime = 30;

// The raid scene with the potions' labels and markers, the shop page with its scrolling content and
// the shop's potion labels.
struct PotionScene : battletest::BattleTestScene {
    // Potions are numbered from 1 but these arrays from 0, so potion n has its label and marker at
    // index n - 1.
    std::array<engine::Text*, 4> times{}, counts{}, shopLabels{};
    std::array<engine::GameObject*, 4> markers{};
    engine::UiElement* shopPage = nullptr;
    game::PotionShopScript* shop = nullptr;

    PotionScene() {
        engine::Scene& s = runtime.scene();
        auto label = [&s](const std::string& name) { return &s.createObject(name).addComponent<engine::Text>(); };
        for (int i = 0; i < 4; ++i) {
            const std::string n = std::to_string(i + 1);
            times[i] = label("time " + n);
            counts[i] = label("count " + n);
            shopLabels[i] = label("shop " + n);
            markers[i] = &s.createObject("marker " + n);
        }
        RaidPotionFunctionScript& p = *potions;
        p.txtRemainBuff_potion_01_Time = times[0], p.txtRemainBuff_potion_02_Time = times[1];
        p.txtRemainBuff_potion_03_Time = times[2], p.txtRemainBuff_potion_04_Time = times[3];
        p.txtRemainBuff_potion_01_EA = counts[0], p.txtRemainBuff_potion_02_EA = counts[1];
        p.txtRemainBuff_potion_03_EA = counts[2], p.txtRemainBuff_potion_04_EA = counts[3];
        p.bgPotion_01 = markers[0], p.bgPotion_02 = markers[1], p.bgPotion_03 = markers[2], p.bgPotion_04 = markers[3];
        // The markers start switched off, so a marker found active later was switched on by a use.
        for (engine::GameObject* marker : markers) marker->setActive(false);
        p.iBuffTime = kBuffTime;
        p.fPotion_01_Effect = 2;
        p.fPotion_02_Effect = 3;
        p.fPotion_03_Effect = 1.5f;

        engine::GameObject& page = s.createObject("Page Shop");
        shopPage = &page.addComponent<engine::UiElement>("Page Shop");
        // The page starts hidden, so finding it visible later proves that a use opened it.
        page.setActive(false);
        func->pages[static_cast<size_t>(game::Func::PAGE::SHOP)] = shopPage;
        // The content is a child of the page, and potions moves it through rtContent. Its local y
        // therefore tells how far the shop has been scrolled.
        engine::GameObject& content = s.createObject("Shop Content", &page);
        p.rtContent = &content.addComponent<engine::RectTransform>();

        shop = &s.createObject("Potion Shop").addComponent<game::PotionShopScript>();
        shop->txtPotionPrice1 = shopLabels[0], shop->txtPotionPrice2 = shopLabels[1];
        shop->txtPotionPrice3 = shopLabels[2], shop->txtPotionPrice4 = shopLabels[3];
        frames(1);
    }

    int held(int n) const { return RaidPotionFunctionScript::potionsHeld(*data, n); }
    // Writes the count under the stored key, such as "__potion_02" for potion 2, without paying.
    // No label is refreshed by this, so a test that reads one asks for the refresh itself.
    void setHeld(int n, int count) { runtime.store().setInt("__potion_0" + std::to_string(n), count); }
    // Calls the use by its operation name, ending in _01 to _04, rather than calling the script
    // directly. The registration of that name is thus covered too.
    void use(int n) {
        runtime.service<engine::Operations>().call("RaidPotionFunctionScript.ClickUsePotion_0" + std::to_string(n), {});
    }
    std::string time(int n) const { return times[n - 1]->text(); }
};

// One purchase attempt: the potion number asked for, the medals owned beforehand and whether the
// purchase should go through. The name becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct BuyCase {
    const char* name;
    int potion;
    uint64_t medals;
    bool bought;
};

class BuyPotionTest : public ::testing::TestWithParam<BuyCase> {};

// A purchase must take exactly the price and add one potion of the wanted number. A refused one
// must leave the medals and the four counts as they were, so the loop looks at the other potions
// as well.
TEST_P(BuyPotionTest, SpendsThePriceWhenTheMedalsSuffice) {
    const BuyCase& c = GetParam();
    PotionScene t;
    t.data->setGoldMedal_new(c.medals);
    t.potions->BuyPotion(c.potion);

    // A refused purchase costs 0. The condition also keeps the table lookup in range, since the
    // numbers 0 and 5 are refused and would otherwise read index -1 or 4.
    const uint64_t price = c.bought ? RaidPotionFunctionScript::potionPrices[c.potion - 1] : 0;
    EXPECT_EQ(t.data->goldMedal_new(), c.medals - price);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(t.held(n), c.bought && n == c.potion ? 1 : 0) << "potion " << n;
    if (c.bought) {
        EXPECT_EQ(t.counts[c.potion - 1]->text(), "1개");
    }
}

// Prices are tried at their edge: 5000 medals buy potion 3 and 4999 do not, and 9999 are one short
// of potion 4. The numbers 0 and 5 come with 100000 medals, so a refusal there is due to the
// number and not to the balance.
INSTANTIATE_TEST_SUITE_P(Potions, BuyPotionTest,
                         ::testing::Values(BuyCase{"ExactlyThePrice", 3, 5000, true},
                                           BuyCase{"OneMedalShort", 3, 4999, false},
                                           BuyCase{"TheCheapest", 1, 300, true}, BuyCase{"TheDearest", 4, 10000, true},
                                           BuyCase{"TheDearestOneShort", 4, 9999, false},
                                           BuyCase{"NumberZeroIsIgnored", 0, 100000, false},
                                           BuyCase{"NumberFiveIsIgnored", 5, 100000, false}),
                         [](const auto& named) { return std::string(named.param.name); });

TEST(Potions, LabelsShowTimeLeftAndCountsInBothPlaces) {
    PotionScene t;
    t.setHeld(2, 3);
    // The raid labels and the shop labels are refreshed by separate calls. Both are needed here
    // because setHeld changed only the stored count.
    t.potions->UiRefresh(2);
    t.shop->PotionUiRefresh();
    EXPECT_EQ(t.counts[1]->text(), "3개");
    EXPECT_EQ(t.time(2), "");  // not running
    EXPECT_EQ(t.shopLabels[1]->text(), "< 3 EA >");
    EXPECT_EQ(t.shopLabels[0]->text(), "< 0 EA >");

    t.use(2);
    EXPECT_EQ(t.counts[1]->text(), "2개");
    EXPECT_EQ(t.time(2), "30 Sec");
    EXPECT_EQ(t.shopLabels[1]->text(), "< 3 EA >");  // the shop rewrites its labels when asked
    t.shop->RefreshShopPotionUIAfterBuy(2);
    EXPECT_EQ(t.shopLabels[1]->text(), "< 2 EA >");
}

// Paused and in slow motion alike, a potion runs for its real seconds; a use while it runs adds
// time to the same timer, which keeps its one-second beat.
TEST(Potions, TimersRunInRealTimeAndAUseWhileRunningExtendsThem) {
    // Each time scale gets a new scene and the same expectations. At 0 a timer that followed
    // scaled time would never count down, and at 0.05 it would run twenty times too slowly.
    for (float timeScale : {0.0f, 0.05f, 1.0f}) {
        SCOPED_TRACE(timeScale);
        PotionScene t;
        t.setHeld(1, 2);
        t.runtime.setTimeScale(timeScale);
        t.use(1);
        EXPECT_TRUE(t.potions->isRemainPotion_01_buff);
        EXPECT_TRUE(t.markers[0]->activeSelf());
        EXPECT_EQ(t.time(1), "30 Sec");

        // After 18.5 s the timer has made 18 whole beats, so 30 - 18 = 12 seconds remain. The
        // extra half second leaves the timer between two beats when the second use arrives.
        t.seconds(18.5);
        EXPECT_EQ(t.time(1), "12 Sec");
        // The handle is kept to show that the second use adds 30 to the 12 left, giving 42,
        // without starting another routine. A second routine would count the same field down twice
        // as fast.
        const engine::RoutineHandle timer = t.potions->coCoPotion_01_Buff;
        t.use(1);
        EXPECT_EQ(t.potions->remainTimePotion_01, 42);
        EXPECT_EQ(t.potions->coCoPotion_01_Buff, timer);
        t.seconds(0.75);  // the next beat comes on the old one's time
        EXPECT_EQ(t.time(1), "41 Sec");

        // The two uses give 60 s in total. At 59.5 s there have been 59 beats, so 1 second is left
        // and the buff still runs; one more second takes it past the end.
        t.seconds(40.25);  // 59.5 s after the first use
        EXPECT_EQ(t.time(1), "1 Sec");
        EXPECT_TRUE(t.potions->isRemainPotion_01_buff);
        t.seconds(1);
        EXPECT_FALSE(t.potions->isRemainPotion_01_buff);
        EXPECT_FALSE(t.markers[0]->activeSelf());
        EXPECT_EQ(t.time(1), "");
        EXPECT_EQ(t.potions->remainTimePotion_01, 0);
        EXPECT_EQ(t.held(1), 0);
        EXPECT_FALSE(t.potions->isRemainPotion_02_buff);  // the others never ran
    }
}

// With none held, a use must lead to the shop and do nothing else: no automatic purchase, though
// 50000 medals would pay for any of the four, and no buff.
TEST(Potions, UsingOneWithNoneHeldOpensTheShopAtItsPotions) {
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        PotionScene t;
        t.data->setGoldMedal_new(50000);
        t.use(n);
        EXPECT_TRUE(t.shopPage->isVisible());
        // The page is visible at once, but its content is checked only after 0.6 s, by which time
        // it must have arrived at the potion section.
        t.seconds(0.6);
        EXPECT_FLOAT_EQ(t.potions->rtContent->transform().localPosition().y,
                        RaidPotionFunctionScript::shopPotionSectionY);
        EXPECT_EQ(t.held(n), 0);
        EXPECT_EQ(t.data->goldMedal_new(), 50000u);
        EXPECT_FALSE(t.potions->isRemainPotion_01_buff || t.potions->isRemainPotion_02_buff ||
                     t.potions->isRemainPotion_03_buff || t.potions->isRemainPotion_04_buff);
    }
}

// The potions to start before the hit, with the damage and critical flag expected from a base
// attack of 1000.
struct HitCase {
    const char* name;
    std::vector<int> running;
    uint64_t value;
    bool isCri;
};

class PotionHitTest : public ::testing::TestWithParam<HitCase> {};

// Factors 2, 3 and 1.5 for potions 1 to 3; potion 4 doubles every hit as a critical.
TEST_P(PotionHitTest, RunningPotionsStrengthenRaidHits) {
    const HitCase& c = GetParam();
    PotionScene t;
    t.noCriticals();
    t.data->setAttackDamage(1000);
    t.data->setRemainMonsterHp(1'000'000);
    // One of each listed potion is put in stock first, because a use with none held opens the shop
    // instead of starting the buff.
    for (int n : c.running) {
        t.setHeld(n, 1);
        t.use(n);
    }
    const game::Func::ValueAndIsCri hit = t.func->AttackMonster(false, 1);
    EXPECT_EQ(hit.value, c.value);
    EXPECT_EQ(hit.isCri, c.isCri);
    EXPECT_EQ(t.data->remainMonsterHp(), 1'000'000 - c.value);
}

// The factors multiply: potions 1 to 3 give 1000 * 2 * 3 * 1.5 = 9000, and potion 4 doubles that
// to 18000. Natural criticals are off in the scene, so a critical here comes from potion 4 alone.
INSTANTIATE_TEST_SUITE_P(Potions, PotionHitTest,
                         ::testing::Values(HitCase{"None", {}, 1000, false}, HitCase{"Potion1", {1}, 2000, false},
                                           HitCase{"Potion2", {2}, 3000, false},
                                           HitCase{"Potions1And3", {1, 3}, 3000, false},
                                           HitCase{"Potions1To3", {1, 2, 3}, 9000, false},
                                           HitCase{"Potion4ForcesACritical", {4}, 2000, true},
                                           HitCase{"AllFour", {1, 2, 3, 4}, 18000, true}),
                         [](const auto& named) { return std::string(named.param.name); });

TEST(Potions, ParticlesPlayHalfASecondAfterTheStartForTheRunningPotionsOnly) {
    PotionScene t;
    auto& controller = t.runtime.scene().createObject("Potion Particles").addComponent<game::ParticleController>();
    std::array<engine::ParticleSystem*, 4> systems{};
    // The loop variable is a reference to the array's pointer, so the assignment fills the array
    // itself.
    for (auto*& ps : systems) ps = &t.runtime.scene().createObject("ps").addComponent<engine::ParticleSystem>();
    controller.ps1 = systems[0], controller.ps2 = systems[1], controller.ps3 = systems[2], controller.ps4 = systems[3];
    auto emitting = [&] {
        std::array<bool, 4> on{};
        for (size_t i = 0; i < systems.size(); ++i) on[i] = systems[i]->isEmitting();
        return on;
    };
    // Only potions 2 and 4 run, so the expected pattern is mixed and would expose a system wired
    // to the wrong potion.
    t.setHeld(2, 1);
    t.setHeld(4, 1);
    t.use(2);
    t.use(4);

    controller.StartParticle();
    t.seconds(0.4);
    // The parentheses around the array are needed: without them the preprocessor would take the
    // commas inside the braces as separators between macro arguments.
    EXPECT_EQ(emitting(), (std::array<bool, 4>{false, false, false, false}));
    // This brings the time since the start to 0.6 s, just past the half-second delay, while the
    // check before it was at 0.4 s. StopParticle must then take effect without more time passing.
    t.seconds(0.2);
    EXPECT_EQ(emitting(), (std::array<bool, 4>{false, true, false, true}));
    controller.StopParticle();
    EXPECT_EQ(emitting(), (std::array<bool, 4>{false, false, false, false}));
}

}  // namespace
