/*
 * Drives tweens through a Runtime one fixed frame at a time and checks where the objects stand,
 * how often completion callbacks ran and which tweens are still alive. The fixture loads an empty
 * scene, tests create objects in it and start tweens on them, and values then change as run()
 * ticks the runtime or when a kill with completion jumps to the end. One counter in the fixture
 * collects the completions. The Keyframes tests need no runtime: they call the functions that
 * compute punch and shake paths and check the offsets and durations directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Colored.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

// A component that does nothing but hold a colour, so the colour and alpha tweens have a target
// whose value can be read back unchanged.
class Tint : public Colored {
public:
    Color color() const override { return color_; }
    void setColor(Color color) override { color_ = color; }

private:
    // The alpha starts below 1 so that a fade has to begin at the current value: half of a linear
    // fade to 0 gives 0.4, where a fade that assumed a start of 1 would give 0.5.
    Color color_{1, 0.5f, 0, 0.8f};
};

// GoogleTest builds a new fixture for each test, so the counter starts at 0 and no tween carries
// over. The runtime must stay declared before the tweens reference, which is initialised from it.
struct TweenTest : ::testing::Test {
    Runtime runtime;
    TweenManager& tweens = runtime.service<TweenManager>();
    int completions = 0;

    // The scene has to be loaded before a test body runs, because make() puts its objects into the
    // runtime's current scene.
    TweenTest() {
        runtime.addScene("T", [](Scene&) {});
        runtime.loadSceneNow("T");
    }
    GameObject& make(const char* name, GameObject* parent = nullptr) {
        return runtime.scene().createObject(name, parent);
    }
    // Each call returns another callback on the same counter, so a test with several tweens reads
    // their total and can't tell them apart by it.
    std::function<void()> countCompletion() {
        return [this] { ++completions; };
    }
    // Frames of 1/64 s add up to quarters of a second exactly.
    void run(float seconds) {
        // Adding 0.5 rounds to the nearest frame count where the cast alone would cut off: 0.25 s
        // gives 16.5 and so 16 ticks, a single 1/64 s gives 1.5 and so one tick.
        for (int i = 0; i < static_cast<int>(seconds * 64 + 0.5f); ++i) runtime.tick(1.0 / 64);
    }
};

float localX(GameObject& o) { return o.transform().localPosition().x; }

TEST_F(TweenTest, MoveFollowsItsEaseAndEndsExactlyOnItsEnd) {
    GameObject& o = make("o");
    o.transform().setLocalPosition({0.1f, 0.2f, 0});
    tweens.moveLocal(o, {0.7f, -0.3f, 5}, 1).setEase(Ease::InQuad).onComplete(countCompletion());
    run(0.5f);
    const Vec3 half = o.transform().localPosition();
    // InQuad at half time is 0.5 squared, so a quarter of the way is done: x is 0.1 + 0.15 = 0.25.
    EXPECT_NEAR(half.x, 0.1f + 0.6f * 0.25f, 1e-6);
    EXPECT_NEAR(half.y, 0.2f - 0.5f * 0.25f, 1e-6);
    EXPECT_NEAR(half.z, 5 * 0.25f, 1e-6);
    EXPECT_TRUE(tweens.isTweening(o));
    EXPECT_EQ(completions, 0);

    run(0.5f);
    // Compared exactly, so the last frame has to write the end value itself; start plus difference
    // could miss it by a rounding error.
    EXPECT_EQ(o.transform().localPosition(), Vec3(0.7f, -0.3f, 5));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tweens.isTweening(o));
    EXPECT_EQ(tweens.count(), 0u);
    // Another second of frames shows that an ended tween doesn't complete again.
    run(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DelayComesOnceAndTheStartIsTakenWhenItEnds) {
    GameObject& o = make("o");
    // The whole run takes 2.5 s: the delay of 0.5 s once, then two loops of 1 s.
    tweens.localMoveX(o, 10, 1).setDelay(0.5f).setLoops(2).onComplete(countCompletion());
    run(0.25f);
    EXPECT_EQ(localX(o), 0);
    o.transform().setLocalPosition({2, 0, 0});  // still waiting: the tween starts from here

    run(0.75f);  // half of the first loop; the default ease is OutQuad
    // One second has passed, 0.5 s of it in the loop. OutQuad gives 1 - 0.5 * 0.5 = 0.75, so x is
    // 2 + 6 = 8.
    EXPECT_NEAR(localX(o), 2 + 8 * 0.75f, 1e-5);
    run(1);  // half of the second loop, which restarts from 2 with no delay
    // If the delay came before the second loop as well, that loop would only be starting now and x
    // would be 2.
    EXPECT_NEAR(localX(o), 2 + 8 * 0.75f, 1e-5);
    EXPECT_EQ(completions, 0);
    run(0.5f);
    EXPECT_EQ(localX(o), 10);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteAndKillStopsThemWhereTheyAre) {
    GameObject& o = make("o");
    TweenRef loop = tweens.localMoveX(o, 1, 0.5f).setEase(Ease::Linear).setLoops(-1).onComplete(countCompletion());
    run(10.125f);
    // 10.125 s are 20 loops of 0.5 s and 0.125 s of the next, a quarter of the way from 0 to 1.
    EXPECT_NEAR(localX(o), 0.25f, 1e-4);
    EXPECT_TRUE(loop.isActive());

    loop.kill();
    run(0.125f);
    EXPECT_NEAR(localX(o), 0.25f, 1e-4);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(loop.isActive());
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenTest, YoyoRunsEveryOtherLoopBackwards) {
    GameObject& o = make("o");
    tweens.localMoveX(o, 1, 1).setEase(Ease::Linear).setLoops(2, LoopType::Yoyo).onComplete(countCompletion());
    run(0.25f);
    EXPECT_FLOAT_EQ(localX(o), 0.25f);
    // 1.25 s in, the second loop has run for a quarter of its time from 1 back towards 0, hence
    // 0.75.
    run(1);
    EXPECT_FLOAT_EQ(localX(o), 0.75f);
    run(0.75f);
    // An even number of yoyo loops ends on the start value, not on the target.
    EXPECT_EQ(localX(o), 0);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillWithCompletionJumpsToTheEndAndLeavesAnInertHandle) {
    GameObject& o = make("o");
    TweenRef ref = tweens.localMoveX(o, 3, 1).setDelay(1).onComplete(countCompletion());
    run(0.25f);
    // The tween is still in its delay here and has not moved, yet killing it with completion
    // applies the end value and calls the callback at once, without a frame.
    ref.kill(true);
    EXPECT_EQ(localX(o), 3);
    EXPECT_EQ(completions, 1);

    // An ended tween ignores everything.
    o.transform().setLocalPosition({});
    // The calls can still be chained on a dead handle, but none may revive the tween, move the
    // object or add a completion.
    ref.setEase(Ease::Linear).setDelay(0).setLoops(-1).onComplete(countCompletion()).kill(true);
    run(1);
    EXPECT_EQ(localX(o), 0);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillTweensOfStopsOnlyThatTarget) {
    GameObject& a = make("a");
    GameObject& b = make("b");
    tweens.localMoveX(a, 1, 1).onComplete(countCompletion());
    tweens.scale(a, 2, 1).onComplete(countCompletion());
    tweens.localMoveX(b, 4, 1).onComplete(countCompletion());
    EXPECT_EQ(tweens.count(), 3u);

    // The two tweens on this object are of different kinds, and both have to go. They go without
    // their callbacks, which is why the counter ends at 1, from the other object alone.
    tweens.killTweensOf(a);
    EXPECT_FALSE(tweens.isTweening(a));
    EXPECT_TRUE(tweens.isTweening(b));
    EXPECT_EQ(tweens.count(), 1u);
    tweens.killTweensOf(b, true);
    EXPECT_EQ(localX(b), 4);
    EXPECT_EQ(completions, 1);
}

// As a pooled effect replays: its pieces' earlier tweens ended and went, new ones start, and the
// next replay kills those, several times over; a kill within the frame a tween ended also holds.
TEST_F(TweenTest, KillTweensOfFindsTheTweensOfATargetWhoseEarlierOnesEnded) {
    GameObject& o = make("o");
    for (int replay = 0; replay < 3; ++replay) {
        SCOPED_TRACE("replay " + std::to_string(replay));
        // In the first round there is nothing to kill. In later rounds the scale of the round
        // before has ended and the move is half done, so only the move is left to find.
        tweens.killTweensOf(o);
        o.transform().setLocalPosition({});
        tweens.localMoveX(o, 1, 0.5f);
        tweens.scale(o, 2, 0.25f);
        run(0.25f);  // the scale has ended and gone, the move runs on
        EXPECT_TRUE(tweens.isTweening(o));
    }
    tweens.killTweensOf(o);
    EXPECT_FALSE(tweens.isTweening(o));
    EXPECT_EQ(tweens.count(), 0u);
    const float stopped = localX(o);
    run(0.5f);
    // A move missed by the kill would have gone on towards 1 during these frames.
    EXPECT_EQ(localX(o), stopped);

    // The callback starts a second move in the very frame the first one ends. The kill that
    // follows has to find this new tween before its first update, so x jumps to 5 and only the
    // inner callback counts.
    tweens.localMoveX(o, 3, 0.25f).onComplete([&] { tweens.localMoveX(o, 5, 1).onComplete(countCompletion()); });
    run(0.25f);
    tweens.killTweensOf(o, true);
    EXPECT_EQ(localX(o), 5);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TweenStartedInACompletionCallbackFirstMovesNextFrame) {
    GameObject& o = make("o");
    tweens.localMoveX(o, 1, 0.25f).onComplete([&] { tweens.localMoveY(o, 5, 0); });
    run(0.25f);
    EXPECT_EQ(localX(o), 1);
    // Even a tween with no duration waits for the next frame, so y is untouched in the frame that
    // started it.
    EXPECT_EQ(o.transform().localPosition().y, 0);
    run(1.0f / 64);  // no duration: at the end at its first update
    EXPECT_EQ(o.transform().localPosition().y, 5);
}

TEST_F(TweenTest, TimeScaleDrivesScaledTweensOnly) {
    GameObject& scaled = make("scaled");
    GameObject& real = make("real");
    runtime.setTimeScale(0);
    tweens.localMoveX(scaled, 1, 1).setEase(Ease::Linear);
    // With setUpdate(true) the tween ignores the time scale: it moves while the scale is 0 and
    // keeps its normal pace while the scale is 2.
    tweens.localMoveX(real, 1, 1).setEase(Ease::Linear).setUpdate(true);
    run(0.25f);
    EXPECT_EQ(localX(scaled), 0);
    EXPECT_FLOAT_EQ(localX(real), 0.25f);

    runtime.setTimeScale(2);
    run(0.25f);
    // 0.25 s at scale 2 count as 0.5 s for the scaled tween. The other one reaches the same value
    // from two unscaled runs of 0.25 s.
    EXPECT_FLOAT_EQ(localX(scaled), 0.5f);
    EXPECT_FLOAT_EQ(localX(real), 0.5f);
}

TEST_F(TweenTest, TweensDieSilentlyWithTheirTarget) {
    GameObject& parent = make("parent");
    GameObject& child = make("child", &parent);
    TweenRef ref = tweens.moveLocal(parent, {1, 1, 0}, 0.5f).onComplete(countCompletion());
    tweens.shakeScale(child, {.duration = 0.5f}).onComplete(countCompletion());
    run(0.125f);
    // Destroying the parent takes the child with it, so the tweens of both must go. Neither
    // callback runs, and the handle kept from before can't force a completion afterwards.
    runtime.scene().destroy(parent);
    run(1);
    EXPECT_EQ(tweens.count(), 0u);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(ref.isActive());
    ref.kill(true);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, ColourAndAlphaTweensWorkOnAnyColouredComponent) {
    GameObject& o = make("o");
    Tint& tint = o.addComponent<Tint>();
    tweens.fade(o, 0, 0.5f).setEase(Ease::Linear);
    run(0.25f);
    EXPECT_FLOAT_EQ(tint.alpha(), 0.4f);
    // Setting alpha to 1 on the copy leaves only red, green and blue to compare, which a fade must
    // not change.
    EXPECT_EQ(tint.color().withAlpha(1), Color(1, 0.5f, 0, 1));
    run(0.25f);
    EXPECT_EQ(tint.alpha(), 0);

    tweens.color(tint, {0.2f, 0.4f, 1, 1}, 0.5f);
    run(0.5f);
    EXPECT_EQ(tint.color(), Color(0.2f, 0.4f, 1, 1));

    std::vector<std::string> lines;
    runtime.log().setSink([&](std::string_view line) { lines.emplace_back(line); });
    GameObject& plain = make("plain");
    // This object has no coloured component, so the call returns an inactive handle and logs one
    // line that names the object.
    EXPECT_FALSE(tweens.fade(plain, 0, 1).isActive());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("plain"), std::string::npos);
}

// Kinds on a child of a moved and turned parent, so world and local differ.
TEST_F(TweenTest, EveryKindReachesItsEndInItsOwnSpace) {
    struct Case {
        const char* name;
        std::function<void(TweenManager&, GameObject&)> start;
        // Reads the property the kind should have changed. For a world move the local position is
        // read, which also checks the conversion through the parent.
        std::function<Vec3(const Transform&)> read;
        Vec3 expected;
    };
    // The child's local (1, 1, 0.5) turned by the parent's 30 degrees and shifted by 10 on x: x =
    // 10 + 0.866025 - 0.5, y = 0.5 + 0.866025.
    const Vec3 world = {10.366025f, 1.366025f, 0.5f};  // where the child starts
    // Local expectations for world targets undo the parent. For move, (12, 1, 0) less the parent's
    // position is (2, 1, 0), which turned back by 30 degrees gives (2.232051, -0.133975, 0); for
    // rotate, 90 - 30 leaves 60. The single-axis world moves must keep the other two world
    // coordinates. A local rotation to 400 degrees has to be kept as 400, not wrapped to 40.
    const Case cases[] = {
        {"move", [](TweenManager& t, GameObject& o) { t.move(o, {12, 1, 0}, 0.5f); },
         [](const Transform& t) { return t.localPosition(); }, {2.232051f, -0.133975f, 0}},
        {"moveX", [](TweenManager& t, GameObject& o) { t.moveX(o, 12, 0.5f); },
         [](const Transform& t) { return t.position(); }, {12, world.y, world.z}},
        {"moveY", [](TweenManager& t, GameObject& o) { t.moveY(o, -3, 0.5f); },
         [](const Transform& t) { return t.position(); }, {world.x, -3, world.z}},
        {"moveZ", [](TweenManager& t, GameObject& o) { t.moveZ(o, 7, 0.5f); },
         [](const Transform& t) { return t.position(); }, {world.x, world.y, 7}},
        {"moveLocal", [](TweenManager& t, GameObject& o) { t.moveLocal(o, {3, 4, 5}, 0.5f); },
         [](const Transform& t) { return t.localPosition(); }, {3, 4, 5}},
        {"localMoveX", [](TweenManager& t, GameObject& o) { t.localMoveX(o, 7, 0.5f); },
         [](const Transform& t) { return t.localPosition(); }, {7, 1, 0.5f}},
        {"localMoveY", [](TweenManager& t, GameObject& o) { t.localMoveY(o, 7, 0.5f); },
         [](const Transform& t) { return t.localPosition(); }, {1, 7, 0.5f}},
        {"localMoveZ", [](TweenManager& t, GameObject& o) { t.localMoveZ(o, 7, 0.5f); },
         [](const Transform& t) { return t.localPosition(); }, {1, 1, 7}},
        {"moveAnchored", [](TweenManager& t, GameObject& o) { t.moveAnchored(o, {5, 6}, 0.5f); },
         [](const Transform& t) { return t.localPosition(); }, {5, 6, 0.5f}},
        {"rotate", [](TweenManager& t, GameObject& o) { t.rotate(o, {0, 0, 90}, 0.5f); },
         [](const Transform& t) { return t.localEulerAngles(); }, {0, 0, 60}},
        {"rotateLocal", [](TweenManager& t, GameObject& o) { t.rotateLocal(o, {0, 0, 400}, 0.5f); },
         [](const Transform& t) { return t.localEulerAngles(); }, {0, 0, 400}},
        {"scale", [](TweenManager& t, GameObject& o) { t.scale(o, 0.4f, 0.5f); },
         [](const Transform& t) { return t.localScale(); }, {0.4f, 0.4f, 0.4f}},
        {"scale3", [](TweenManager& t, GameObject& o) { t.scale(o, {1, 2, 3}, 0.5f); },
         [](const Transform& t) { return t.localScale(); }, {1, 2, 3}},
    };
    GameObject& parent = make("parent");
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setLocalEulerAngles({0, 0, 30});
    for (const Case& c : cases) {
        // Each case gets a new child, so what one kind leaves behind can't help or spoil the next.
        GameObject& o = make(c.name, &parent);
        o.transform().setLocalPosition({1, 1, 0.5f});
        c.start(tweens, o);
        run(0.5f);
        const Vec3 got = c.read(o.transform());
        EXPECT_NEAR(got.x, c.expected.x, 1e-4) << c.name;
        EXPECT_NEAR(got.y, c.expected.y, 1e-4) << c.name;
        EXPECT_NEAR(got.z, c.expected.z, 1e-4) << c.name;
    }
}

TEST_F(TweenTest, ShakesAndPunchesMoveAndEndExactlyOnTheStart) {
    struct Case {
        const char* name;
        std::function<void(TweenManager&, GameObject&)> start;
        Vec3 (Transform::*read)() const;
        float reach;  // the largest offset the path may take
        bool snapped;
    };
    const Case cases[] = {
        {"shake position",
         [](TweenManager& t, GameObject& o) { t.shakePosition(o, {.duration = 0.5f, .strength = {0.2f, 0.2f, 0.2f}}); },
         &Transform::localPosition, 0.2f, false},
        {"shake position, even, snapped",
         [](TweenManager& t, GameObject& o) {
             t.shakePosition(o, {.strength = {4, 4, 0}, .randomness = 30, .snapping = true, .fadeOut = false});
         },
         &Transform::localPosition, 4 + 0.7072f, true},  // rounding adds up to half a unit on x and y
        {"shake scale",
         [](TweenManager& t, GameObject& o) {
             const Vec3 strength{0.3f, 0.3f, 0.3f};
             t.shakeScale(o, {.duration = 0.5f, .strength = strength, .vibrato = 3, .randomness = 5, .fadeOut = false});
         },
         &Transform::localScale, 0.3f, false},
        {"punch", [](TweenManager& t, GameObject& o) { t.punchPosition(o, {0, 1.5f, 0}, 0.5f); },
         &Transform::localPosition, 1.5f, false},
    };
    // Whole numbers, because the snapped case rounds each position and could not otherwise return
    // exactly to its start.
    const Vec3 start = {3, -2, 1};
    for (const Case& c : cases) {
        GameObject& o = make(c.name);
        o.transform().setLocalPosition(start);
        o.transform().setLocalScale(start);
        c.start(tweens, o);
        float farthest = 0;
        for (int frame = 0; tweens.isTweening(o); ++frame) {
            // Ends the test with a failure after 200 frames, a little over 3 s, if a tween never
            // finishes.
            ASSERT_LT(frame, 200) << c.name;
            runtime.tick(1.0 / 64);
            const Vec3 v = (o.transform().*c.read)();
            farthest = std::max(farthest, (v - start).length());
            if (c.snapped) {
                EXPECT_EQ(v, Vec3(std::round(v.x), std::round(v.y), std::round(v.z))) << c.name;
            }
        }
        // The path is sampled once per frame and may miss its peaks, so 30 percent of the reach is
        // enough to prove that it moved.
        EXPECT_GT(farthest, c.reach * 0.3f) << c.name;
        EXPECT_LE(farthest, c.reach * 1.0001f) << c.name;
        EXPECT_EQ((o.transform().*c.read)(), start) << c.name;
    }
}

TEST(Keyframes, PunchGoesOutBackAndForthFadingWithLongerSegments) {
    const std::vector<Keyframe> keys = punchKeyframes({2, 0, 0}, 0.5f, 10, 0.5f);  // 5 keyframes
    // Outward swings shrink by a fifth of the punch each step: 2, 1.6, 1.2, 0.8. Every second one
    // goes backwards and is multiplied by the elasticity of 0.5, giving -0.8 and -0.4, and the
    // last keyframe returns to 0.
    const float expectedX[] = {2, -0.8f, 1.2f, -0.4f, 0};
    ASSERT_EQ(keys.size(), 5u);
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_NEAR(keys[i].offset.x, expectedX[i], 1e-6) << i;
        EXPECT_EQ(keys[i].offset.y, 0) << i;
        // The segments last 1 to 5 parts of 15, which together make up the 0.5 s.
        EXPECT_NEAR(keys[i].duration, 0.5f / 15 * static_cast<float>(i + 1), 1e-6) << i;
    }
    // Elasticity beyond 1 counts as 1.
    EXPECT_NEAR(punchKeyframes({2, 0, 0}, 0.5f, 10, 3)[1].offset.x, -1.6f, 1e-6);
}

TEST(Keyframes, ShakeTurnsAboutHalfACircleEachTime) {
    Random random(7);
    // No randomness: every direction is the opposite of the one before, the strength fading.
    const std::vector<Keyframe> fading = shakeKeyframes(random, {.strength = {2, 2, 2}, .randomness = 0});
    ASSERT_EQ(fading.size(), 10u);
    // The last keyframe is left out, because it returns to zero where the fading formula would
    // still give a length of 0.2.
    for (size_t i = 0; i + 1 < fading.size(); ++i) {
        EXPECT_NEAR(fading[i].offset.length(), 2 * (1 - static_cast<float>(i) / 10), 1e-5) << i;
        EXPECT_EQ(fading[i].offset.z, 0) << i;
        // 55 is the sum of 1 to 10, so the ten growing segments add up to one second.
        EXPECT_NEAR(fading[i].duration, static_cast<float>(i + 1) / 55, 1e-6) << i;
        if (i + 2 < fading.size()) {
            // Flips this offset and scales it to the length of the next one; for the first pair
            // the factor is -1.8 / 2 = -0.9.
            const Vec3 opposite = fading[i].offset * (-fading[i + 1].offset.length() / fading[i].offset.length());
            EXPECT_NEAR(fading[i + 1].offset.x, opposite.x, 1e-5) << i;
            EXPECT_NEAR(fading[i + 1].offset.y, opposite.y, 1e-5) << i;
        }
    }
    EXPECT_EQ(fading.back().offset, Vec3());

    // Each turn is 180 degrees give or take the randomness; no fading keeps strength and timing even.
    const std::vector<Keyframe> even =
        shakeKeyframes(random, {.strength = {2, 2, 2}, .randomness = 30, .fadeOut = false});
    // Stops before the pair that includes the final return to zero, which has no direction to
    // measure.
    for (size_t i = 0; i + 2 < even.size(); ++i) {
        EXPECT_NEAR(even[i].offset.length(), 2, 1e-5);
        EXPECT_NEAR(even[i].duration, 0.1f, 1e-6);
        const float turn = std::atan2(even[i + 1].offset.y, even[i + 1].offset.x) -
                           std::atan2(even[i].offset.y, even[i].offset.x);
        // The difference of two angles can be off by a full circle, and the remainder removes
        // that. From 100 to -60 degrees the turn is -160, less 180 is -340, which becomes 20
        // degrees off the half circle.
        const float offHalfCircle = std::remainder(turn * kRadToDeg - 180, 360.0f);
        EXPECT_LE(std::abs(offHalfCircle), 30.001f) << i;
    }

    // A short shake still has a way out and back.
    const ShakeDef brief{
        .duration = 0.03f, .strength = {0.3f, 0.3f, 0}, .vibrato = 3, .randomness = 10, .fadeOut = false};
    // Vibrato times duration is only 0.09 here, so the count comes from the minimum of two.
    EXPECT_EQ(shakeKeyframes(random, brief).size(), 2u);
}

}  // namespace
