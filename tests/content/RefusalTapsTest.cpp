// A refused purchase made by a player's tap, on the real main scene: the control that was tapped
// shakes and flashes, though its click comes frames after the press, on the release.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "tests/support/DrawnMainScene.h"

namespace {

constexpr int kWidth = 720, kHeight = 1280;

struct Refusal {
    const char* control;
    const char* opening;  // the operation that brings the control on screen
    engine::OperationArgs args;
};

TEST(RefusalTapsTest, TheTappedControlShowsEveryRefusal) {
    const Refusal refusals[]{
        {"Skill Buy 2", "Func.ChangePage", {1}},
        {"Shop Buy 메달 무더기", "Func.ChangePage", {4}},
        {"Potion Buy 3", "RaidPotionFunctionScript.GoShop", {}},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.control);
        engine::Runtime runtime{engine::RuntimeOptions{.seed = 3}};
        testsupport::loadDrawnMainScene(runtime, kWidth, kHeight);
        const auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) runtime.tick(1.0 / 60);
        };
        frames(2);
        runtime.service<engine::Operations>().call(refusal.opening, refusal.args);
        frames(90);  // the page and its scroll have arrived
        engine::GameObject* control = runtime.scene().find(refusal.control);
        ASSERT_NE(control, nullptr);
        const engine::Image* face = control->getComponent<engine::Selectable>()->targetGraphic;
        ASSERT_NE(face, nullptr);
        const engine::Color colour = face->color();
        const engine::Vec3 rest = control->transform().localPosition();

        // Nothing to pay with: a tap of 0.05 s in the control's middle is refused.
        const engine::Vec2 middle = runtime.service<engine::RenderSystem>().deviceRect(*control).center();
        const engine::Vec2 screen{middle.x, kHeight - middle.y};
        auto& input = runtime.service<engine::Input>();
        input.touch(1, engine::TouchPhase::Down, screen);
        frames(3);
        input.touch(1, engine::TouchPhase::Up, screen);
        frames(4);
        EXPECT_NE(face->color(), colour);
        EXPECT_NE(control->transform().localPosition(), rest);
        frames(30);
        EXPECT_EQ(face->color(), colour);
        EXPECT_EQ(control->transform().localPosition(), rest);
    }
}

}  // namespace
