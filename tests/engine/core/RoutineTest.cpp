/*
 * Checks when coroutine routines start, resume and stop, and how their waits follow scaled time,
 * real time and frames. Host supplies small routines that append to its log at each stage; Game
 * puts one Host in a loaded scene, and frames() moves time on in steps of a sixtieth of a second.
 * The tests compare the log, or ask runtime.routines() what is still running.
 * InvokeSurvivesDeactivationButNotDestruction and the fixed-step test cover delayed calls and
 * fixedUpdate on the same clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"

using namespace engine;

namespace {

class Host : public Component {
public:
    std::vector<std::string> log;

    // Both parameters are taken by value, so they live in the coroutine frame; a reference could
    // dangle once the caller's expression has ended and the body is still suspended.
    Routine waitThenNote(Wait wait, std::string note) {
        log.push_back("begin");
        co_await std::move(wait);
        log.push_back(std::move(note));
    }
    Routine child() {
        log.push_back("child begin");
        co_await nextFrame();
        log.push_back("child end");
    }
    Routine parent() {
        co_await child();
        log.push_back("parent after child");
    }
    Routine stopsItself() {
        co_await nextFrame();
        // The body is executing at this point, so the stop takes hold at the next co_await instead
        // of cutting it off here.
        stopAllRoutines();
        log.push_back("still runs to its next wait");
        co_await nextFrame();
        log.push_back("never");
    }
    // The copy shares its state with the caller's object: a value set there after the start
    // arrives here.
    Routine awaitResult(AsyncResult<int> result) {
        const int value = co_await result;
        log.push_back("got " + std::to_string(value));
    }
};

// Separate from the fixture so that a test can create a new game for each case.
struct Game {
    Runtime runtime;
    Host* host = nullptr;

    Game() {
        runtime.addScene("T", [this](Scene& s) { host = &s.createObject("host").addComponent<Host>(); });
        runtime.loadSceneNow("T");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.tick(1.0 / 60);
    }
};

struct RoutineTest : ::testing::Test, Game {};

TEST_F(RoutineTest, StartRunsBodyUpToFirstWait) {
    host->startRoutine(host->waitThenNote(nextFrame(), "end"));
    // No tick has run yet: startRoutine() itself carries the body to its first wait.
    EXPECT_EQ(host->log, std::vector<std::string>{"begin"});
    frames(1);
    EXPECT_EQ(host->log.back(), "end");
}

TEST_F(RoutineTest, ScaledWaitStretchesWithTimeScaleAndStopsAtZero) {
    runtime.setTimeScale(0.05f);
    RoutineHandle h = host->startRoutine(host->waitThenNote(waitSeconds(1), "done"));
    // At scale 0.05 a tick adds 1/1200 s of scaled time, so 1 s takes 1200 ticks and one is still
    // missing here.
    frames(1199);  // 19.98 s of real time
    EXPECT_TRUE(runtime.routines().isRunning(h));
    frames(1);
    EXPECT_FALSE(runtime.routines().isRunning(h)) << "1 s at scale 0.05 takes 20 s of real time";

    runtime.setTimeScale(0);
    h = host->startRoutine(host->waitThenNote(waitSeconds(0.01), "done"));
    // Ten seconds of real time, against a wait of a hundredth of a scaled second.
    frames(600);
    EXPECT_TRUE(runtime.routines().isRunning(h)) << "scaled time stands still at scale 0";
}

TEST_F(RoutineTest, RealtimeWaitIgnoresScale) {
    runtime.setTimeScale(0);
    RoutineHandle h = host->startRoutine(host->waitThenNote(waitRealtime(1), "done"));
    frames(59);
    EXPECT_TRUE(runtime.routines().isRunning(h));
    frames(1);
    EXPECT_FALSE(runtime.routines().isRunning(h));
}

TEST_F(RoutineTest, StoppingMidWaitEndsTheRoutineForGood) {
    const std::vector<std::pair<const char*, std::function<void(Game&, RoutineHandle&)>>> stoppers = {
        {"by handle", [](Game& t, RoutineHandle& h) { t.host->stopRoutine(h); }},
        {"stop all", [](Game& t, RoutineHandle&) { t.host->stopAllRoutines(); }},
        {"deactivation",
         [](Game& t, RoutineHandle&) {
             t.host->gameObject().setActive(false);
             t.host->gameObject().setActive(true);  // reactivation does not resume it
         }},
        {"destroy", [](Game& t, RoutineHandle&) { t.runtime.scene().destroy(t.host->gameObject()); }},
    };
    for (auto& [name, stop] : stoppers) {
        SCOPED_TRACE(name);
        Game t;
        RoutineHandle h = t.host->startRoutine(t.host->waitThenNote(waitSeconds(0.5), "finished"));
        // About 0.17 s, so the 0.5 s wait is still pending when the stopper acts. The 60 frames
        // afterwards would carry it well past its end.
        t.frames(10);
        Host* host = t.host;
        stop(t, h);
        t.frames(60);
        // Destroying the object takes the Host with it, so its log can't be read in that case; the
        // routine count below still can.
        if (std::string(name) != "destroy") {
            EXPECT_EQ(host->log, std::vector<std::string>{"begin"});
        }
        EXPECT_EQ(t.runtime.routines().count(), 0u);
    }
}

TEST_F(RoutineTest, DisablingOnlyTheComponentKeepsRoutinesRunning) {
    host->startRoutine(host->waitThenNote(nextFrame(), "end"));
    host->setEnabled(false);
    frames(1);
    EXPECT_EQ(host->log.back(), "end");
}

TEST_F(RoutineTest, AwaitedChildRoutineRunsInsideParent) {
    host->startRoutine(host->parent());
    EXPECT_EQ(host->log, std::vector<std::string>{"child begin"});
    frames(1);
    // The parent goes on in the same frame in which its child ends, without waiting for another
    // tick.
    EXPECT_EQ(host->log, (std::vector<std::string>{"child begin", "child end", "parent after child"}));
    EXPECT_EQ(runtime.routines().count(), 0u);
}

TEST_F(RoutineTest, RoutineStoppingItselfFinishesAtItsNextWait) {
    host->startRoutine(host->stopsItself());
    // The first frame reaches the wait after the stop; the other two would expose a routine that
    // still resumed.
    frames(3);
    EXPECT_EQ(host->log, std::vector<std::string>{"still runs to its next wait"});
    EXPECT_EQ(runtime.routines().count(), 0u);
}

TEST_F(RoutineTest, AsyncResultResumesOnTheTickAfterItIsSet) {
    AsyncResult<int> result;
    host->startRoutine(host->awaitResult(result));
    frames(3);
    EXPECT_TRUE(host->log.empty());
    result.set(42);
    EXPECT_TRUE(host->log.empty()) << "set() never resumes the routine itself";
    frames(1);
    EXPECT_EQ(host->log, std::vector<std::string>{"got 42"});
}

TEST_F(RoutineTest, EndOfFrameResumesAfterUpdateOfTheSameFrame) {
    host->startRoutine(host->waitThenNote(endOfFrame(), "end of frame"));
    const uint64_t startFrame = runtime.frameCount();
    frames(1);
    // One tick is enough: the wait ends within the next frame, not in the one after it.
    EXPECT_EQ(host->log.back(), "end of frame");
    EXPECT_EQ(runtime.frameCount(), startFrame + 1);
}

TEST_F(RoutineTest, InvokeSurvivesDeactivationButNotDestruction) {
    int calls = 0;
    host->invoke([&] { ++calls; }, 0.5f);
    host->gameObject().setActive(false);
    // 0.5 s is 30 frames; one more leaves room for rounding.
    frames(31);
    EXPECT_EQ(calls, 1);

    // The object is still inactive here, which doesn't prevent a new delayed call; destroying it
    // does cancel the call.
    host->invoke([&] { ++calls; }, 0.5f);
    runtime.scene().destroy(host->gameObject());
    frames(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, FixedStepsFollowScaledTime) {
    struct Physics : Component {
        int steps = 0;
        void fixedUpdate() override { ++steps; }
    };
    auto& p = runtime.scene().createObject("p").addComponent<Physics>();
    // Steps made while the component is being started are thrown away, so the count below covers
    // just the 60 frames after it.
    frames(1);  // start
    p.steps = 0;
    frames(60);
    // One second gives about 50 steps of 0.02 s. The tolerance of one covers time carried over
    // between frames.
    EXPECT_NEAR(p.steps, 50, 1);
    runtime.setTimeScale(0);
    p.steps = 0;
    frames(60);
    EXPECT_EQ(p.steps, 0);
}

}  // namespace
