/*
 * Checks the component that plays a skeleton's clips on a scene object: how it follows game time,
 * when it rebuilds its state, what it draws and which missing names a scene check reports. The
 * fixture supplies a scene, a sink for warnings and a factory for skeletons. Tests tick the
 * runtime to move the animation on, then read state() or pose(). The drawing tests instead call
 * draw() themselves on a 64 × 64 offscreen device and read the pixels back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneCheck.h"
#include "engine/tween/Tween.h"
#include "tests/engine/anim/AnimTestSupport.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

using ::testing::HasSubstr;
using test::NearColor;

constexpr double kFrame = 1.0 / 64;

class SkeletonAnimationTest : public ::testing::Test {
protected:
    SkeletonAnimationTest() {
        // Set before any skeleton exists, so warnings given while one is being created are caught
        // as well.
        runtime.log().setSink([this](std::string_view line) { warnings.emplace_back(line); });
        runtime.addScene("T", [](Scene&) {});
        runtime.loadSceneNow("T");
    }
    // Made as the scene makes it: the starting animation is set before the object is created.
    SkeletonAnimation& skeleton(std::shared_ptr<const SkeletonData> data, std::string starting = "") {
        // The callback has filled the object by the time instantiate returns, which is why the
        // component can be fetched from the result without a check.
        GameObject& object = runtime.scene().instantiate(
            [&](GameObject& root) {
                root.addComponent<SkeletonAnimation>(data).startingAnimation = starting;
            },
            nullptr, {}, {}, "boss");
        return *object.getComponent<SkeletonAnimation>();
    }
    // Rounds to the nearest frame: 0.3 s becomes 19 frames and 0.4 s becomes 26.
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s / kFrame + 0.5); ++i) runtime.tick(kFrame);
    }

    Runtime runtime;
    std::vector<std::string> warnings;
};

TEST_F(SkeletonAnimationTest, PlaysInTheGamesScaledTime) {
    SkeletonAnimation& boss = skeleton(test::bossData(), "idle");
    seconds(0.25);
    const TrackEntry* idle = boss.state().current(0);
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->name(), "idle");
    EXPECT_TRUE(idle->loop);
    EXPECT_FLOAT_EQ(idle->time(), 0.25f);
    runtime.setTimeScale(0.5f);
    seconds(1);
    // One second at half speed adds 0.5 to the 0.25 already played; at scale 0 below nothing is
    // added.
    EXPECT_FLOAT_EQ(idle->time(), 0.75f);
    runtime.setTimeScale(0);
    seconds(1);
    EXPECT_FLOAT_EQ(idle->time(), 0.75f);
}

TEST_F(SkeletonAnimationTest, InitialiseKeepsTheStateUnlessAskedToOverwrite) {
    SkeletonAnimation& boss = skeleton(nullptr, "idle");
    EXPECT_FALSE(boss.valid());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr("\"boss\" has no data"));

    // New data alone does not rebuild anything, and initialize(false) keeps the invalid state it
    // finds. Only initialize(true) builds from the new data.
    boss.setSkeletonData(test::bossData());
    boss.initialize(false);
    EXPECT_FALSE(boss.valid());
    boss.initialize(true);
    EXPECT_TRUE(boss.valid());
    boss.state().setAnimation(0, "hit", false);
    boss.initialize(false);
    EXPECT_EQ(boss.state().current(0)->name(), "hit");
    // Overwriting drops the hit that was playing and begins again with the starting animation.
    boss.initialize(true);
    EXPECT_EQ(boss.state().current(0)->name(), "idle");
}

// The motion is drawn, never written to the Transform: a tween on the object moves it exactly as it
// moves a twin without a skeleton.
TEST_F(SkeletonAnimationTest, MotionLeavesTheTransformToTheGame) {
    SkeletonAnimation& boss = skeleton(test::bossData());
    boss.state().setAnimation(0, "hit", false);
    GameObject& twin = runtime.scene().createObject("twin");
    auto& tweens = runtime.service<TweenManager>();
    // Both tweens start together with the same target and length, so the two positions can be
    // compared exactly at any frame.
    for (GameObject* object : {&boss.gameObject(), &twin}) tweens.moveLocal(*object, {3, 0, 0}, 0.5f);
    seconds(0.25);
    // Halfway through the hit the pose must be visibly away from rest, or the equal transforms
    // below would prove nothing.
    EXPECT_GT(boss.pose().scale.x, 1);
    EXPECT_LT(boss.pose().tint.g, 1);
    EXPECT_EQ(boss.transform().localPosition(), twin.transform().localPosition());
    EXPECT_EQ(boss.transform().localScale(), Vec3::one());
    seconds(0.5);
    EXPECT_EQ(boss.transform().localPosition(), (Vec3{3, 0, 0}));
    EXPECT_NEAR(boss.pose().tint.g, 1, 1e-6);  // back at rest once done
}

// A white square of 20 × 20 pixels that lunges one width forward flashing red, drawn at the
// peak of its motion, facing either way.
TEST_F(SkeletonAnimationTest, DrawsThePoseTintedAndMirrored) {
    test::TempDir assets;
    assets.write("box.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">
      <rect width="8" height="8" fill="#ffffff"/></svg>)");
    auto device = RenderDevice::offscreen(64, 64, {assets.path(), {}, {}});
    auto data = std::make_shared<SkeletonData>("box", "box");
    data->addClip({"lunge", 1, false, {}, {motion::lunge({1, 0}), motion::flash({1, 0, 0})}});
    SkeletonAnimation& box = skeleton(data, "lunge");
    seconds(0.5);

    constexpr Rgba8 kRed{255, 0, 0, 255}, kBlack{0, 0, 0, 255};
    for (bool flip : {false, true}) {
        SCOPED_TRACE(flip);
        // No tick runs between the two passes, so the mirroring has to happen in draw() and not in
        // the stored pose.
        box.flipX = flip;
        device->clear(Color::black());
        // The lunge of one unit lands at 32 + 20 = 52 across, or at 32 - 20 = 12 when flipped.
        DrawContext context{*device, Affine{20, 0, 0, -20, 32, 32}};  // local units of 20 px, y up
        box.draw(context);
        PixelImage image = device->readPixels();
        EXPECT_THAT(image.at(32, 32), NearColor(kBlack));  // gone from its rest place
        EXPECT_THAT(image.at(flip ? 12 : 52, 32), NearColor(kRed));
        EXPECT_THAT(image.at(flip ? 52 : 12, 32), NearColor(kBlack));
    }
}

// The clips a component plays and the events it listens for must be in the skeleton's data, as
// must the clip a skeleton starts with.
TEST_F(SkeletonAnimationTest, ASceneCheckFindsMissingClipsAndEvents) {
    // The misspelt starting clip does not trouble requireAnimations, which looks only at the names
    // it is given; checkAll reports it at the end.
    SkeletonAnimation& boss = skeleton(test::bossData(), "idel");
    SkeletonAnimation& empty = skeleton(nullptr);
    SceneCheck check(runtime);
    // "swing" is an event of attack, which is not among the clips listed here, so events are
    // looked up in the whole skeleton.
    requireAnimations(check, boss, "boss", &boss, {"hit", "idle"}, {"impact", "swing"});
    EXPECT_TRUE(check.ok());
    requireAnimations(check, boss, "boss", &boss, {"hit", "attak"}, {"impakt"});
    requireAnimations(check, boss, "unset", nullptr, {"hit"});
    requireAnimations(check, boss, "empty", &empty, {"hit"});
    check.checkAll(runtime.scene());
    // ElementsAre wants exactly these problems in this order: a bad name or a missing skeleton
    // does not stop the later checks, and the skeleton without data adds no further line in
    // checkAll.
    EXPECT_THAT(check.problems(), ::testing::ElementsAre(HasSubstr("boss (boss) has no clip \"attak\""),
                                                         HasSubstr("boss (boss) has no event \"impakt\""),
                                                         HasSubstr("unset is not set"),
                                                         HasSubstr("empty has no skeleton data"),
                                                         HasSubstr("skeleton (boss) has no clip \"idel\"")));
}

TEST_F(SkeletonAnimationTest, ClipPartsShowOnlyInTheirWindowWithTheSkeleton) {
    test::TempDir assets;
    assets.write("box.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">
      <rect width="8" height="8" fill="#ffffff"/></svg>)");
    auto device = RenderDevice::offscreen(64, 64, {assets.path(), {}, {}});
    auto data = std::make_shared<SkeletonData>("box", "box");
    // The clip has no motion of its own, so the skeleton rests at the centre and stays white while
    // only the part changes.
    AnimationClip breath{"breath", 1, false};
    // One unit to the side puts the part's centre at pixel 52, and half a unit makes it 10 pixels
    // wide, clear of the skeleton, which ends at 42.
    breath.parts.push_back({.sprite = "box", .offset = {1, 0}, .size = {0.5f, 0.5f}, .from = 0.5f, .to = 0.9f,
                            .motion = {motion::flash({1, 0, 0})}});
    data->addClip(breath);
    SkeletonAnimation& box = skeleton(data, "breath");

    constexpr Rgba8 kRed{255, 0, 0, 255}, kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};
    auto partPixel = [&] {
        device->clear(Color::black());
        DrawContext context{*device, Affine{20, 0, 0, -20, 32, 32}};
        box.draw(context);
        PixelImage image = device->readPixels();
        EXPECT_THAT(image.at(32, 32), NearColor(kWhite));  // the skeleton itself always
        return image.at(52, 32);
    };
    // 19 frames reach about 0.30 s, before the part's window opens at 0.5.
    seconds(0.3);
    EXPECT_THAT(partPixel(), NearColor(kBlack));
    // 26 more frames make 45, or 0.703 s; the middle of 0.5 to 0.9 is 0.7.
    seconds(0.4);  // the middle of its window: the flash is at its height
    EXPECT_THAT(partPixel(), NearColor(kRed));
    EXPECT_EQ(box.state().shownParts().size(), 1u);
    // The last 19 frames bring the total to 64, exactly the clip's end, where the window has
    // already closed.
    seconds(0.3);
    EXPECT_THAT(partPixel(), NearColor(kBlack));
}

}  // namespace
}  // namespace engine
