/*
 * Checks how the PhysicsBody component ties a GameObject's transform to a body in the
 * PhysicsWorld. Time passes only through Runtime ticks, so the fixed step, the time scale and the
 * syncing between the two are all exercised together. The ball's collider is a trigger: it reports
 * the floor but is not stopped by it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsBody.h"

using namespace engine;

namespace {

// A scene with a falling ball under a moved parent and a wide floor below it, stepped by the
// Runtime in frames of 1/60 s.
struct PhysicsBodyTest : ::testing::Test {
    Runtime runtime;
    PhysicsBody* ball = nullptr;
    GameObject* floor = nullptr;

    void SetUp() override {
        runtime.addScene("Test", [this](Scene& s) {
            GameObject& area = s.createObject("area");
            // With this parent the ball's local (0, 200, 5) is (360, 840, 5) in the world. The
            // tests rely on that sum to tell local from world positions.
            area.transform().setLocalPosition({360, 640, 0});
            GameObject& b = s.createObject("ball", &area);
            b.transform().setLocalPosition({0, 200, 5});
            ball = &b.addComponent<PhysicsBody>(BodyDef{}, std::vector{ColliderDef::circle(30, true)});
            floor = &s.createObject("floor");
            floor->transform().setLocalPosition({360, 0, 0});
            BodyDef still;
            still.type = BodyType::Static;
            floor->addComponent<PhysicsBody>(still, std::vector{ColliderDef::box({2000, 40})});
        });
        runtime.loadSceneNow("Test");
        runtime.service<PhysicsWorld>().setGravity({0, -10});
    }
    void seconds(double s) {
        // Adding 0.5 rounds to the nearest frame, so 0.1 s gives 6 frames even if the product
        // falls slightly short.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) runtime.tick(1.0 / 60);
    }
    Transform& ballTransform() { return ball->transform(); }
};

TEST_F(PhysicsBodyTest, StepsOnTheFixedStepOfScaledTime) {
    struct Case {
        float timeScale;
        float velocityAfterOneSecond;  // 50 fixed steps a second of scaled time
    };
    for (const Case c : {Case{1, -10}, Case{0.5f, -5}, Case{0, 0}}) {
        SCOPED_TRACE(c.timeScale);
        // The ball is shared by all three cases, and a change of type clears the speed left by the
        // one before.
        ball->setBodyType(BodyType::Kinematic);  // at rest again
        ball->setBodyType(BodyType::Dynamic);
        runtime.setTimeScale(c.timeScale);
        seconds(1);
        // One step adds 0.02 · 10 = 0.2 to the speed, so 0.21 allows for one step more or less.
        EXPECT_NEAR(ball->velocity().y, c.velocityAfterOneSecond, 0.21f);  // a step either way
    }
}

TEST_F(PhysicsBodyTest, TheTransformFollowsTheBodyAndTheBodyFollowsMovesByCode) {
    seconds(0.5);
    const Vec3 fallen = ballTransform().position();
    // About 25 steps fall 0.02² · 10 · 325 = 1.3 m, or 130 pixels, so even one step fewer passes
    // the 100-pixel mark.
    EXPECT_LT(fallen.y, 840 - 100) << "half a second at 10 m/s² is more than a metre";
    EXPECT_FLOAT_EQ(fallen.x, 360);
    EXPECT_FLOAT_EQ(fallen.z, 5) << "depth is the transform's own";

    // A kinematic body is not pulled by gravity, so only the move by code can change its place.
    ball->setBodyType(BodyType::Kinematic);
    ballTransform().setLocalPosition({-100, 300, 5});
    seconds(0.1);
    const Vec2 there = runtime.service<PhysicsWorld>().position(ball->id());
    // The parent's (360, 640) plus the local (-100, 300) is (260, 940).
    EXPECT_NEAR(there.x, 260, 1e-3);
    EXPECT_NEAR(there.y, 940, 1e-3);
    EXPECT_EQ(ballTransform().position().xy(), (Vec2{260, 940})) << "a body at rest leaves the transform alone";
}

TEST_F(PhysicsBodyTest, TriggerTellsTheOtherObjectAndMayDeactivateItsOwn) {
    std::vector<std::string> entered;
    ball->onTriggerEnter.subscribe([&](GameObject& other) {
        entered.push_back(other.name());
        ball->gameObject().setActive(false);
    });
    // The ball touches at y 50, 790 pixels down, after about 1.3 seconds, so three leave ample
    // room.
    seconds(3);
    // Just one entry: the handler switches the ball off while it is being told, and nothing more
    // is reported.
    EXPECT_EQ(entered, (std::vector<std::string>{"floor"}));
    EXPECT_FALSE(runtime.service<PhysicsWorld>().isEnabled(ball->id()));

    // Back in play where code puts it, clear of the floor, until it falls onto it again.
    ballTransform().setLocalPosition({0, 200, 5});
    // Enabling takes the body's place from the transform, so the move has to come first. The body
    // is at 840 before any frame has run.
    ball->gameObject().setActive(true);
    EXPECT_NEAR(runtime.service<PhysicsWorld>().position(ball->id()).y, 840, 1e-3);
    seconds(3);
    // The subscription outlives the switch off and on again.
    EXPECT_EQ(entered.size(), 2u);
}

}  // namespace
