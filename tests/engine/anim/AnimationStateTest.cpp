#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/AnimationState.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Steps of 1/64 s add up to the clip times exactly.
constexpr float kStep = 1.0f / 64;

class AnimationStateTest : public ::testing::Test {
protected:
    AnimationStateTest() {
        log.setSink([this](std::string_view line) { warnings.emplace_back(line); });
    }
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s / kStep + 0.5f); ++i) state.update(kStep);
    }

    Log log;
    std::vector<std::string> warnings;
    AnimationState state{test::bossData(), log};
    test::Heard heard{state};
};

TEST_F(AnimationStateTest, OneShotCompletesOnceAndHoldsItsEnd) {
    TrackEntry& hit = state.setAnimation(0, "hit", false);
    int entryCompletions = 0;
    hit.onComplete = [&](TrackEntry&) { ++entryCompletions; };
    seconds(0.5f - kStep);
    EXPECT_FALSE(hit.isComplete());
    EXPECT_THAT(heard.take(), ElementsAre("event impact"));
    seconds(kStep);
    EXPECT_TRUE(hit.isComplete());
    EXPECT_THAT(heard.take(), ElementsAre("complete hit"));
    seconds(2);
    EXPECT_THAT(heard.take(), IsEmpty());
    EXPECT_EQ(entryCompletions, 1);
    EXPECT_EQ(state.current(0), &hit);  // stays on its track, posed at its end
    EXPECT_FLOAT_EQ(hit.time(), 2.5f);
    EXPECT_FLOAT_EQ(hit.animationTime(), 0.5f);
}

TEST_F(AnimationStateTest, LoopingCompletesAtTheEndOfEveryLoop) {
    TrackEntry& idle = state.setAnimation(0, "idle", true);
    seconds(2.5f);
    EXPECT_THAT(heard.take(), ElementsAre("event breath", "complete idle", "event breath", "complete idle",
                                          "event breath"));
    EXPECT_FLOAT_EQ(idle.animationTime(), 0.5f);
}

// However the time is cut, every event of every pass fires once, in order, before the completion
// of its pass; an event at the end comes before the completion, one at the start after it.
TEST_F(AnimationStateTest, EventsFireOncePerPassInOrderWhateverTheStep) {
    for (float step : {kStep, 0.25f, 0.75f, 2.25f}) {
        SCOPED_TRACE(step);
        state.setAnimation(0, "attack", true);
        for (float t = 0; t < 2.25f; t += step) state.update(step);
        EXPECT_THAT(heard.take(), ElementsAre("event windup", "event swing", "event end", "complete attack",
                                              "event windup", "event swing", "event end", "complete attack",
                                              "event windup", "event swing"));
    }
}

TEST_F(AnimationStateTest, EntryHandlersHearFirstThenTheStateWideOnes) {
    TrackEntry& hit = state.setAnimation(0, "hit", false);
    hit.onEvent = [&](TrackEntry& entry, const AnimationEvent& e) {
        EXPECT_EQ(&entry, &hit);
        EXPECT_FLOAT_EQ(e.time, 0.25f);
        heard.lines.push_back("entry event " + e.name);
    };
    hit.onComplete = [&](TrackEntry&) { heard.lines.push_back("entry complete"); };
    seconds(1);
    EXPECT_THAT(heard.take(), ElementsAre("entry event impact", "event impact", "entry complete", "complete hit"));
}

// The boss's hit: a one-shot handler that unsubscribes itself and returns to idle.
TEST_F(AnimationStateTest, HandlerUnsubscribingItselfRunsOnceAndOthersStillHear) {
    int oneShotCalls = 0;
    Signal<TrackEntry&>::Id oneShot = 0;
    state.clearTracks();
    state.setAnimation(0, "hit", false);
    oneShot = state.onComplete.subscribe([&](TrackEntry&) {
        ++oneShotCalls;
        state.onComplete.unsubscribe(oneShot);
        state.setAnimation(0, "idle", true);
    });
    int laterCalls = 0;
    state.onComplete.subscribe([&](TrackEntry&) { ++laterCalls; });
    seconds(3.5f);
    EXPECT_EQ(oneShotCalls, 1);
    EXPECT_EQ(laterCalls, 4);  // the hit, then three loops of idle
    ASSERT_NE(state.current(0), nullptr);
    EXPECT_EQ(state.current(0)->name(), "idle");
    EXPECT_TRUE(state.current(0)->loop);
}

