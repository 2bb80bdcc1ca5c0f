#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEventSystem.h"
#include "tests/game/GameTestScene.h"

namespace {

// Filled while the scene is built, so constructed before it.
struct RefusalParts {
    engine::Button* buy = nullptr;
    engine::Image* face = nullptr;
};

struct RefusalScene : RefusalParts, gametest::GameTestScene {
    RefusalScene()
        : GameTestScene([this](engine::Scene& s, GameTestScene& g) {
              engine::GameObject& o = s.createObject("Buy", g.ui->txtMedalAmount->gameObject().parent());
              o.transform().setLocalPosition({100, -200, 0});
              o.addComponent<engine::RectTransform>(engine::Vec2{160, 80});
              face = &o.addComponent<engine::Image>("", engine::Color::rgb(0x3080ff));
              buy = &o.addComponent<engine::Button>();
              buy->onClick.add([&g] { g.sound->NotEnoughMedalSound(); });
          }) {}
};

TEST(RefusalFeedbackTest, TheRefusedButtonShakesAndFlashesThenRestsAsItWas) {
    RefusalScene g;
    const engine::Vec3 rest = g.buy->transform().localPosition();
    const engine::Color colour = g.face->color();

    g.runtime.service<engine::UiEventSystem>().simulateClick(*g.buy);
    g.frames(2);
    EXPECT_NE(g.face->color(), colour);
    EXPECT_NE(g.buy->transform().localPosition(), rest);
    g.runtime.service<engine::UiEventSystem>().simulateClick(*g.buy);  // again while it plays
    g.runtime.setTimeScale(0);                                         // shows in a paused game too
    g.seconds(0.5);
    EXPECT_EQ(g.face->color(), colour);
    EXPECT_EQ(g.buy->transform().localPosition(), rest);

    // A player's tap clicks on its release, frames after the press: the same button shakes.
    g.seconds(0.5);
    auto& input = g.runtime.service<engine::Input>();
    const engine::Vec2 middle = g.runtime.service<engine::RenderSystem>().deviceRect(g.buy->gameObject()).center();
    const engine::Vec2 screen{middle.x, g.runtime.screenSize().y - middle.y};
    input.touch(1, engine::TouchPhase::Down, screen);
    g.frames(3);
    input.touch(1, engine::TouchPhase::Up, screen);
    g.frames(2);
    EXPECT_NE(g.face->color(), colour);
    EXPECT_NE(g.buy->transform().localPosition(), rest);
    g.seconds(0.5);

    // A refusal nobody pressed a button for (automatic play) shows nothing.
    g.frames(1);
    g.sound->NotEnoughMedalSound();
    g.frames(1);
    EXPECT_EQ(g.face->color(), colour);
}

}  // namespace
