#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/input/Input.h"

namespace engine {
class Button;
}

namespace game {

// The game's shortcut keys: 1 to 6 press the page bar's buttons in order; M mutes the music and
// the effect sounds, or turns both on again when both are off. A focused input field takes every
// key before these, and a key held down does not repeat them. (Space, Enter and the arrows are
// touches, made where the platform's keys come in.)
class KeyboardScript : public engine::Component, public engine::InputListener {
public:
    void checkScene(engine::SceneCheck& check) const override;

    std::vector<engine::Button*> pageButtons;  // in the page bar's order

    bool onKey(const engine::KeyEvent& event) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void pressPageButton(size_t index);
    void toggleMute();
};

}  // namespace game
