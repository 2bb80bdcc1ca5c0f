/*
 * Sorts a pressed key into one of two paths: arrows, space and both Enter keys become a touch on
 * the keyboard's own touch id, everything else reaches the Input service as a key. The choice is
 * made afresh on each press from the UI's current selection, so no state is kept here.
 */
#include "apps/anvil/KeyRouting.h"

#include <SDL_keycode.h>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiEventSystem.h"

namespace anvil {

namespace {

constexpr float kArrowSwipeShare = 0.3f;

bool isArrow(int key) { return key == SDLK_UP || key == SDLK_DOWN || key == SDLK_LEFT || key == SDLK_RIGHT; }

bool isEditingText(engine::Runtime& runtime) {
    // With nothing selected, or something other than an input field, the cast gives null and the
    // answer is false.
    auto* field = dynamic_cast<engine::InputField*>(runtime.service<engine::UiEventSystem>().selected());
    return field && field->isFocused();
}

bool isHammerKey(int key) { return key == SDLK_SPACE || key == SDLK_RETURN || key == SDLK_KP_ENTER; }

void touchPath(engine::Runtime& runtime, engine::Vec2 from, engine::Vec2 to) {
    auto& input = runtime.service<engine::Input>();
    input.touch(engine::kKeyboardTouchId, engine::TouchPhase::Down, from);
    input.touch(engine::kKeyboardTouchId, engine::TouchPhase::Up, to);
}

void swipe(engine::Runtime& runtime, int arrow) {
    const engine::Vec2 screen = runtime.screenSize();
    const engine::Vec2 centre = screen / 2;
    // On a 720x1280 screen the up arrow travels 0.3 * 1280 = 384 pixels, from (360, 640) to (360,
    // 1024).
    const float across = kArrowSwipeShare * screen.x, along = kArrowSwipeShare * screen.y;
    const engine::Vec2 delta = arrow == SDLK_UP     ? engine::Vec2{0, along}
                               : arrow == SDLK_DOWN ? engine::Vec2{0, -along}
                               : arrow == SDLK_LEFT ? engine::Vec2{-across, 0}
                                                    : engine::Vec2{across, 0};
    touchPath(runtime, centre, centre + delta);
}

}  // namespace

void sendKeyDown(engine::Runtime& runtime, int sdlKeycode, bool repeat) {
    const bool gesture = (isArrow(sdlKeycode) || isHammerKey(sdlKeycode)) && !isEditingText(runtime);
    // Only gestures drop repeats; in a focused field a held arrow still repeats as a key.
    if (gesture && repeat) return;
    if (gesture && isArrow(sdlKeycode)) {
        swipe(runtime, sdlKeycode);
    } else if (gesture) {
        const engine::Vec2 centre = runtime.screenSize() / 2;
        touchPath(runtime, centre, centre);
    } else {
        runtime.service<engine::Input>().key(sdlKeycode, repeat);  // Escape and the back key too
    }
}

}  // namespace anvil
