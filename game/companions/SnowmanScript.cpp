/*
 * Asks Func for coins on a timer that lives as long as the object is enabled; the first can come
 * 4.5 seconds after enabling, both delays added.
 */
#include "game/companions/SnowmanScript.h"

#include "engine/core/Scene.h"
#include "game/Func.h"
#include "game/shell/NewPageController.h"

namespace game {

void SnowmanScript::onEnable() { startRoutine(coProduce()); }

void SnowmanScript::onDisable() { stopAllRoutines(); }

engine::Routine SnowmanScript::coProduce() {
    co_await engine::waitSeconds(kFirstDelay);
    while (true) {
        co_await engine::waitSeconds(kInterval);
        Func* func = scene().instance<Func>();
        // A turn missed on another page or behind a popup is not made up later.
        if (func && func->currentPage == Func::PAGE::REINFORCE && !isPopupOpen(scene())) func->SnowmanMedalCreatAndMoveToUi();
    }
}

}  // namespace game
