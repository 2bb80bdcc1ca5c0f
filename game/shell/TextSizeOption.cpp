/*
 * Keeps the text size the player picks in the settings store and hands it to the render system as
 * a scale, so 125 becomes 1.25. Reads go through storedTextSize, so the labels and the buttons
 * agree even when the stored value is not a listed size. A choice is checked, stored, applied and
 * then shown on the buttons, in that order, because the last two steps read the store again.
 */
#include "game/shell/TextSizeOption.h"

#include <algorithm>
#include <string>

#include "engine/core/Operations.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneCheck.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Selectable.h"

namespace game {

namespace {

bool isTextSize(int percent) {
    return std::find(std::begin(kTextSizes), std::end(kTextSizes), percent) != std::end(kTextSizes);
}

int storedTextSize(const engine::SettingsStore& store) {
    const int percent = store.getInt(kTextSizeKey, kTextSizes.front());
    return isTextSize(percent) ? percent : kTextSizes.front();
}

}  // namespace

void applyStoredTextSize(engine::Runtime& runtime) {
    runtime.service<engine::RenderSystem>().setTextScale(static_cast<float>(storedTextSize(runtime.store())) / 100);
}

void TextSizeOption::checkScene(engine::SceneCheck& check) const { check.requireEach(*this, "buttons", buttons); }

void TextSizeOption::awake() {
    runtime().service<engine::Operations>().add<int>(*this, "TextSizeOption.SetTextSize",
                                                     [this](int percent) { SetTextSize(percent); });
}

void TextSizeOption::start() { refreshButtons(); }

// Another size is refused and changes nothing.
void TextSizeOption::SetTextSize(int percent) {
    if (!isTextSize(percent)) {
        runtime().log().warning("no text size of " + std::to_string(percent) + " %");
        return;
    }
    engine::SettingsStore& store = runtime().store();
    // A missing key is written even for 100, the size already in effect then; an unchanged value
    // is not written again.
    if (!store.hasKey(kTextSizeKey) || store.getInt(kTextSizeKey) != percent) store.setInt(kTextSizeKey, percent);
    applyStoredTextSize(runtime());
    refreshButtons();
}

void TextSizeOption::refreshButtons() {
    const int current = storedTextSize(runtime().store());
    // With 125 stored, the first and third buttons can be pressed and the second cannot.
    for (size_t i = 0; i < buttons.size() && i < kTextSizes.size(); ++i)
        if (buttons[i]) buttons[i]->setInteractable(kTextSizes[i] != current);
}

}  // namespace game
