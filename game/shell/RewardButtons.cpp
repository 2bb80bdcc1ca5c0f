/*
 * Switches the four reward buttons by whether their ads are loaded. CoCheckRewardBtnEnable asks
 * once a second and passes each answer to its setter, which skips a button the scene lacks.
 */
#include "engine/core/Scene.h"
#include "engine/ui/Selectable.h"
#include "game/events/AdmobManagerSword.h"
#include "game/shell/UiManagerScript.h"

namespace game {

namespace {

void setInteractable(engine::Button* button, bool isOn) {
    if (button) button->setInteractable(isOn);
}

}  // namespace

void UiManagerScript::BtnBuffOnOff(bool isOn) { setInteractable(btnRewardBuff, isOn); }
void UiManagerScript::Btn500medalOnOff(bool isOn) { setInteractable(btnReward500medal, isOn); }
void UiManagerScript::BtnBoxOnOff(bool isOn) { setInteractable(btnRewardBox, isOn); }
void UiManagerScript::BtnCandyOnOff(bool isOn) { setInteractable(btnRewardCandy, isOn); }

engine::Routine UiManagerScript::CoCheckRewardBtnEnable() {
    while (true) {
        co_await engine::waitSeconds(1);
        const auto* ads = scene().instance<AdmobManagerSword>();
        // Looked up again each round, so an ad manager that appears later is picked up. The wait
        // at the top of the loop keeps this continue from spinning.
        if (!ads) continue;
        BtnBuffOnOff(ads->isLoadedBuff());
        Btn500medalOnOff(ads->isLoaded500medal());
        BtnBoxOnOff(ads->isLoadedBox());
        BtnCandyOnOff(ads->isLoadedCandy());
    }
}

}  // namespace game
