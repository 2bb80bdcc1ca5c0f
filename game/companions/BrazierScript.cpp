/*
 * Switches the brazier between lit and unlit and charges medals while it burns. Lighting it starts
 * a routine that wakes once a second, pays through Func and sets the working flag; putting it out
 * clears the flag and stops the routine. The flag lives in GameShared, so it is shared across
 * scenes, while the looks belong to the scene.
 */
#include "game/companions/BrazierScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneCheck.h"
#include "game/Func.h"
#include "game/GameShared.h"
#include "game/data/DataManager.h"
#include "game/shell/NewPageController.h"

namespace game {

void BrazierScript::awake() {
    scene().registerInstance(*this);
    // The flag outlives its scene; a new scene's brazier has not burnt a second yet.
    setBrazierWorking(false);
    auto& ops = runtime().service<engine::Operations>();
    ops.add(*this, "BrazierScript.ClickBtnBrazier", [this] { ClickBtnBrazier(); });
    ops.add<bool>(*this, "BrazierScript.BrazierOnOff", [this](bool onOff) { BrazierOnOff(onOff); });
    ops.add(*this, "BrazierScript.StartCoBrazierWorking", [this] { StartCoBrazierWorking(); });
}

void BrazierScript::checkScene(engine::SceneCheck& check) const {
    check.require(*this, "brazierEnableObj", brazierEnableObj);
    check.require(*this, "brazierDisableObj", brazierDisableObj);
}

bool BrazierScript::isBrazierWorking() const { return runtime().service<GameShared>().isBrazierWorking; }

void BrazierScript::setBrazierWorking(bool working) { runtime().service<GameShared>().isBrazierWorking = working; }

void BrazierScript::ClickBtnBrazier() {
    // Unlit, a click just asks for the popup; lit, it puts the fire out directly.
    if (brazierDisableObj && brazierDisableObj->activeSelf()) {
        if (Func* func = scene().instance<Func>()) func->BrazierPopupOnOff(true);
    } else {
        BrazierOnOff(false);
    }
}

void BrazierScript::BrazierOnOff(bool onOff) {
    const Func* func = scene().instance<Func>();
    // Refuses both directions while the camera moves, so callers cannot count on the switch having
    // happened.
    if (func && func->currentCamMode == Func::CAMMODE::CAMMOVING) return;
    if (onOff) {
        if (brazierDisableObj) brazierDisableObj->setActive(false);
        if (brazierEnableObj) brazierEnableObj->setActive(true);
        StartCoBrazierWorking();
        return;
    }
    setBrazierWorking(false);
    if (brazierDisableObj) brazierDisableObj->setActive(true);
    if (brazierEnableObj) brazierEnableObj->setActive(false);
    runtime().setTimeScale(1);
    // This also stops CoBrazierWorking when that routine is the caller; clearing the handle keeps
    // the next start from stopping a routine that is gone.
    stopAllRoutines();
    coCoBrazierWorking = {};
}

void BrazierScript::StartCoBrazierWorking() {
    // Two loops at once would burn 20 medals a second.
    if (coCoBrazierWorking) stopRoutine(coCoBrazierWorking);
    coCoBrazierWorking = startRoutine(CoBrazierWorking());
}

engine::Routine BrazierScript::CoBrazierWorking() {
    while (true) {
        Func* func = scene().instance<Func>();
        const DataManager* data = scene().instance<DataManager>();
        // On another page or under a popup the second is free, and the working flag keeps its
        // value.
        if (func && data && func->currentPage == Func::PAGE::REINFORCE && !isPopupOpen(scene())) {
            // Going out ends this routine; while the camera slides it is refused and tried again.
            if (data->goldMedal_new() < static_cast<uint64_t>(kMedalsPerSecond)) {
                BrazierOnOff(false);
            } else {
                // Exactly 10 medals still pay for one more second and leave 0; with 9 the fire
                // goes out instead.
                func->GetMedal(int32_t{-kMedalsPerSecond});
                setBrazierWorking(true);
            }
        }
        co_await engine::waitSeconds(1);
    }
}

}  // namespace game
