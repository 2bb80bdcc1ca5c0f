/*
 * Checks a state machine that chooses the clips of the SkeletonAnimation on the same object. The
 * fixture builds both in a scene and logs each state entry, so a test can compare the current
 * state, the clip on track 0 and the history of entries. Parameters and triggers take effect on a
 * later tick, while play() changes the state at once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Runtime.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// A power of two is exact in binary, so the half-second hit lasts exactly 32 frames and its end
// can be pinned to one of them.
constexpr double kFrame = 1.0 / 64;

// The boss skeleton with a machine: idle, a triggered hit that returns to idle at its end, and an
// attack from any state while the "angry" bool is set and "rage" is above 2.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        runtime.addScene("T", [](Scene&) {});
        runtime.loadSceneNow("T");
        object = &runtime.scene().createObject("boss");
        skeleton = &object->addComponent<SkeletonAnimation>(test::bossData());
        animator = &object->addComponent<Animator>();
        animator->addState("Idle", "idle");
        animator->addState("Hit", "hit");
        animator->addState("Attack", "attack");
        animator->addTransition({.from = "Idle", .to = "Hit", .trigger = "hit"});
        animator->addTransition({.from = "Hit", .to = "Idle", .atEnd = true});
        // Without a from state this applies in each state, Attack included. The comparison is
        // strict: rage 2 does not pass, 3 does.
        animator->addTransition({.to = "Attack", .when = [](const Animator& a) {
                                     return a.getBool("angry") && a.getInteger("rage") > 2;
                                 }});
        for (const char* state : {"Idle", "Hit", "Attack"})
            animator->onStateEnter(state, [this, state](Animator&) { entered.push_back(state); });
    }
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s / kFrame + 0.5); ++i) runtime.tick(kFrame);
    }
    // Needs a clip on track 0, so call it only after a frame has entered a state.
    std::string playing() const { return skeleton->state().current(0)->name(); }

    Runtime runtime;
    GameObject* object = nullptr;
    SkeletonAnimation* skeleton = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> entered;
};

TEST_F(AnimatorTest, TriggerEntersTheStateWhichPlaysItsClipThenReturnsAtItsEnd) {
    // No state is entered until the first tick.
    EXPECT_EQ(animator->currentState(), "");
    seconds(kFrame);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_EQ(playing(), "idle");
    EXPECT_TRUE(skeleton->state().current(0)->loop);

    animator->setTrigger("hit");
    seconds(kFrame);
    EXPECT_EQ(animator->currentState(), "Hit");
    EXPECT_EQ(playing(), "hit");
    EXPECT_FALSE(skeleton->state().current(0)->loop);
    animator->setTrigger("hit");  // no way from Hit: kept for later
    // 31 frames after the one that entered Hit, one short of the clip's end; the next frame brings
    // Idle back.
    seconds(0.5 - kFrame);
    EXPECT_EQ(animator->currentState(), "Hit");
    seconds(kFrame);
    EXPECT_EQ(animator->currentState(), "Idle");
    seconds(kFrame);  // the kept trigger, used up now
    EXPECT_EQ(animator->currentState(), "Hit");
    // Longer than the hit, so it returns to Idle, and the used trigger does not start a third one.
    seconds(1);
    EXPECT_THAT(entered, ElementsAre("Idle", "Hit", "Idle", "Hit", "Idle"));
}

TEST_F(AnimatorTest, ResetTriggerAndParametersGateTransitions) {
    seconds(kFrame);
    animator->setTrigger("hit");
    // Withdrawn before a tick could see it, so the 16 frames below stay in Idle.
    animator->resetTrigger("hit");
    animator->setBool("angry", true);
    animator->setInteger("rage", 2);
    seconds(0.25);
    EXPECT_EQ(animator->currentState(), "Idle");
    animator->setInteger("rage", 3);
    seconds(kFrame);
    EXPECT_EQ(animator->currentState(), "Attack");
    EXPECT_EQ(playing(), "attack");
    seconds(kFrame);  // from any state means itself too: it keeps entering while the condition holds
    animator->setBool("angry", false);
    seconds(kFrame);
    EXPECT_THAT(entered, ElementsAre("Idle", "Attack", "Attack"));
}

TEST_F(AnimatorTest, ReactivationStartsOverFromTheFirstState) {
    seconds(kFrame);
    animator->play("Hit");
    // There is no such state, so the call leaves Hit in place.
    animator->play("Dance");
    EXPECT_EQ(animator->currentState(), "Hit");
    object->setActive(false);
    object->setActive(true);
    seconds(kFrame);
    EXPECT_EQ(animator->currentState(), "Idle");
    // The second Idle shows that the state was entered anew after the reactivation, with its
    // handler called again.
    EXPECT_THAT(entered, ElementsAre("Idle", "Hit", "Idle"));
}

}  // namespace
}  // namespace engine
