#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/store/SettingsStore.h"

using namespace engine;

namespace {

// What ran, in order, shared by the probes of one runtime.
struct Journal : Service {
    explicit Journal(Runtime&) {}
    std::vector<std::string> entries;
};

template <FramePhase P>
struct PhaseProbe : Service {
    explicit PhaseProbe(Runtime& runtime) : Service(P), runtime_(runtime) {}
    void runPhase() override { runtime_.service<Journal>().entries.push_back(name()); }
    static const char* name() {
        switch (P) {
            case FramePhase::Input: return "input";
            case FramePhase::Network: return "network";
            case FramePhase::Physics: return "physics";
            case FramePhase::LateUpdate: return "late services";
            case FramePhase::Render: return "render";
            case FramePhase::None: break;
        }
        return "none";
    }

private:
    Runtime& runtime_;
};

class HookProbe : public Component {
public:
    explicit HookProbe(std::vector<std::string>& journal) : journal_(journal) {}
    void fixedUpdate() override { journal_.push_back("fixedUpdate"); }
    void update() override {
        journal_.push_back("update");
        startRoutine(atEndOfFrame());
    }
    void lateUpdate() override { journal_.push_back("lateUpdate"); }

private:
    Routine atEndOfFrame() {
        co_await endOfFrame();
        journal_.push_back("end of frame");
    }
    std::vector<std::string>& journal_;
};

struct FrameTest : ::testing::Test {
    Runtime runtime;
    void load(SceneBuilder build = [](Scene&) {}) {
        runtime.addScene("Frame", std::move(build));
        runtime.loadSceneNow("Frame");
    }
};

TEST_F(FrameTest, ServicesRunInTheirPhaseWhateverTheOrderTheyWereMadeIn) {
    std::vector<std::string>& journal = runtime.service<Journal>().entries;
    load([&](Scene& scene) { scene.createObject("probe").addComponent<HookProbe>(journal); });
    // Made last phase first: the order of first use must not matter.
    runtime.service<PhaseProbe<FramePhase::Render>>();
    runtime.service<PhaseProbe<FramePhase::LateUpdate>>();
    runtime.service<PhaseProbe<FramePhase::Physics>>();
    runtime.service<PhaseProbe<FramePhase::Network>>();
    runtime.service<PhaseProbe<FramePhase::Input>>();
    runtime.tick(1.0 / 60);  // the probe starts: fixed steps skip what has not started
    journal.clear();

    runtime.tick(Runtime::kFixedDeltaTime * 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"input", "network", "fixedUpdate", "physics", "fixedUpdate",
                                                 "physics", "update", "lateUpdate", "late services", "render",
                                                 "end of frame"}));
}

// Counts fixed steps, and checks that each runs the physics services once.
struct StepCounter : Service {
    explicit StepCounter(Runtime&) : Service(FramePhase::Physics) {}
    void runPhase() override { ++steps; }
    int steps = 0;
};

TEST_F(FrameTest, FixedStepsTakeScaledTimeInWholeSteps) {
    struct Case {
        float scale;
        double frameSeconds;
        int frames;
    };
    // 0.05 is the boss-defeat slow motion: a step every 24 frames of 1/60 s. A long frame catches
    // up by at most a third of a second of real time.
    for (const Case c : {Case{1, 1.0 / 60, 120}, Case{0.5f, 1.0 / 60, 120}, Case{0.05f, 1.0 / 60, 600},
                         Case{0.05f, 1.0 / 30, 300}, Case{1, 2.0, 3}, Case{0.5f, 2.0, 3}}) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", frames of " << c.frameSeconds << " s");
        Runtime runtime;
        runtime.setTimeScale(c.scale);
        auto& counter = runtime.service<StepCounter>();
        const double frameScaled = std::min(c.frameSeconds, Runtime::kMaximumDeltaTime) * c.scale;
        for (int frame = 1; frame <= c.frames; ++frame) {
            runtime.tick(c.frameSeconds);
            // Every step due by now has run, and none early: nothing is lost or gained frame by frame.
            const int due = static_cast<int>(std::floor(frame * frameScaled / Runtime::kFixedDeltaTime + 1e-6));
            ASSERT_EQ(counter.steps, due) << "after frame " << frame;
        }
        EXPECT_NEAR(runtime.time(), c.frames * frameScaled, 1e-6);
    }
}

TEST_F(FrameTest, StandingTimeRunsNoStepsAndSavesNoneUp) {
    auto& counter = runtime.service<StepCounter>();
    runtime.setTimeScale(0.05f);
    for (int i = 0; i < 20; ++i) runtime.tick(1.0 / 60);  // 0.0167 s of scaled time: none yet
    runtime.setTimeScale(0);
    for (int i = 0; i < 600; ++i) runtime.tick(1.0 / 60);
    EXPECT_EQ(counter.steps, 0);
    // The fraction from before the stop is kept: 4 more slow frames complete the first step.
    runtime.setTimeScale(0.05f);
    for (int i = 0; i < 3; ++i) runtime.tick(1.0 / 60);
    EXPECT_EQ(counter.steps, 0);
    runtime.tick(1.0 / 60);
    EXPECT_EQ(counter.steps, 1);
    runtime.setTimeScale(1);
    runtime.tick(1.0 / 60);
    EXPECT_EQ(counter.steps, 1);
}

// Counts commits, and the writes each found.
class CountingStore final : public SettingsStore {
public:
    void commit() override {
        ++commits;
        if (pending) committedWrites.push_back(std::exchange(pending, 0));
    }
    int commits = 0;
    int pending = 0;
    std::vector<int> committedWrites;

private:
    void changed(const std::string&) override { ++pending; }
};

TEST_F(FrameTest, FramesCommitTheStoreEveryFrameOrAtMostOncePerRealTimeFrame) {
    auto owned = std::make_unique<CountingStore>();
    CountingStore& store = *owned;
    runtime.setStore(std::move(owned));
    load();
    const auto writeAndTick = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            runtime.store().setInt("frame", static_cast<int>(runtime.frameCount()));
            runtime.tick(1.0 / 60);
        }
    };
    store.commits = 0;
    writeAndTick(50);
    EXPECT_EQ(store.commits, 50);

    runtime.setCommitPacing(CommitPacing::RealTime);
    std::this_thread::sleep_for(Runtime::kRealTimeFrame);
    store.commits = 0;
    store.committedWrites.clear();
    const auto start = std::chrono::steady_clock::now();
    writeAndTick(500);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // The first frame commits (a real-time frame has passed); the others only as wall time passes.
    EXPECT_GE(store.commits, 1);
    EXPECT_LE(store.commits, 1 + elapsed / Runtime::kRealTimeFrame);
    EXPECT_EQ(store.committedWrites.front(), 1);

    // The frames' writes wait for the next commit, which a real-time frame later is a frame's end;
    // an explicit commit (exit, scene switch, focus lost) saves at once.
    std::this_thread::sleep_for(Runtime::kRealTimeFrame);
    const int before = store.commits;
    writeAndTick(1);
    EXPECT_EQ(store.commits, before + 1);
    EXPECT_EQ(std::accumulate(store.committedWrites.begin(), store.committedWrites.end(), 0), 501);
    runtime.store().setInt("last", 1);
    runtime.commitStore();
    EXPECT_EQ(store.pending, 0);
    EXPECT_EQ(store.commits, before + 2);
}

}  // namespace
