/*
 * Each test runs a one-scene runtime in fixed steps and checks the particles one emitter has
 * alive, where they are and, in the last test, the pixels they make. The fixture's constructor
 * builds the scene with a camera and an emitter, tests set the public fields and then call play(),
 * and seconds() ticks the whole runtime forward. Fields are set before play() because a burst is
 * thrown at once, inside that call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

// Frames of 1/64 s: every emission step is exact in binary, so particle counts are exact.
constexpr double kFrame = 1.0 / 64;

// Tests reach the emitter through raw pointers into the scene, so they are usable only while that
// scene stays loaded.
class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystemTest() {
        runtime.addScene("T", [this](Scene& s) {
            GameObject& camera = s.createObject("Main Camera");
            camera.setTag("MainCamera");
            camera.transform().setLocalPosition({0, 0, -10});
            camera.addComponent<Camera>();
            emitter = &s.createObject("emitter");
            particles = &emitter->addComponent<ParticleSystem>();
        });
        // The load runs the builder above, which fills in emitter and particles before a test body
        // starts.
        runtime.loadSceneNow("T");
    }
    // Rounds to the nearest whole frame: 0.5 s is 32 ticks, while 0.6 s is 38.4 and becomes 38.
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s / kFrame + 0.5); ++i) runtime.tick(kFrame);
    }

    Runtime runtime;
    // The null initialisers run before the constructor body, so they do not wipe the pointers the
    // scene builder stores.
    GameObject* emitter = nullptr;
    ParticleSystem* particles = nullptr;
};

TEST_F(ParticleSystemTest, BurstLivesOutItsLifetime) {
    particles->burstCount = 6;
    particles->lifetime = 1;
    particles->play();
    EXPECT_EQ(particles->particles().size(), 6u);
    seconds(0.5);
    EXPECT_EQ(particles->particles().size(), 6u);
    EXPECT_TRUE(particles->isPlaying());
    // 32 + 38 frames make 1.09 s, just past the lifetime of 1 s.
    seconds(0.6);
    EXPECT_TRUE(particles->particles().empty());
    EXPECT_FALSE(particles->isPlaying());
}

TEST_F(ParticleSystemTest, RateEmitsOverOneCycleUnlessLooping) {
    particles->emissionRate = 20;
    particles->duration = 0.5f;
    particles->lifetime = 10;
    particles->play();
    seconds(1);
    // 20 a second over a cycle of 0.5 s gives 10; the long lifetime keeps them all countable.
    EXPECT_EQ(particles->particles().size(), 10u);
    EXPECT_FALSE(particles->isEmitting());
    EXPECT_TRUE(particles->isPlaying());
}

TEST_F(ParticleSystemTest, LoopingBurstsEveryCycleUntilStoppedThenTheAliveOnesFinish) {
    particles->burstCount = 2;
    particles->duration = 0.25f;
    particles->looping = true;
    particles->lifetime = 1.5f;
    particles->play();
    seconds(1);
    EXPECT_EQ(particles->particles().size(), 10u);  // at 0, 0.25, 0.5, 0.75 and 1 s
    particles->stop();
    EXPECT_FALSE(particles->isEmitting());
    // At 2 s the bursts thrown at 0.75 and 1 s are still within their 1.5 s; the last ends at 2.5
    // s.
    seconds(1);
    EXPECT_FALSE(particles->particles().empty());
    EXPECT_TRUE(particles->isPlaying());
    seconds(0.6);
    EXPECT_FALSE(particles->isPlaying());
}

TEST_F(ParticleSystemTest, ParticlesFlyFromTheEmitterUpwardsUnderGravityAndStayInTheWorld) {
    emitter->transform().setPosition({1, 1, 0});
    particles->burstCount = 1;
    // No spread and equal speed limits leave nothing to chance, so the path can be computed.
    particles->spreadAngle = 0;
    particles->minSpeed = particles->maxSpeed = 2;
    particles->gravity = {0, -4};
    particles->play();
    emitter->transform().setPosition({5, 5, 0});  // thrown particles do not follow
    seconds(0.5);
    ASSERT_EQ(particles->particles().size(), 1u);
    const Vec2 p = particles->particles()[0].position;
    EXPECT_NEAR(p.x, 1, 1e-4);
    // The exact height is 1 + 1 - 0.5 = 1.5; the wide tolerance allows for motion summed frame by
    // frame.
    EXPECT_NEAR(p.y, 1 + 2 * 0.5 - 0.5 * 4 * 0.25, 0.05);
}

TEST_F(ParticleSystemTest, TurnedEmitterThrowsAlongItsTurnedUpDirection) {
    emitter->transform().setEulerAngles({0, 0, 90});
    particles->burstCount = 1;
    particles->spreadAngle = 0;
    particles->minSpeed = particles->maxSpeed = 1;
    particles->play();
    seconds(0.5);
    const Vec2 p = particles->particles().at(0).position;
    // A quarter turn about z takes up to -x, so speed 1 for 0.5 s ends at -0.5.
    EXPECT_NEAR(p.x, -0.5, 1e-3);
    EXPECT_NEAR(p.y, 0, 1e-3);
}

TEST_F(ParticleSystemTest, StandsStillAtTimeScaleZero) {
    particles->burstCount = 3;
    particles->lifetime = 0.5f;
    particles->play();
    runtime.setTimeScale(0);
    // Twice the lifetime in real time, which would empty the system if it ignored the time scale.
    seconds(1);
    EXPECT_EQ(particles->particles().size(), 3u);
    EXPECT_FLOAT_EQ(particles->particles()[0].age, 0);
}

TEST_F(ParticleSystemTest, DeactivationClearsAndPlayOnEnableStartsAgain) {
    particles->burstCount = 4;
    particles->playOnEnable = true;
    particles->play();
    emitter->setActive(false);
    EXPECT_FALSE(particles->isPlaying());
    emitter->setActive(true);
    // Four and not eight: the first burst was cleared by the deactivation.
    EXPECT_EQ(particles->particles().size(), 4u);
}

TEST_F(ParticleSystemTest, DrawsColouredSquaresWhereTheParticlesAre) {
    test::TempDir assets;
    runtime.setScreenSize({360, 640});  // half size: a world unit is 50 device pixels
    runtime.service<RenderSystem>().attach(RenderDevice::offscreen(360, 640, {assets.path(), {}, {}}), false);
    emitter->transform().setPosition({1, 0, 0});
    emitter->transform().setLocalScale({3, 3, 1});  // sizes are world units whatever the emitter's scale
    particles->burstCount = 1;
    particles->minSpeed = particles->maxSpeed = 0;
    particles->startSize = particles->endSize = 1;
    particles->startColor = particles->endColor = Color::rgb(0xff0000);
    particles->lifetime = 10;
    particles->play();

    runtime.service<RenderSystem>().drawFrame();
    const PixelImage frame = runtime.service<RenderSystem>().device()->readPixels();
    // The view's centre is (180, 320), so x = 1 lands at 230. The square reaches 25 px each way;
    // scaled by 3 it would reach 75 and cover both background probes below.
    EXPECT_THAT(frame.at(230, 320), test::NearColor(Rgba8{255, 0, 0, 255}));
    EXPECT_THAT(frame.at(230, 290), test::NearColor(Rgba8{0x1a, 0x14, 0x10, 255}));  // 30 px up: outside
    EXPECT_THAT(frame.at(180, 320), test::NearColor(Rgba8{0x1a, 0x14, 0x10, 255}));
}

}  // namespace
}  // namespace engine
