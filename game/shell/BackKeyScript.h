#pragma once

#include "engine/core/Component.h"
#include "engine/input/Input.h"

namespace engine {
class GameObject;
class UiElement;
}  // namespace engine

namespace game {

// Marks the button the back key presses: the one that closes the page or popup holding it.
class BackButton : public engine::Component {};

// The back key (Escape, a phone's back): presses the back button of the topmost open page or popup
// as a tap would, and does nothing while the topmost open popup has none that can be pressed. With
// nothing open it asks before quitting; the question pauses the game.
class BackKeyScript : public engine::Component, public engine::InputListener {
public:
    void checkScene(engine::SceneCheck& check) const override;

    engine::UiElement* quitQuestion = nullptr;

    void OpenQuitQuestion();
    void CloseQuitQuestion();
    void Quit();

    bool onKey(const engine::KeyEvent& event) override;

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    enum class Found { Nothing, Pressed, Blocked };
    Found pressTopmostBackButton(engine::GameObject& object);
};

}  // namespace game
