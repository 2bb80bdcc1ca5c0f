/*
 * Steps a PhysicsWorld by hand in fixed steps and compares the motion with values worked out on
 * paper. Positions and sizes are in pixels, while velocities and gravity are in metres, at a
 * hundred pixels to the metre. The first tests cover forces, mass, sleep, body types, collision
 * groups and stale handles. The trigger tests add listeners that own the bodies and write what
 * they hear into one shared journal, which shows the order of the calls within a step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

// Seconds per step, so 50 steps make one second.
constexpr double kStep = 0.02;

struct PhysicsWorldTest : ::testing::Test {
    Runtime runtime;
    PhysicsWorld& world = runtime.service<PhysicsWorld>();

    // Makes a body with a 40 by 40 pixel box, enough for tests in which the shape hardly matters.
    BodyId body(BodyType type, Vec2 at = {}, float mass = 0) {
        BodyDef def;
        def.type = type;
        def.position = at;
        def.mass = mass;
        const BodyId id = world.createBody(def);
        world.addCollider(id, ColliderDef::box({40, 40}));
        return id;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step(kStep);
    }
};

TEST_F(PhysicsWorldTest, FallsUnderGravityInPixelsAtAHundredToTheMetre) {
    world.setGravity({0, -10});
    const BodyId id = body(BodyType::Dynamic, {300, 200});
    steps(50);
    EXPECT_NEAR(world.velocity(id).y, -10, 1e-3);
    // Each step adds g·dt to the velocity and then moves by it: 0.02² · 10 · (1 + … + 50) metres.
    EXPECT_NEAR(world.position(id).y, 200 - 100 * (kStep * kStep * 10 * (50 * 51 / 2)), 0.05);
    EXPECT_FLOAT_EQ(world.position(id).x, 300);
}

TEST_F(PhysicsWorldTest, ForceActsOneStepAndVelocityChangeIgnoresMass) {
    world.setGravity({0, 0});
    const BodyId light = body(BodyType::Dynamic, {}, 0.5f);
    const BodyId heavy = body(BodyType::Dynamic, {}, 4);
    const BodyId pushed = body(BodyType::Dynamic, {}, 2);
    const BodyId kinematic = body(BodyType::Kinematic);
    EXPECT_FLOAT_EQ(world.mass(heavy), 4);

    world.addVelocityChange(light, {1, 6});
    world.addVelocityChange(heavy, {1, 6});
    world.addVelocityChange(kinematic, {1, 6});
    world.addForce(pushed, {0, 150});
    world.addForce(kinematic, {0, 150});
    steps(1);
    EXPECT_NEAR(world.velocity(light).y, 6, 1e-4);
    EXPECT_NEAR(world.velocity(heavy).y, 6, 1e-4);
    EXPECT_NEAR(world.velocity(heavy).x, 1, 1e-4);
    // 150 · 0.02 / 2 = 1.5 metres per second.
    EXPECT_NEAR(world.velocity(pushed).y, 150 * kStep / 2, 1e-4);  // F·dt / m
    steps(3);
    // A force that stayed on would have brought the speed to 6 after these four steps.
    EXPECT_NEAR(world.velocity(pushed).y, 1.5, 1e-4) << "the force is spent after one step";
    // A kinematic body takes neither the velocity change nor the force.
    EXPECT_EQ(world.velocity(kinematic), (Vec2{0, 0}));
}

TEST_F(PhysicsWorldTest, AGivenMassTurnsAsTheCollidersOwnWouldAsTheInertiaFollowsIt) {
    world.setGravity({0, -10});
    const BodyId floor = world.createBody({.type = BodyType::Static});
    world.addCollider(floor, ColliderDef::box({2000, 20}));
    // Two boxes dropped onto a corner, one a hundred times its colliders' mass: they tip alike.
    BodyDef tilted{.position = {-300, 60}, .angle = 30};
    const BodyId own = world.createBody(tilted);
    world.addCollider(own, ColliderDef::box({40, 40}));
    tilted.position.x = 300;
    // The box covers 0.4 by 0.4 metres, and its colliders alone give it a mass of 0.16, so 16 is a
    // hundred times that. Contact impulses grow with the mass; if the inertia did not grow too,
    // this body would spin far faster than the other.
    tilted.mass = 16;
    const BodyId heavy = world.createBody(tilted);
    world.addCollider(heavy, ColliderDef::box({40, 40}));
    ASSERT_NEAR(world.mass(own) * 100, world.mass(heavy), 1e-3);
    // The lowest corner starts about 23 pixels above the floor and gets there around the eleventh
    // step, which leaves a few steps for tipping.
    steps(15);
    EXPECT_GT(std::abs(world.angle(own) - 30), 3) << "it has tipped";
    EXPECT_NEAR(world.angle(heavy), world.angle(own), 0.1);
}

TEST_F(PhysicsWorldTest, ChangingGravityWakesSleepingBodies) {
    world.setGravity({0, 0});
    const BodyId id = body(BodyType::Dynamic);
    steps(60);  // at rest for more than half a second: asleep
    ASSERT_FALSE(world.isAwake(id));
    // A sleeping body is not simulated, so without being woken here it would hang still under the
    // new gravity.
    world.setGravity({0, -6});
    EXPECT_TRUE(world.isAwake(id));
    steps(10);
    // Ten steps at 6 metres per second squared give about -1.2.
    EXPECT_LT(world.velocity(id).y, -1);
}

TEST_F(PhysicsWorldTest, ChangingTypeStopsTheBody) {
    world.setGravity({0, 0});
    const BodyId id = body(BodyType::Dynamic);
    world.setVelocity(id, {3, 4});
    world.setType(id, BodyType::Kinematic);
    // Back to the first type, so that the zero velocity below comes from the change itself and not
    // from what a kinematic body reports.
    world.setType(id, BodyType::Dynamic);
    EXPECT_EQ(world.velocity(id), (Vec2{0, 0}));
    EXPECT_EQ(world.type(id), BodyType::Dynamic);
}

TEST_F(PhysicsWorldTest, SolidCollidersStopEachOtherUnlessOfOneNegativeGroup) {
    world.setGravity({0, -10});
    for (const int16_t group : {int16_t{0}, int16_t{-1}}) {
        SCOPED_TRACE(group);
        BodyDef def;
        def.type = BodyType::Static;
        const BodyId floor = world.createBody(def);
        ColliderDef solid = ColliderDef::box({400, 40});
        solid.group = group;
        world.addCollider(floor, solid);
        def.type = BodyType::Dynamic;
        def.position = {0, 100};
        const BodyId box = world.createBody(def);
        solid.size = {40, 40};
        world.addCollider(box, solid);
        steps(100);
        // The floor's top is at 20 and the box's half height is 20, so its centre rests near 40.
        // Without contact it would fall about 2020 pixels in these 100 steps, far below the -100
        // asked for.
        if (group == 0) EXPECT_NEAR(world.position(box).y, 40, 2) << "resting on the floor, skins apart";
        else EXPECT_LT(world.position(box).y, -100) << "fallen through";
        // Both bodies go, so that the second pass does not land on the floor of the first.
        world.destroyBody(box);
        world.destroyBody(floor);
    }
}

TEST_F(PhysicsWorldTest, StaleHandlesAreIgnored) {
    const BodyId gone = body(BodyType::Dynamic, {10, 10});
    world.destroyBody(gone);
    const BodyId reused = body(BodyType::Dynamic, {50, 50});
    // The new body has to sit in the old one's slot, or the test would prove nothing: the stale
    // handle must be told apart by more than its slot.
    ASSERT_EQ(reused.slot, gone.slot);
    EXPECT_FALSE(world.exists(gone));
    world.setTransform(gone, {999, 999}, 0);
    world.destroyBody(gone);
    EXPECT_TRUE(world.exists(reused));
    EXPECT_EQ(world.position(reused), (Vec2{50, 50}));
    // Reading through a stale handle gives a zero position instead of that of the body now in the
    // slot.
    EXPECT_EQ(world.position(gone), (Vec2{0, 0}));
    EXPECT_FALSE(world.addCollider(gone, ColliderDef::circle(10)));
}

// Hears the world's calls in order; on entering it can change the world, which Box2D forbids inside
// a step.
struct Listener : BodyOwner {
    // Keeps a pointer to the caller's journal, so several listeners can write into one list and
    // their calls can be compared in order.
    Listener(std::vector<std::string>& journal_, std::string name_) : journal(&journal_), name(std::move(name_)) {}
    std::vector<std::string>* journal;
    std::string name;
    // Empty unless a test sets it; it runs after the entry is written, so the journal shows the
    // enter even if the callback switches the body off.
    std::function<void()> onEnter;

    void afterStep() override { journal->push_back(name + " after"); }
    void triggerEntered(const TriggerContact&) override {
        journal->push_back(name + " enter");
        if (onEnter) onEnter();
    }
    void triggerExited(const TriggerContact&) override { journal->push_back(name + " exit"); }
};

// A round trigger, the candy, falls onto a static wall that is solid. Both bodies have an owner,
// so the journal would also show a call that went to the wrong one.
struct TriggerTest : PhysicsWorldTest {
    std::vector<std::string> journal;
    Listener candy{journal, "candy"};
    Listener wall{journal, "wall"};
    BodyId candyId, wallId;

    void SetUp() override {
        world.setGravity({0, -10});
        BodyDef falling;
        falling.position = {0, 100};
        falling.owner = &candy;
        candyId = world.createBody(falling);
        // The second argument makes the circle a trigger, so it passes through the wall and
        // reports the overlap instead of landing.
        world.addCollider(candyId, ColliderDef::circle(20, true));
        BodyDef ground;
        ground.type = BodyType::Static;
        ground.owner = &wall;
        wallId = world.createBody(ground);
        world.addCollider(wallId, ColliderDef::box({1000, 20}));
    }
    // Steps until the candy has heard something; the number of steps taken.
    int stepsUntilHeard() {
        for (int i = 1; i <= 200; ++i) {
            // Cleared before each step, so on return the journal holds the calls of the last step
            // alone.
            journal.clear();
            steps(1);
            if (std::find(journal.begin(), journal.end(), "candy enter") != journal.end() ||
                std::find(journal.begin(), journal.end(), "candy exit") != journal.end())
                return i;
        }
        // Tests assert a result above 0, so hearing nothing within 200 steps fails them.
        return -1;
    }
};

TEST_F(TriggerTest, EnterIsToldAfterTheStepToTheTriggerOnly) {
    BodyId made;
    float enteredAt = 0;
    candy.onEnter = [&] {
        enteredAt = world.position(candyId).y;
        made = body(BodyType::Dynamic);  // Box2D refuses new bodies inside a step
    };
    ASSERT_GT(stepsUntilHeard(), 0);
    // The owners of both bodies hear afterStep before the trigger hears of the contact, and the
    // wall gets no enter of its own.
    EXPECT_EQ(journal, (std::vector<std::string>{"candy after", "wall after", "candy enter"}));
    EXPECT_TRUE(world.exists(made));
    // The wall's top is at 10 and the circle's radius is 20, so they touch with the centre at 30.
    EXPECT_LE(enteredAt, 30) << "it entered where it touches the wall";
}

TEST_F(TriggerTest, ExitWhenLeavingOrWhenTheOtherBodyIsDisabled) {
    ASSERT_GT(stepsUntilHeard(), 0);
    world.setGravity({0, 0});
    // At 20 metres per second the candy rises 40 pixels a step, and without gravity it does not
    // come back.
    world.setVelocity(candyId, {0, 20});  // up and away
    ASSERT_GT(stepsUntilHeard(), 0);
    EXPECT_EQ(journal.back(), "candy exit");

    world.setVelocity(candyId, {0, 0});
    world.setTransform(candyId, {0, 0}, 0);
    // The candy has to be inside the wall again, and have been told so, before switching the wall
    // off can cause an exit.
    ASSERT_GT(stepsUntilHeard(), 0);
    world.setEnabled(wallId, false);
    journal.clear();
    steps(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"candy after", "candy exit"})) << "the wall is off";
}

TEST_F(TriggerTest, ADisabledTriggerHearsNothing) {
    // Switches the trigger off from within its own call, while the world is still handing out the
    // step's events.
    candy.onEnter = [&] { world.setEnabled(candyId, false); };
    ASSERT_GT(stepsUntilHeard(), 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"candy after", "wall after", "candy enter"}))
        << "not even the exit that switching it off makes";
    journal.clear();
    steps(5);
    EXPECT_EQ(journal, std::vector<std::string>(5, "wall after")) << "no exit, no steps for the body switched off";
}

}  // namespace
