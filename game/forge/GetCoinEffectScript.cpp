#include "game/forge/GetCoinEffectScript.h"

#include "engine/core/GameObject.h"

namespace game {

void GetCoinEffectScript::onEnable() {
    if (isFirstEnable) {  // the pool's own activation while it fills
        isFirstEnable = false;
        return;
    }
    // A routine, not a delayed call: it ends with the deactivation, so a sparkle taken again at
    // once is not hidden by the previous one's timer.
    startRoutine(hideLater());
}

engine::Routine GetCoinEffectScript::hideLater() {
    co_await engine::waitSeconds(kShownSeconds);
    gameObject().setActive(false);
}

}  // namespace game
