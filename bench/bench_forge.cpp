// The forge loop end to end on the real main scene: one manual blow, and a minute of play.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "content/Scenes.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/store/SqliteStore.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEventSystem.h"
#include "game/Func.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// A main scene on a SQLite store in a fresh folder, past its first frame, tutorial dismissed.
struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        char pattern[] = "/tmp/anvil-bench-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
};

enum class Store { Sqlite, Memory };
// Late: sword 40, the three spirits and stage 30 with its boss whole, where a tap sets off the most.
enum class Progress { Early, Late };

struct Forge {
    TempFolder folder;  // outlives the runtime, whose store it holds
    engine::Runtime runtime{engine::RuntimeOptions{.seed = 1}};
    game::Func* func = nullptr;

    explicit Forge(Store kind = Store::Sqlite, Progress progress = Progress::Early) {
        std::unique_ptr<engine::SettingsStore> store;
        if (kind == Store::Sqlite)
            store = std::make_unique<engine::SqliteStore>(folder.path / "settings.db");
        else
            store = std::make_unique<engine::MemoryStore>();
        store->setInt("__isSkipTutorial_1206", 1);
        store->setInt("__userSkillID_03Lv", 15);  // auto hammering every 0.5 s
        store->setInt("__isAutoHammering", 1);
        if (progress == Progress::Late) {
            store->setInt("__userSwordId", 40);
            store->setInt("__currentStageId", 30);
            store->setString("__remainMonsterHp", "2000000000000000000");
            for (const char* spirit : {"__isBuySpirit_1", "__isBuySpirit_2", "__isBuySpirit_3"})
                store->setInt(spirit, 1);
        }
        runtime.setStore(std::move(store));
        runtime.service<engine::UiEventSystem>();
        content::registerScenes(runtime);
        runtime.loadSceneNow("Main");
        runtime.tick(kFrame);
        func = runtime.scene().instance<game::Func>();
    }
};

void BM_ManualBlow(benchmark::State& state) {
    Forge forge;
    const engine::Vec2 centre = forge.runtime.screenSize() / 2;
    for (auto _ : state) {
        const auto hit = forge.func->Hammering(false);
        forge.func->GenEffectAndDamageInMainSword_Vector2(centre, hit);
        benchmark::DoNotOptimize(hit.value);
        // A frame between blows, as in play, so the pooled numbers and effects come back.
        state.PauseTiming();
        forge.runtime.tick(kFrame);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ManualBlow)->Unit(benchmark::kNanosecond);

// 20 taps a second (a tap every third frame) with auto hammering every 0.5 s, 60 frames a second.
void BM_MinuteOfPlay(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto forge = std::make_unique<Forge>();
        auto& input = forge->runtime.service<engine::Input>();
        const engine::Vec2 tap{forge->runtime.screenSize().x / 2, forge->runtime.screenSize().y * 0.45f};
        state.ResumeTiming();
        for (int frame = 0; frame < 3600; ++frame) {
            if (frame % 3 == 0) input.touch(1, engine::TouchPhase::Down, tap);
            if (frame % 3 == 1) input.touch(1, engine::TouchPhase::Up, tap);
            forge->runtime.tick(kFrame);
        }
        state.PauseTiming();
        forge.reset();
        state.ResumeTiming();
    }
    // Seconds of CPU per frame.
    state.counters["per_frame"] =
        benchmark::Counter(3600, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MinuteOfPlay)->Unit(benchmark::kMillisecond)->Iterations(3);

// A minute of play with taps at the given rate a second (none: auto hammering only), each a
// touch down and up in one frame, as fast as the simulation runs and with the store committed as
// headless play commits it (at most once per 1/60 s of wall time). On the raid page the taps hit
// the boss. The real-time factor is the minute over the wall time it took.
struct Play {
    Store store = Store::Sqlite;
    Progress progress = Progress::Early;
    const char* page = nullptr;  // the page-bar button that opens it; none: the forge
};

void minuteAtTapRate(benchmark::State& state, Play play) {
    const auto rate = static_cast<double>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto forge = std::make_unique<Forge>(play.store, play.progress);
        forge->runtime.setCommitPacing(engine::CommitPacing::RealTime);
        if (play.page) {
            forge->runtime.scene().findIncludingInactive(play.page)->getComponent<engine::Button>()->simulateClick();
            for (int i = 0; i < 60; ++i) forge->runtime.tick(kFrame);
        }
        auto& input = forge->runtime.service<engine::Input>();
        const engine::Vec2 tap{forge->runtime.screenSize().x / 2, forge->runtime.screenSize().y * 0.45f};
        double owed = 0;
        state.ResumeTiming();
        for (int frame = 0; frame < 3600; ++frame) {
            for (owed += rate * kFrame; owed >= 1; owed -= 1) {
                input.touch(1, engine::TouchPhase::Down, tap);
                input.touch(1, engine::TouchPhase::Up, tap);
            }
            forge->runtime.tick(kFrame);
        }
        state.PauseTiming();
        forge.reset();
        state.ResumeTiming();
    }
    state.counters["real_time_factor"] =
        benchmark::Counter(60, benchmark::Counter::kIsIterationInvariantRate);
}

void tapRates(benchmark::internal::Benchmark* b) {
    b->Arg(0)->Arg(15)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
}

void BM_MinuteAtTapRate(benchmark::State& state) { minuteAtTapRate(state, {}); }
BENCHMARK(BM_MinuteAtTapRate)->Apply(tapRates);

// The same on a store in memory: what is left without the store's commits.
void BM_MinuteAtTapRateMemoryStore(benchmark::State& state) { minuteAtTapRate(state, {.store = Store::Memory}); }
BENCHMARK(BM_MinuteAtTapRateMemoryStore)->Apply(tapRates);

void BM_MinuteAtTapRateLate(benchmark::State& state) { minuteAtTapRate(state, {.progress = Progress::Late}); }
BENCHMARK(BM_MinuteAtTapRateLate)->Apply(tapRates);

void BM_MinuteAtTapRateLateMemoryStore(benchmark::State& state) {
    minuteAtTapRate(state, {.store = Store::Memory, .progress = Progress::Late});
}
BENCHMARK(BM_MinuteAtTapRateLateMemoryStore)->Apply(tapRates);

// The raid late in the game: the boss tapped, the raid swords and the spirits hitting it.
constexpr const char* kRaidPage = "Page Button Raid";
void BM_RaidMinute(benchmark::State& state) { minuteAtTapRate(state, {.progress = Progress::Late, .page = kRaidPage}); }
BENCHMARK(BM_RaidMinute)->Apply(tapRates);

void BM_RaidMinuteMemoryStore(benchmark::State& state) {
    minuteAtTapRate(state, {.store = Store::Memory, .progress = Progress::Late, .page = kRaidPage});
}
BENCHMARK(BM_RaidMinuteMemoryStore)->Apply(tapRates);

}  // namespace

BENCHMARK_MAIN();
