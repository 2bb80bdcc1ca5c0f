// One frame of the main scene drawn in software at 720×1280, page by page, as a window without a
// GPU draws it: the world, the canvases and the overlays, then the present. The device redraws only
// what changed since the last frame, so a frame of play runs (untimed) between draws and the page
// animates as it does on screen; the Full rows draw each frame whole, as after a page change.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEventSystem.h"
#include "tests/support/DrawnMainScene.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kWidth = 720, kHeight = 1280;

struct Page {
    engine::Runtime runtime{engine::RuntimeOptions{.seed = 1}};

    // The page opened by its page-bar button (none: the forge), settled for two seconds so slides
    // and fades are over and every picture is rasterised.
    explicit Page(const std::string& button) {
        runtime.log().setEnabled(false);
        testsupport::loadDrawnMainScene(runtime, kWidth, kHeight);
        runtime.tick(kFrame);
        if (!button.empty())
            runtime.scene().findIncludingInactive(button)->getComponent<engine::Button>()->simulateClick();
        for (int i = 0; i < 120; ++i) runtime.tick(kFrame);
    }

    void drawFrame() {
        auto& render = runtime.service<engine::RenderSystem>();
        render.drawFrame();
        render.device()->present();
    }
};

void BM_DrawPage(benchmark::State& state, const std::string& button) {
    Page page(button);
    for (auto _ : state) {
        state.PauseTiming();
        page.runtime.tick(kFrame);
        state.ResumeTiming();
        page.drawFrame();
    }
}

void BM_DrawPageFull(benchmark::State& state, const std::string& button) {
    Page page(button);
    for (auto _ : state) {
        state.PauseTiming();
        page.runtime.tick(kFrame);
        page.runtime.service<engine::RenderSystem>().device()->invalidate();
        state.ResumeTiming();
        page.drawFrame();
    }
}

// Taps at `rate` a second on the anvil (the raid's boss on the raid page): the hits, the floating
// numbers and the flying medals in the air are drawn; the frames between draws are not timed.
void BM_DrawPageTapping(benchmark::State& state, const std::string& button) {
    Page page(button);
    auto& input = page.runtime.service<engine::Input>();
    const engine::Vec2 anvil{kWidth / 2.0f, kHeight * 0.45f};
    const int perFrame = static_cast<int>(state.range(0)) / 60 + 1;
    double owed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        owed += static_cast<double>(state.range(0)) * kFrame;
        for (int i = 0; i < perFrame && owed >= 1; ++i, owed -= 1) {
            input.touch(1, engine::TouchPhase::Down, anvil);
            input.touch(1, engine::TouchPhase::Up, anvil);
        }
        page.runtime.tick(kFrame);
        state.ResumeTiming();
        page.drawFrame();
    }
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

}  // namespace

BENCHMARK_MAIN();