TEST_F(AnimationStateTest, EntryReplacedByItsOwnHandlerStopsAndTheNewOneStartsNextUpdate) {
    TrackEntry& attack = state.setAnimation(0, "attack", true);
    attack.onComplete = [&](TrackEntry&) { state.setAnimation(0, "idle", true); };
    state.update(1.5f);  // passes the end of the first loop and would reach the next swing
    EXPECT_THAT(heard.take(), ElementsAre("event windup", "event swing", "event end", "complete attack"));
    ASSERT_EQ(state.current(0)->name(), "idle");
    EXPECT_FLOAT_EQ(state.current(0)->time(), 0);
    state.update(0.5f);
    EXPECT_THAT(heard.take(), ElementsAre("event breath"));
}

TEST_F(AnimationStateTest, ClearingStopsEverythingAndTracksAreIndependent) {
    state.setAnimation(0, "idle", true);
    state.setAnimation(1, "hit", false);
    state.clearTrack(1);
    seconds(0.5f);
    EXPECT_THAT(heard.take(), ElementsAre("event breath"));
    EXPECT_EQ(state.current(1), nullptr);

    state.setAnimation(1, "hit", false);
    seconds(0.25f);
    const Pose hitting = state.pose();
    EXPECT_NE(hitting.tint, Color::white());
    state.clearTracks();
    seconds(2);
    EXPECT_THAT(heard.take(), ElementsAre("event impact"));
    EXPECT_EQ(state.current(0), nullptr);
    EXPECT_EQ(state.pose().tint, Color::white());
    EXPECT_EQ(state.pose().scale, (Vec2{1, 1}));
}

TEST_F(AnimationStateTest, TimeScaleZeroFreezesAndOtherScalesStretch) {
    TrackEntry& idle = state.setAnimation(0, "idle", true);
    state.timeScale = 0;
    seconds(5);
    EXPECT_EQ(idle.time(), 0);
    EXPECT_THAT(heard.take(), IsEmpty());
    state.timeScale = 2;
    seconds(0.5f);
    EXPECT_FLOAT_EQ(idle.time(), 1);
    EXPECT_THAT(heard.take(), ElementsAre("event breath", "complete idle"));
}

TEST_F(AnimationStateTest, UnknownNamesAreReportedAndPlayNothing) {
    state.setAnimation(0, "idle", true);
    TrackEntry& missing = state.setAnimation(0, "dance", false);
    bool called = false;
    missing.onComplete = [&](TrackEntry&) { called = true; };
    state.addAnimation(0, "dance", false, 0);
    state.setAnimation(-1, "hit", false);
    seconds(1);
    EXPECT_FALSE(called);
    EXPECT_EQ(state.current(0)->name(), "idle");
    EXPECT_THAT(heard.take(), ElementsAre("event breath", "complete idle"));
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_THAT(warnings[0], HasSubstr("\"dance\""));
    EXPECT_THAT(warnings[2], HasSubstr("track -1"));

    AnimationState empty{nullptr, log};
    empty.setAnimation(0, "idle", true);
    empty.update(1);
    EXPECT_EQ(empty.current(0), nullptr);
}

TEST_F(AnimationStateTest, QueuedClipsFollowTheirDelay) {
    struct Case {
        const char* first;
        bool loop;
        float delay;
        float switchAt;
    };
    // No delay: at the end of the one-shot clip, or of the loop that plays when queued; a
    // negative delay starts before that end; a positive one counts from the start.
    for (const Case& c : {Case{"hit", false, 0, 0.5f}, Case{"idle", true, 0, 2}, Case{"hit", false, -0.25f, 0.25f},
                          Case{"hit", false, 0.375f, 0.375f}}) {
        SCOPED_TRACE(c.first);
        state.setAnimation(0, c.first, c.loop);
        if (c.loop) seconds(1.25f);  // inside the second loop
        const float queuedAt = c.loop ? 1.25f : 0;
        TrackEntry& next = state.addAnimation(0, "attack", false, c.delay);
        seconds(c.switchAt - queuedAt - kStep);
        EXPECT_EQ(state.current(0)->name(), c.first);
        seconds(2 * kStep);
        EXPECT_EQ(state.current(0), &next);
        EXPECT_FLOAT_EQ(next.time(), kStep);  // what was left of the step went on into it
    }
    heard.take();

    // On an empty track the clip waits out its delay, posed at rest.
    state.clearTracks();
    TrackEntry& waiting = state.addAnimation(0, "hit", false, 0.5f);
    seconds(0.25f);
    EXPECT_EQ(state.current(0), &waiting);
    EXPECT_EQ(waiting.time(), 0);
    EXPECT_EQ(state.pose().tint, Color::white());
    seconds(0.5f);
    EXPECT_FLOAT_EQ(waiting.time(), 0.25f);
    EXPECT_THAT(heard.take(), ElementsAre("event impact"));
}

}  // namespace
}  // namespace engine
