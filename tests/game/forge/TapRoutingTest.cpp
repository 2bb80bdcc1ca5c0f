/*
 * Checks which screen taps and spirit hits count as blows on the forge, and which effects and
 * numbers they show. A blow is detected by the drop in remainHammeringCount, which stands at 100
 * in a fresh scene. The parameterised tests vary one thing at a time: first the tapped point, then
 * the page, time scale, popup count or debug flag. The remaining tests read pools to find where an
 * effect appeared and which number it carried. Whether a blow is critical is not fixed by the
 * tests, so they accept either result and pick the matching number pool.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/game/GameTestScene.h"

namespace {

using game::Func;
using gametest::GameTestScene;

// The text of the one floating number a pool has shown.
std::string shownNumber(const engine::ObjectPool& pool) {
    for (engine::GameObject* o : pool.objects())
        if (o->activeSelf()) return o->child(0)->getComponent<engine::Text>()->text();
    // The placeholder differs from the empty string, so a number shown with no text can be told
    // apart from no number at all.
    return "(none)";
}

// The limit is the starting count of a new scene, so this holds after the first blow and cannot
// count further ones.
bool hammered(const GameTestScene& t) { return t.data->remainHammeringCount() < 100; }

struct BandCase {
    const char* name;
    engine::Vec2 point;  // on the 720×1280 screen
    bool hammers;
};

class TapBandTest : public ::testing::TestWithParam<BandCase> {};

// Both the count and the effect pool are checked, so a tap outside the band must neither strike
// nor show a blow.
TEST_P(TapBandTest, OnlyTapsStrictlyBetween20And70PercentOfTheHeightCount) {
    GameTestScene t;
    t.tap(GetParam().point);
    EXPECT_EQ(hammered(t), GetParam().hammers);
    EXPECT_EQ(t.func->poolMainSwordEffect->inUseCount(), GetParam().hammers ? 1 : 0);
}

// On a height of 1280 the limits are 0.2 × 1280 = 256 and 0.7 × 1280 = 896. Both limits are
// excluded, so 257 and 895 are the nearest whole pixels that count. The edge rows show that x has
// no such margin.
INSTANTIATE_TEST_SUITE_P(TapRouting, TapBandTest,
                         ::testing::Values(BandCase{"AtExactly20Percent", {360, 256}, false},
                                           BandCase{"JustAbove20Percent", {360, 257}, true},
                                           BandCase{"AtHalfHeight", {360, 640}, true},
                                           BandCase{"JustBelow70Percent", {360, 895}, true},
                                           BandCase{"AtExactly70Percent", {360, 896}, false},
                                           BandCase{"HudAbove", {360, 1200}, false},
                                           BandCase{"PageBarBelow", {360, 80}, false},
                                           BandCase{"LeftEdgeInTheBand", {0, 500}, true},
                                           BandCase{"RightEdgeInTheBand", {720, 500}, true}),
                         [](const auto& named) { return std::string(named.param.name); });

// The setup changes one condition in a scene where the tap would otherwise count, so a failing row
// points straight at its gate.
struct GateCase {
    const char* name;
    std::function<void(GameTestScene&)> setUp;
    bool hammers;
};

class TapGateTest : public ::testing::TestWithParam<GateCase> {};

TEST_P(TapGateTest, ForgeTapsNeedTheForgePageFullSpeedAndNoPopup) {
    GameTestScene t;
    GetParam().setUp(t);
    t.tap({360, 640});
    EXPECT_EQ(hammered(t), GetParam().hammers);
}

// The "Forge" row changes nothing and proves that the tap works by itself; without it the refusing
// rows could pass for the wrong reason. The slow-motion row shows that a scale need not be 0 to
// block taps.
INSTANTIATE_TEST_SUITE_P(
    TapRouting, TapGateTest,
    ::testing::Values(GateCase{"Forge", [](GameTestScene&) {}, true},
                      GateCase{"RaidPage", [](GameTestScene& s) { s.func->currentPage = Func::PAGE::RAID; }, false},
                      GateCase{"Tutorial", [](GameTestScene& s) { s.func->currentPage = Func::PAGE::TUTORIAL; }, false},
                      GateCase{"Paused", [](GameTestScene& s) { s.runtime.setTimeScale(0); }, false},
                      GateCase{"SlowMotion", [](GameTestScene& s) { s.runtime.setTimeScale(0.05f); }, false},
                      GateCase{"PopupOpen", [](GameTestScene& s) { s.pages->openPopupCount = 1; }, false},
                      GateCase{"GestureDebugOff", [](GameTestScene& s) { s.touch->debug = false; }, false}),
    [](const auto& named) { return std::string(named.param.name); });

TEST(TapRoutingTest, TapShowsItsBlowWhereItLanded) {
    GameTestScene t;
    t.tap({360, 640});  // the screen centre is the camera's centre: world (0, 0)
    // The size of the blow is taken from the count instead of being assumed. A blow of 2 is the
    // critical one, and its number must be in the critical pool.
    const uint64_t blow = 100 - t.data->remainHammeringCount();
    const engine::GameObject* effect = t.func->poolMainSwordEffect->objects().front();
    EXPECT_NEAR(effect->transform().position().x, 0, 1e-4);
    EXPECT_NEAR(effect->transform().position().y, 0, 1e-4);

    const bool isCri = blow == 2;
    const engine::ObjectPool& numbers = isCri ? *t.func->poolMainSwordDamageCri : *t.func->poolMainSwordDamage;
    EXPECT_EQ(shownNumber(numbers), std::to_string(blow));
    EXPECT_EQ(numbers.inUseCount(), 1);
    // The number starts half a unit above the point that was hit, while the effect sits on the
    // point itself.
    EXPECT_NEAR(numbers.objects().front()->transform().position().y, 0.5, 1e-4);
}

TEST(TapRoutingTest, KoonHitsTenfoldAtItsPlaceOnlyOnTheForge) {
    GameTestScene t;
    t.touch->KoonHit();
    const uint64_t blow = 100 - t.data->remainHammeringCount();
    // Ten is the plain hit and 20 the critical one, ten times the tap's 1 and 2. The size is kept
    // because the later check needs the count this hit left behind.
    EXPECT_TRUE(blow == 10 || blow == 20) << blow;
    const engine::GameObject* effect = t.func->poolMainSwordEffect->objects().front();
    EXPECT_EQ(effect->transform().position(), (engine::Vec3{1, 1, 0}));  // "koon hammering pos"

    t.func->currentPage = Func::PAGE::RAID;
    t.touch->KoonHit();
    t.touch->CreatureHit();
    // Neither spirit hit may lower the count on the raid page. The one effect still in use is from
    // the first hit, as no frame has passed since.
    EXPECT_EQ(t.data->remainHammeringCount(), 100 - blow);
    EXPECT_EQ(t.func->poolMainSwordEffect->inUseCount(), 1);
}

TEST(TapRoutingTest, CreatureEggHitShowsAnEmptyNumber) {
    GameTestScene t;
    t.touch->CreatureHit();
    EXPECT_EQ(t.data->remainHammeringCount(), 100u);
    EXPECT_EQ(t.func->poolMainSwordEffect->objects().front()->transform().position(), (engine::Vec3{-1, 1, 0}));
    // The hit leaves the count at 100, so its size cannot show whether it was critical; the pool
    // in use is consulted instead. In both cases the label must be empty.
    const bool isCri = t.func->poolMainSwordDamageCri->inUseCount() == 1;
    EXPECT_EQ(shownNumber(isCri ? *t.func->poolMainSwordDamageCri : *t.func->poolMainSwordDamage), "");
}

// Spirit hits stay off the forge while the raid page is shown freely; under a popup they show.
TEST(TapRoutingTest, SpiritHitEffectsHideOnTheRaidPageUnlessAPopupIsOpen) {
    GameTestScene t;
    t.func->currentPage = Func::PAGE::RAID;
    // The same page refuses the first hit's effect and shows the second one's; the popup count is
    // what changes between them. The false flag sends the number to the plain pool.
    t.func->GenEffectAndDamageInMainSword_Koon({1, 1, 0}, {10, false});
    EXPECT_EQ(t.func->poolMainSwordEffect->inUseCount(), 0);
    t.pages->openPopupCount = 1;
    t.func->GenEffectAndDamageInMainSword_Creature({1, 1, 0}, {10, false});
    EXPECT_EQ(t.func->poolMainSwordEffect->inUseCount(), 1);
    EXPECT_EQ(shownNumber(*t.func->poolMainSwordDamage), "10");
}

}  // namespace
