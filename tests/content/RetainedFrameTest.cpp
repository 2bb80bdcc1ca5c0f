// The retained frame against a whole redraw, on the real main scene: every frame is drawn only
// where it changed, and at many frames the kept pixels must equal those of a frame drawn whole.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEventSystem.h"
#include "tests/support/DrawnMainScene.h"

namespace {

constexpr int kWidth = 720, kHeight = 1280;

class RetainedFrameTest : public ::testing::Test {
protected:
    engine::Runtime runtime{engine::RuntimeOptions{.seed = 3}};
    int checked = 0;

    void SetUp() override { testsupport::loadDrawnMainScene(runtime, kWidth, kHeight); }

    engine::RenderDevice& device() { return *runtime.service<engine::RenderSystem>().device(); }

    // Frames drawn as a window draws them; every `every`-th is checked against a whole redraw.
    void play(int frames, int every = 5, bool tapping = false) {
        for (int i = 1; i <= frames; ++i) {
            if (tapping && i % 4 == 0) {
                auto& input = runtime.service<engine::Input>();
                input.touch(1, engine::TouchPhase::Down, {kWidth / 2.0f, kHeight * 0.45f});
                input.touch(1, engine::TouchPhase::Up, {kWidth / 2.0f, kHeight * 0.45f});
            }
            runtime.tick(1.0 / 60);
            if (i % every == 0) expectSameAsWhole();
        }
    }

    void press(const std::string& button) {
        engine::GameObject* object = runtime.scene().findIncludingInactive(button);
        ASSERT_NE(object, nullptr) << button;
        object->getComponent<engine::Button>()->simulateClick();
    }

    void expectSameAsWhole() {
        const engine::PixelImage kept = device().readPixels();
        device().invalidate();
        runtime.service<engine::RenderSystem>().drawFrame();
        const engine::PixelImage whole = device().readPixels();
        device().present();
        ++checked;
        ASSERT_EQ(kept.pixels.size(), whole.pixels.size());
        int differing = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < whole.height; ++y)
            for (int x = 0; x < whole.width; ++x)
                if (!(kept.at(x, y) == whole.at(x, y)) && differing++ == 0) firstX = x, firstY = y;
        ASSERT_EQ(differing, 0) << "frame " << runtime.frameCount() << ": first at " << firstX << "," << firstY;
    }
};

TEST_F(RetainedFrameTest, KeptFramesEqualWholeRedrawsThroughPagesTapsPopupsAndFades) {
    play(30);
    press("btnRewardBuff");  // the video offer pops up and fades in
    play(40, 3);
    press("btnRewardBuff");
    play(30, 3);
    play(90, 6, true);
    for (const char* page :
         {"Page Button Skill", "Page Button Shop", "Page Button Book", "Page Button Raid", "Page Button Forge"}) {
        press(page);
        play(45, 4);  // the slide and the page settling
    }
    play(60, 5, true);
    EXPECT_GT(checked, 50);
}

}  // namespace
