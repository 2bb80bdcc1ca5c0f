#include "engine/core/Runtime.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSoundPlayer.h"
#include "game/Func.h"
#include "game/data/DataManager.h"
#include "game/shell/SoundManager.h"

namespace game {

namespace {

// Each option has a pair of buttons: the first is interactable while the option is on, the second
// while it is off. A scene may leave some of them out.
void setOptionButtons(Func& func, std::size_t first, bool isOn) {
    const auto set = [&](std::size_t index, bool interactable) {
        if (index < func.listOptBtns.size() && func.listOptBtns[index])
            func.listOptBtns[index]->setInteractable(interactable);
    };
    set(first, isOn);
    set(first + 1, !isOn);
}

}  // namespace

void Func::OptionRefresh() {
    OptionBgmOnOff(data().isOnBgmSound());
    OptionEffectSoundOnOff(data().isOnEffectSound());
    OptionKeepScreen(data().isOnKeepScreen());
}

void Func::OptionBgmOnOff(bool isOn) {
    // Opening the options page applies the stored setting again: the music playing goes on.
    const bool changed = data().isOnBgmSound() != isOn;
    data().setIsOnBgmSound(isOn);
    setOptionButtons(*this, 0, isOn);
    if (changed) sound().SoundVolumeRefresh();
}

void Func::OptionEffectSoundOnOff(bool isOn) {
    data().setIsOnEffectSound(isOn);
    runtime().service<engine::UiSoundPlayer>().setMasterVolume(isOn ? 1 : 0);
    setOptionButtons(*this, 2, isOn);
}

void Func::OptionKeepScreen(bool isOn) {
    data().setIsOnKeepScreen(isOn);
    runtime().setScreenSleepTimeout(isOn ? engine::Runtime::kNeverSleep : engine::Runtime::kSystemSleepSetting);
    setOptionButtons(*this, 4, isOn);
}

}  // namespace game
