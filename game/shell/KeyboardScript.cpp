#include "game/shell/KeyboardScript.h"

#include <SDL_keycode.h>

#include "engine/core/SceneCheck.h"
#include "engine/ui/Selectable.h"
#include "game/Func.h"
#include "game/data/DataManager.h"
#include "game/shell/NewPageController.h"

namespace game {

void KeyboardScript::checkScene(engine::SceneCheck& check) const {
    check.requireEach(*this, "pageButtons", pageButtons);
}

// After the UI, so that a focused input field keeps its keys.
void KeyboardScript::onEnable() { runtime().service<engine::Input>().addListener(*this, engine::InputLayer::Ui); }

void KeyboardScript::onDisable() { runtime().service<engine::Input>().removeListener(*this); }

bool KeyboardScript::onKey(const engine::KeyEvent& event) {
    const int key = event.sdlKeycode;
    const bool pages = key >= SDLK_1 && key <= SDLK_6;
    if (!pages && key != SDLK_m) return false;
    if (event.repeat) return true;
    if (pages)
        pressPageButton(static_cast<size_t>(key - SDLK_1));
    else
        toggleMute();
    return true;
}

// As a tap on the button would: not through an open popup, and not when the button is locked.
void KeyboardScript::pressPageButton(size_t index) {
    if (index >= pageButtons.size() || !pageButtons[index] || isPopupOpen(scene())) return;
    if (pageButtons[index]->gameObject().activeInHierarchy()) pageButtons[index]->simulateClick();
}

void KeyboardScript::toggleMute() {
    Func* func = scene().instance<Func>();
    const auto* data = scene().instance<DataManager>();
    if (!func || !data) return;
    const bool anyOn = data->isOnBgmSound() || data->isOnEffectSound();
    func->OptionBgmOnOff(!anyOn);
    func->OptionEffectSoundOnOff(!anyOn);
}

}  // namespace game
