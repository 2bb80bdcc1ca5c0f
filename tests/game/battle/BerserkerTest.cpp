/*
 * Tests the berserker mode of the raid: taps fill a gauge, the hundredth starts the mode, and
 * after ten seconds of game time the gauge begins again at zero. The fixture adds the gauge's
 * picture, the fire and the animated character to a scene that is already running, links them to
 * the gauge and then initialises it. Tests count taps directly or send them through the touch
 * manager, let frames pass, and read the result from the gauge's fields, the fill amount, the
 * visible objects and the clip on animation track 0.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Image.h"
#include "game/battle/Berserker.h"
#include "tests/game/battle/BattleTestScene.h"

namespace {

using battletest::BattleTestScene;

// Length of the character's hit clip. It has to outlast the two frames between the quick aims,
// about 0.033 s, for the second aim to fall inside the first hit.
constexpr float kHitClipSeconds = 0.35f;

// The raid scene with the gauge's fill, the fire backdrop and the berserker on the canvas.
struct BerserkerScene : BattleTestScene {
    engine::Image* fill = nullptr;
    engine::GameObject* fire = nullptr;
    engine::GameObject* character = nullptr;
    game::Berserker* berserker = nullptr;

    // The base class has already run the first frame, before any of these objects existed. That is
    // why Init() is called by hand here, after all links and numbers are set. gaugeCount changes
    // just how full the picture looks, not how many taps start the mode.
    explicit BerserkerScene(int gaugeCount = 100) {
        engine::Scene& s = runtime.scene();
        fill = &s.createObject("imgFill").addComponent<engine::Image>();
        fire = &s.createObject("backFire");
        character = &s.createObject("berserker", s.find("Canvas"));
        character->addComponent<engine::RectTransform>(engine::Vec2{200, 200});
        auto data = std::make_shared<engine::SkeletonData>("berserker");
        data->addClip({"idle", 1, true, {}, {}});
        data->addClip({"hit", kHitClipSeconds, false, {}, {}});
        auto& skeleton = character->addComponent<engine::SkeletonAnimation>(data);
        skeleton.startingAnimation = "idle";
        berserker = &character->addComponent<game::Berserker>();
        berserker->skelAniBerserker = &skeleton;

        gauge->imgFill = fill;
        gauge->backFire = fire;
        gauge->berserker = character;
        gauge->iBerserkerCount = gaugeCount;
        // The length tests and the expected remaining time of 10 depend on this value.
        gauge->iBerserkerModeSec = 10;
        gauge->Init();
    }

    // Goes straight to the gauge: no touch, no shot at the boss and no frame passes, so the boss
    // keeps its hit points.
    void count(int taps) {
        for (int i = 0; i < taps; ++i) gauge->IncreseBerserkerCount();
    }
    // True when both objects are on. A false result can still mean that one of them is showing, so
    // the test of the mode's end checks them one by one.
    bool modeShown() const { return fire->activeSelf() && character->activeSelf(); }
    std::string clip() const {
        engine::TrackEntry* entry = berserker->skelAniBerserker->state().current(0);
        return entry ? entry->name() : "(none)";
    }
};

TEST(Berserker, TheHundredthTapStartsTheModeAndTapsDuringItDoNotCount) {
    BerserkerScene t;
    EXPECT_FALSE(t.modeShown());
    // One tap short of the trigger: 99 / 100 fills 0.99 and nothing may show yet.
    t.count(99);
    EXPECT_FALSE(t.gauge->isBerserker);
    EXPECT_FALSE(t.modeShown());
    EXPECT_FLOAT_EQ(t.fill->fillAmount(), 0.99f);

    t.count(1);
    EXPECT_TRUE(t.gauge->isBerserker);
    EXPECT_TRUE(t.modeShown());
    EXPECT_FLOAT_EQ(t.fill->fillAmount(), 1);
    t.count(30);
    EXPECT_EQ(t.gauge->iCurrentCount, 100);
    EXPECT_FLOAT_EQ(t.fill->fillAmount(), 1);
}

TEST(Berserker, RaidTapsFillTheGaugeAndTheHundredthShotIsAlreadyAnAimedOne) {
    BerserkerScene t;
    // Real taps, each with its own frame, to prove that the touch path feeds the gauge too.
    for (int i = 0; i < 99; ++i) t.tap({360, 640});
    EXPECT_EQ(t.gauge->iCurrentCount, 99);
    EXPECT_FALSE(t.gauge->isBerserker);

    // The last shot is called directly, so the pools are read before a frame passes. Criticals are
    // left on here and use a pool of their own, hence the sum of both: exactly one aimed number,
    // whichever kind was rolled.
    t.touch->Shot({-15, 0, -3});
    EXPECT_TRUE(t.gauge->isBerserker);
    EXPECT_EQ(t.func->poolRaidAimDamage->inUseCount() + t.func->poolRaidAimDamageCri->inUseCount(), 1);
}

// fillAtFifty is 50 / gaugeCount and fillInMode is 100 / gaugeCount. With 200 the mode starts
// while the picture is half full; with 0 the fill is expected to stay at 0 instead of dividing.
struct GaugeCase {
    const char* name;
    int gaugeCount;
    float fillAtFifty, fillInMode;
};

class GaugeFillTest : public ::testing::TestWithParam<GaugeCase> {};

// The mode starts at the 100th tap whatever the gauge's denominator.
TEST_P(GaugeFillTest, FillsByTheSceneDenominator) {
    const GaugeCase& c = GetParam();
    BerserkerScene t(c.gaugeCount);
    t.count(50);
    EXPECT_FLOAT_EQ(t.fill->fillAmount(), c.fillAtFifty);
    t.count(50);
    EXPECT_TRUE(t.gauge->isBerserker);
    EXPECT_FLOAT_EQ(t.fill->fillAmount(), c.fillInMode);
}

INSTANTIATE_TEST_SUITE_P(Berserker, GaugeFillTest,
                         ::testing::Values(GaugeCase{"FullAtTheTrigger", 100, 0.5f, 1},
                                           GaugeCase{"TwiceAsLong", 200, 0.25f, 0.5f},
                                           GaugeCase{"NoDenominator", 0, 0, 0}),
                         [](const auto& named) { return std::string(named.param.name); });

// realSeconds is 10 / timeScale: 20 at half speed, 200 at 0.05. A new case must keep that
// relation.
struct LengthCase {
    const char* name;
    float timeScale;
    double realSeconds;  // of the ten scaled seconds
};

class ModeLengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(ModeLengthTest, TheModeLastsTenSecondsOfScaledTimeThenTheGaugeStartsOver) {
    const LengthCase& c = GetParam();
    BerserkerScene t;
    t.runtime.setTimeScale(c.timeScale);
    t.count(100);
    // Looks a quarter of a real second before the end and, after the next half second, a quarter
    // past it. At normal speed that is 9.75 s and 10.25 s.
    t.seconds(c.realSeconds - 0.25);
    EXPECT_TRUE(t.gauge->isBerserker);
    EXPECT_TRUE(t.modeShown());

    t.seconds(0.5);
    EXPECT_FALSE(t.gauge->isBerserker);
    EXPECT_FALSE(t.fire->activeSelf());
    EXPECT_FALSE(t.character->activeSelf());
    EXPECT_FLOAT_EQ(t.fill->fillAmount(), 0);
    EXPECT_EQ(t.gauge->icurrentRemainSec, 10);
    // One more tap has to read 1 and not 101, which shows that the count was cleared together with
    // the picture.
    t.count(1);
    EXPECT_EQ(t.gauge->iCurrentCount, 1);
    EXPECT_FLOAT_EQ(t.fill->fillAmount(), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Berserker, ModeLengthTest,
                         ::testing::Values(LengthCase{"AtNormalSpeed", 1, 10}, LengthCase{"AtHalfSpeed", 0.5f, 20},
                                           LengthCase{"InTheDefeatSlowMotion", 0.05f, 200}),
                         [](const auto& named) { return std::string(named.param.name); });

TEST(Berserker, APausedGameHoldsTheMode) {
    BerserkerScene t;
    t.count(100);
    t.runtime.setTimeScale(0);
    // Three times the mode's length in real time, yet no game time at scale 0, so not even the
    // first second is taken off.
    t.seconds(30);
    EXPECT_TRUE(t.gauge->isBerserker);
    EXPECT_EQ(t.gauge->icurrentRemainSec, 10);
}

TEST(Berserker, TwoQuickAimsPlayTheHitOnceAndBothAttack) {
    BerserkerScene t;
    // A critical hit would double the damage and show its number in the other pool, which would
    // break the exact sums below.
    t.noCriticals();
    t.count(100);
    const uint64_t hp = t.data->remainMonsterHp();
    t.berserker->ClickAim();
    // The entry's address identifies this one playback; the second aim must leave the same entry
    // on the track.
    engine::TrackEntry* hit = t.berserker->skelAniBerserker->state().current(0);
    t.frames(2);
    t.berserker->ClickAim();
    EXPECT_EQ(t.berserker->skelAniBerserker->state().current(0), hit);  // not started again
    EXPECT_EQ(t.clip(), "hit");
    EXPECT_EQ(t.data->remainMonsterHp(), hp - 2 * t.data->attackDamage());
    EXPECT_EQ(t.func->poolRaidAimDamage->inUseCount(), 2);

    // With the two frames above, 23 frames have passed since the hit began, and the clip lasts 21.
    t.seconds(kHitClipSeconds);
    EXPECT_EQ(t.clip(), "idle");
    EXPECT_FALSE(t.berserker->isHit);
    t.berserker->ClickAim();
    EXPECT_EQ(t.clip(), "hit");
}

TEST(Berserker, WandersWhileShown) {
    BerserkerScene t;
    t.count(100);
    const engine::Vec3 start = t.character->transform().localPosition();
    // Both waits add up to 9 s, so the second look still falls within the ten seconds of the mode.
    t.seconds(4.5);  // past the end of the longest first leg
    const engine::Vec3 moved = t.character->transform().localPosition();
    EXPECT_NE(moved, start);
    t.seconds(4.5);
    EXPECT_NE(t.character->transform().localPosition(), moved);
}

}  // namespace
