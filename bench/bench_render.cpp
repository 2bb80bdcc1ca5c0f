// One frame of the main scene drawn in software at 720×1280, page by page, as a window without a
// GPU draws it: the world, the canvases and the overlays, then the present. The device redraws only
// what changed since the last frame, so a frame of play runs (untimed, drawing nothing) between
// draws and the page animates as it does on screen; the Full rows draw each frame whole, as after
// a page change. The "redrawn" counter is the share of the screen a timed frame redrew.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Operations.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEventSystem.h"
#include "game/shell/TextSizeOption.h"
#include "tests/support/DrawnMainScene.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kWidth = 720, kHeight = 1280;
const engine::Vec2 kAnvil{kWidth / 2.0f, kHeight * 0.45f};  // the raid's boss on the raid page

using Settings = std::vector<std::pair<std::string, int>>;

struct Page {
    engine::Runtime runtime{engine::RuntimeOptions{.seed = 1}};
    double owedTaps = 0;

    // The page opened by its page-bar button (none: the forge), settled for two seconds so slides
    // and fades are over and every picture is rasterised.
    explicit Page(const std::string& button, Settings settings = {}) {
        runtime.log().setEnabled(false);
        testsupport::loadDrawnMainScene(runtime, kWidth, kHeight,
                                        {testsupport::Drawing::WhenAsked, std::move(settings)});
        game::applyStoredTextSize(runtime);  // as the game does at start-up
        runtime.tick(kFrame);
        if (!button.empty())
            runtime.scene().findIncludingInactive(button)->getComponent<engine::Button>()->simulateClick();
        for (int i = 0; i < 120; ++i) runtime.tick(kFrame);
    }

    engine::RenderDevice& device() { return *runtime.service<engine::RenderSystem>().device(); }

    void drawFrame() {
        runtime.service<engine::RenderSystem>().drawFrame();
        device().present();
    }

    // This frame's share of `rate` taps a second on the anvil.
    void tap(double rate) {
        auto& input = runtime.service<engine::Input>();
        owedTaps += rate * kFrame;
        for (; owedTaps >= 1; owedTaps -= 1) {
            input.touch(1, engine::TouchPhase::Down, kAnvil);
            input.touch(1, engine::TouchPhase::Up, kAnvil);
        }
    }

    // A frame of play, untimed. Were it to draw, the timed draw would only redo an unchanged frame:
    // the row stops with an error, and the caller leaves its loop on false.
    bool play(benchmark::State& state) {
        const std::uint64_t drawn = device().drawnFrames();
        runtime.tick(kFrame);
        if (device().drawnFrames() == drawn) return true;
        state.SkipWithError("the untimed frame of play drew the frame");
        return false;
    }

    long redrawnPixels() {
        long pixels = 0;
        for (const SDL_Rect& rect : device().lastRedrawn()) pixels += static_cast<long>(rect.w) * rect.h;
        return pixels;
    }
};

void reportRedrawn(benchmark::State& state, double pixels) {
    state.counters["redrawn"] =
        benchmark::Counter(pixels / (static_cast<double>(kWidth) * kHeight), benchmark::Counter::kAvgIterations);
}

void BM_DrawPage(benchmark::State& state, const std::string& button) {
    Page page(button);
    double redrawn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!page.play(state)) break;
        state.ResumeTiming();
        page.drawFrame();
        redrawn += static_cast<double>(page.redrawnPixels());
    }
    reportRedrawn(state, redrawn);
}

void BM_DrawPageFull(benchmark::State& state, const std::string& button) {
    Page page(button);
    for (auto _ : state) {
        state.PauseTiming();
        if (!page.play(state)) break;
        page.device().invalidate();
        state.ResumeTiming();
        page.drawFrame();
    }
}

// Taps at `rate` a second on the anvil (the raid's boss on the raid page): the hits, the floating
// numbers and the flying medals in the air are drawn; the frames between draws are not timed.
void BM_DrawPageTapping(benchmark::State& state, const std::string& button) {
    Page page(button);
    double redrawn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        page.tap(static_cast<double>(state.range(0)));
        if (!page.play(state)) break;
        state.ResumeTiming();
        page.drawFrame();
        redrawn += static_cast<double>(page.redrawnPixels());
    }
    reportRedrawn(state, redrawn);
}

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Late play, tapping at `rate` a second, after 600 frames drawn as a window draws them so that
// every picture the play shows is made: the draw's thread CPU per frame, median, p90 and p99.
struct Play {
    std::string button;
    Settings settings;
    int candies = 0;  // a candy run kept at this many candies by tapping them
};

void BM_DrawLatePlay(benchmark::State& state, const Play& play) {
    Page page(play.button, play.settings);
    const auto rate = static_cast<double>(state.range(0));
    auto frame = [&] {
        page.tap(rate);
        if (play.candies > 0) {
            int inPlay = 0;
            engine::Button* first = nullptr;
            for (int i = 1; i <= 32; ++i) {
                std::string name = "Candy ";  // not "Candy " + to_string: GCC 12 warns falsely on it at -O3
                engine::GameObject* candy = page.runtime.scene().find(name += std::to_string(i));
                if (!candy || !candy->activeInHierarchy()) continue;
                ++inPlay;
                if (!first) first = candy->getComponent<engine::Button>();
            }
            if (inPlay == 0) page.runtime.service<engine::Operations>().call("RollipopEventScript.SpawnRollipop", {});
            else if (inPlay < play.candies && first) first->simulateClick();
        }
    };
    for (int i = 0; i < 600; ++i) {
        frame();
        page.runtime.tick(kFrame);
        page.drawFrame();
    }
    std::vector<double> seconds;
    for (auto _ : state) {
        state.PauseTiming();
        frame();
        if (!page.play(state)) break;
        state.ResumeTiming();
        const double began = threadSeconds();
        page.drawFrame();
        seconds.push_back(threadSeconds() - began);
    }
    if (seconds.empty()) return;  // stopped with an error
    std::sort(seconds.begin(), seconds.end());
    auto percentile = [&](double p) { return seconds[static_cast<size_t>(p * static_cast<double>(seconds.size() - 1))] * 1e3; };
    state.counters["p50_ms"] = percentile(0.5);
    state.counters["p90_ms"] = percentile(0.9);
    state.counters["p99_ms"] = percentile(0.99);
}

BENCHMARK_CAPTURE(BM_DrawPage, forge, std::string())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawPage, skills, std::string("Page Button Skill"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawPage, shop, std::string("Page Button Shop"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawPage, book, std::string("Page Button Book"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawPageFull, forge, std::string())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawPageFull, skills, std::string("Page Button Skill"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawPageFull, shop, std::string("Page Button Shop"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawPageFull, book, std::string("Page Button Book"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawPageTapping, forge, std::string())->Arg(15)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawPageTapping, raid_fight, std::string("Page Button Raid"))
    ->Arg(15)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawLatePlay, raid_stage30, Play{"Page Button Raid", {{"__currentStageId", 30}}})
    ->Arg(15)
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawLatePlay, raid_endless,
                  Play{"Page Button Raid", {{"__currentStageId", 30}, {"__userSwordId", 40}, {"__isInfinityRaid", 1}}})
    ->Arg(15)
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawLatePlay, forge_sword40, Play{"", {{"__userSwordId", 40}}})
    ->Arg(15)
    ->Arg(100)
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawLatePlay, forge_sword40_text150, Play{"", {{"__userSwordId", 40}, {"display.textSize", 150}}})
    ->Arg(15)
    ->Arg(100)
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawLatePlay, candies16, Play{"", {}, 16})->Arg(0)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
