/*
 * Checks how raid hits are shown and what they change: the effect at the hit point, the damage
 * number taken from one of four pools, the number's animation, and the boss's health and the
 * gauge. The first half calls Func's generator methods directly with a made-up value. The last
 * tests go through touch, from a tap, an aimed shot or creature fire, so they also cover the way
 * from input to damage. What was shown is read back from the pools, whose in-use counts start at
 * zero in each new scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/game/battle/BattleTestScene.h"

namespace {

using battletest::BattleTestScene;
using battletest::shownNumber;
using game::Func;
using engine::Vec3;

using Generator = void (Func::*)(Vec3, Func::ValueAndIsCri);

// Describes one generator by pointers to members: the method to call and the pool its number
// should come from. They are bound to the Func of the scene built in the test, so the table can be
// set up before a scene exists.
struct GeneratorCase {
    const char* name;
    Generator generate;
    bool isCri;
    engine::ObjectPool* Func::*pool;
    float numberRise;  // of the number above the hit
};

class RaidGeneratorTest : public ::testing::TestWithParam<GeneratorCase> {};

TEST_P(RaidGeneratorTest, EffectAtTheHitAndTheNumberFromThePoolOfItsKind) {
    const GeneratorCase& c = GetParam();
    BattleTestScene t;
    const Vec3 at{-14, 1, 0};
    (t.func->*c.generate)(at, {1234567, c.isCri});

    ASSERT_EQ(t.func->poolRaidEffect->inUseCount(), 1);
    EXPECT_EQ(t.func->poolRaidEffect->objects().front()->transform().position(), at);
    // Looks at the four number pools by their member pointers. The expected one must have exactly
    // one object in use and the other three none, so a number shown twice or in the wrong style
    // fails.
    for (engine::ObjectPool* Func::*pool : {&Func::poolRaidDamage, &Func::poolRaidDamageCri, &Func::poolRaidAimDamage,
                                            &Func::poolRaidAimDamageCri})
        EXPECT_EQ((t.func->*pool)->inUseCount(), pool == c.pool ? 1 : 0);
    const engine::ObjectPool& numbers = *(t.func->*c.pool);
    EXPECT_EQ(shownNumber(numbers), "1,234,567");
    // The effect sits exactly at the hit, while the number is lifted by numberRise. With a rise of
    // 0.5 the hit at y = 1 puts the number at y = 1.5.
    EXPECT_EQ(numbers.objects().front()->transform().position(), (at + Vec3{0, c.numberRise, 0}));
}

INSTANTIATE_TEST_SUITE_P(
    RaidHits, RaidGeneratorTest,
    ::testing::Values(
        GeneratorCase{"SwordNormal", &Func::GenEffectAndDamageAiInRaid_Vector3, false, &Func::poolRaidDamage, 0},
        GeneratorCase{"SwordCritical", &Func::GenEffectAndDamageAiInRaid_Vector3, true, &Func::poolRaidDamageCri, 0},
        GeneratorCase{"AimNormal", &Func::GenEffectAndDamageAiInRaid_Vector3_Aim, false, &Func::poolRaidAimDamage,
                      0.5f},
        GeneratorCase{"AimCritical", &Func::GenEffectAndDamageAiInRaid_Vector3_Aim, true, &Func::poolRaidAimDamageCri,
                      0.5f},
        GeneratorCase{"CreatureNormal", &Func::GenEffectAndDamageCreatureInRaid_Vector3, false,
                      &Func::poolRaidAimDamage, 0.5f},
        GeneratorCase{"CreatureCritical", &Func::GenEffectAndDamageCreatureInRaid_Vector3, true,
                      &Func::poolRaidAimDamageCri, 0.5f}),
    [](const auto& named) { return std::string(named.param.name); });

// This generator takes a screen position instead of a world one, so the conversion is part of the
// check. The tolerance allows for rounding in it.
TEST(RaidHitsTest, PlayerHitPlaysTheBossHitAtTheTouchWithTheNumberAbove) {
    BattleTestScene t;
    t.func->GenEffectAndDamageUserInRaidVector2({360, 640}, {0, false});  // the screen centre: world (0, 0)
    EXPECT_TRUE(t.func->isHit);
    const Vec3 effect = t.func->poolRaidEffect->objects().front()->transform().position();
    EXPECT_NEAR(effect.x, 0, 1e-4);
    EXPECT_NEAR(effect.y, 0, 1e-4);
    EXPECT_NEAR(t.func->poolRaidDamage->objects().front()->transform().position().y, 0.5, 1e-4);
    EXPECT_EQ(shownNumber(*t.func->poolRaidDamage), "");  // "#,###" prints nothing for zero
}

// A state in which hits must stay invisible. The function puts a newly built scene into that state
// before the generators are called.
struct QuietCase {
    const char* name;
    std::function<void(BattleTestScene&)> setUp;
};

class RaidHitsQuietTest : public ::testing::TestWithParam<QuietCase> {};

// The four generators are called in turn with nonzero values, so an empty pool afterwards means
// that the hit was suppressed, not that it had nothing to print. The player's hit must not set
// isHit either.
TEST_P(RaidHitsQuietTest, NothingShowsWhileTheCameraMovesOrTheGameIsPaused) {
    BattleTestScene t;
    GetParam().setUp(t);
    t.func->GenEffectAndDamageUserInRaidVector2({360, 640}, {5, false});
    t.func->GenEffectAndDamageAiInRaid_Vector3({}, {5, true});
    t.func->GenEffectAndDamageAiInRaid_Vector3_Aim({}, {5, false});
    t.func->GenEffectAndDamageCreatureInRaid_Vector3({}, {5, true});
    EXPECT_EQ(t.func->poolRaidEffect->inUseCount(), 0);
    EXPECT_EQ(t.func->poolRaidDamage->inUseCount() + t.func->poolRaidDamageCri->inUseCount() +
                  t.func->poolRaidAimDamage->inUseCount() + t.func->poolRaidAimDamageCri->inUseCount(),
              0);
    EXPECT_FALSE(t.func->isHit);
}

INSTANTIATE_TEST_SUITE_P(
    RaidHits, RaidHitsQuietTest,
    ::testing::Values(
        QuietCase{"CameraMoving", [](BattleTestScene& s) { s.func->currentCamMode = Func::CAMMODE::CAMMOVING; }},
        QuietCase{"Paused", [](BattleTestScene& s) { s.runtime.setTimeScale(0); }}),
    [](const auto& named) { return std::string(named.param.name); });

// The number pool is removed altogether. The generator must cope with a null pool and still take
// its effect.
TEST(RaidHitsTest, AHitWithoutAFreeNumberStillShowsItsEffect) {
    BattleTestScene t;
    t.func->poolRaidDamage = nullptr;
    t.func->GenEffectAndDamageAiInRaid_Vector3({}, {5, false});
    EXPECT_EQ(t.func->poolRaidEffect->inUseCount(), 1);
}

// Shows a hit of 5 and returns the pool's first object, taken to be the one just used. That holds
// while no other number from the same pool is in use.
engine::GameObject& takeNumber(BattleTestScene& t, bool critical) {
    t.func->GenEffectAndDamageAiInRaid_Vector3({}, {5, critical});
    engine::ObjectPool& pool = critical ? *t.func->poolRaidDamageCri : *t.func->poolRaidDamage;
    return *pool.objects().front();
}

TEST(DamageTweenTest, NumberSwellsRisesAndFadesEachTimeItIsTaken) {
    BattleTestScene t;
    engine::GameObject& number = takeNumber(t, true);
    // A critical number has two labels, the digits and a caption that starts 0.5 above them. Both
    // are followed because they must move and fade together.
    engine::Transform& digits = number.child(0)->transform();
    engine::Transform& caption = number.child(1)->transform();
    auto alpha = [](engine::Transform& label) { return label.gameObject().getComponent<engine::Text>()->alpha(); };
    EXPECT_EQ(digits.localScale(), Vec3::one() * 0.01f);
    EXPECT_EQ(caption.localPosition(), (Vec3{0, 0.5f, 0}));

    t.seconds(0.25);
    EXPECT_FLOAT_EQ(alpha(digits), 1);  // the fade waits 0.3 s
    // At 0.75 s the animation is over. Both labels have risen by 1.5, the digits from 0 to 1.5 and
    // the caption from 0.5 to 2, the scale has grown from 0.01 to 0.012, and the fade is complete.
    t.seconds(0.5);
    EXPECT_NEAR(digits.localPosition().y, 1.5, 1e-4);
    EXPECT_NEAR(caption.localPosition().y, 2, 1e-4);
    EXPECT_NEAR(digits.localScale().x, 0.012, 1e-6);
    EXPECT_FLOAT_EQ(alpha(digits), 0);
    EXPECT_FLOAT_EQ(alpha(caption), 0);

    // Taken again, it starts over from its designed state.
    number.setActive(false);
    // The references taken above still point into the same object, so these checks read what the
    // second take did to it. Without a reset it would appear faded out and already at the top.
    takeNumber(t, true);
    EXPECT_EQ(digits.localPosition(), Vec3{});
    EXPECT_FLOAT_EQ(alpha(digits), 1);
    EXPECT_EQ(digits.localScale(), Vec3::one() * 0.01f);
    EXPECT_EQ(caption.localPosition(), (Vec3{0, 0.5f, 0}));
}

// With criticals off a tap deals 10, which takes the boss from 5000 to 4990 and adds one to the
// gauge. Once the boss is marked dead, the same tap must change neither.
TEST(RaidTapTest, TapOnTheRaidPageHitsTheBossAndShowsIt) {
    BattleTestScene t;
    t.noCriticals();
    t.tap({360, 640});
    EXPECT_EQ(t.data->remainMonsterHp(), 4990u);
    EXPECT_EQ(t.gauge->iCurrentCount, 1);
    EXPECT_EQ(t.func->poolRaidEffect->inUseCount(), 1);
    EXPECT_EQ(shownNumber(*t.func->poolRaidDamage), "10");
    EXPECT_EQ(t.data->remainHammeringCount(), 100u);  // the forge took nothing

    t.func->isBossDead = true;
    t.tap({360, 640});
    EXPECT_EQ(t.data->remainMonsterHp(), 4990u);
    EXPECT_EQ(t.gauge->iCurrentCount, 1);
}

// Outside berserker mode a shot uses the ordinary number pool and feeds the gauge. In the mode its
// number comes from the aim pool. Both shots deal 10, hence 5000 - 20 = 4980.
TEST(RaidTapTest, AimedShotsShowOnTheAimPoolsOnlyInBerserkerMode) {
    BattleTestScene t;
    t.noCriticals();
    t.touch->Shot({-15, 1, 0});
    EXPECT_EQ(t.func->poolRaidDamage->inUseCount(), 1);
    EXPECT_EQ(t.gauge->iCurrentCount, 1);

    t.gauge->isBerserker = true;
    t.touch->Shot({-15, 1, 0});
    EXPECT_EQ(t.func->poolRaidAimDamage->inUseCount(), 1);
    EXPECT_EQ(t.data->remainMonsterHp(), 4980u);
}

TEST(RaidTapTest, CreatureFireHitsAtItsPlaceWithNoConditions) {
    BattleTestScene t;
    // Another page is made current on purpose: creature fire must land in the raid whichever page
    // the player is looking at.
    t.func->currentPage = Func::PAGE::REINFORCE;
    t.touch->CreatureRaidHit();
    // Still in its egg: a hit of nothing, shown above "creature hammering pos".
    EXPECT_EQ(t.func->poolRaidEffect->objects().front()->transform().position(), (Vec3{-1, 1, 0}));
    // Criticals are not switched off here, so the hit may fall either way. The pool in use tells
    // which it was, and the number is read from there; its text is empty because the value is
    // zero.
    const bool isCri = t.func->poolRaidAimDamageCri->inUseCount() == 1;
    EXPECT_EQ(shownNumber(isCri ? *t.func->poolRaidAimDamageCri : *t.func->poolRaidAimDamage), "");
}

}  // namespace
