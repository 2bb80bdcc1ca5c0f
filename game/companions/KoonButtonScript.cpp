/*
 * Registers the button's click as a named operation that opens the Koon popup through Func, doing
 * nothing if the scene has none.
 */
#include "game/companions/KoonButtonScript.h"

#include "engine/core/Operations.h"
#include "engine/core/Scene.h"
#include "game/Func.h"

namespace game {

void KoonButtonScript::awake() {
    runtime().service<engine::Operations>().add(*this, "KoonButtonScript.ClickBtnKoon", [this] { ClickBtnKoon(); });
}

void KoonButtonScript::ClickBtnKoon() {
    if (Func* func = scene().instance<Func>()) func->KoonPopupOnOff(true);
}

}  // namespace game
