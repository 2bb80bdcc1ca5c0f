#include <gtest/gtest.h>
#include <imgui.h>

#include "engine/core/Runtime.h"
#include "engine/devgui/ImGuiLayer.h"
#include "engine/input/Input.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

// A half-size screen, so that the logical-to-screen mapping is tested too: a button at 20..120 ×
// 20..80 of ImGui's logical screen (y down) is at 10..60 × 10..40 device pixels.
struct OverlayScene {
    Runtime runtime;
    int pressed = 0;
    int gestureTaps = 0;
    ImGuiLayer::PanelId panel = 0;

    OverlayScene() {
        runtime.setScreenSize({360, 640});
        runtime.addScene("Empty", [](Scene&) {});
        runtime.loadSceneNow("Empty");
        runtime.service<Input>().gestures().onTap.subscribe([this](const TapGesture&) { ++gestureTaps; });
        panel = runtime.service<ImGuiLayer>().addPanel([this] {
            ImGui::SetNextWindowPos({20, 20});
            ImGui::SetNextWindowSize({100, 60});
            ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
            ImGui::Begin("button", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground);
            if (ImGui::Button("press", {100, 60})) ++pressed;
            ImGui::End();
            ImGui::PopStyleVar();
        });
        frames(2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.tick(1.0 / 60);
    }
    // A quick tap at a screen point (pixels, origin bottom left), as the headless driver makes one.
    void tap(Vec2 screen) {
        auto& input = runtime.service<Input>();
        input.touch(1, TouchPhase::Down, screen);
        frames(1);
        input.touch(1, TouchPhase::Up, screen);
        frames(3);
    }
};

TEST(ImGuiLayer, TakesTheTouchesOnItsWindowsAndLeavesTheRestToTheGame) {
    OverlayScene scene;
    scene.tap({35, 640 - 25});  // on the button
    EXPECT_EQ(scene.pressed, 1);
    EXPECT_EQ(scene.gestureTaps, 0);
    scene.tap({200, 320});  // beside it
    EXPECT_EQ(scene.pressed, 1);
    EXPECT_EQ(scene.gestureTaps, 1);
}

// What a tap would reach is asked in screen pixels, as touches come (the driver's `buttons`).
TEST(ImGuiLayer, CoversTheScreenPointsOfItsWindows) {
    OverlayScene scene;
    const auto& input = scene.runtime.service<Input>();
    EXPECT_TRUE(input.isCoveredAbove(InputLayer::Ui, {35, 640 - 25}));  // on the button
    EXPECT_FALSE(input.isCoveredAbove(InputLayer::Ui, {200, 320}));     // beside it
    EXPECT_FALSE(input.isCoveredAbove(InputLayer::Ui, {35, 25}));       // where ImGui's y would put it unflipped
}

TEST(ImGuiLayer, DrawsInTheOverlayPassThroughTheRenderDevice) {
    OverlayScene scene;
    auto& render = scene.runtime.service<RenderSystem>();
    render.attach(RenderDevice::offscreen(360, 640, {}), false);
    render.drawFrame();
    const PixelImage image = render.device()->readPixels();
    const Rgba8 background = image.at(300, 600);
    EXPECT_NE(image.at(35, 25), background);  // the button's face
    EXPECT_EQ(image.at(35, 60), background);  // under it

    scene.runtime.service<ImGuiLayer>().removePanel(scene.panel);
    scene.frames(1);
    render.drawFrame();
    EXPECT_EQ(render.device()->readPixels().at(35, 25), background);
}

}  // namespace
}  // namespace engine
