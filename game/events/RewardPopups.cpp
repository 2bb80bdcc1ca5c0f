#include <array>
#include <string>
#include <string_view>

#include "engine/core/Runtime.h"
#include "game/Func.h"
#include "game/shell/NamedElements.h"

namespace game {

namespace {

struct SuccessPopup {
    int type;
    std::string_view element;
    bool resumesTime;  // a paused game runs again once it shows
};
constexpr std::array<SuccessPopup, 8> kSuccessPopups{{
    {1, "Popup Video Reward Buff 10 Min", false},
    {2, "Popup Video Reward 500", false},
    {4, "Popup Review Medal 2000", true},
    {5, "Popup Video Reward Hidden 10000", true},
    {6, "Popup Video Reward Hidden 20000", true},
    {7, "Popup Video Reward Hidden 30000", true},
    {8, "Popup Video Reward Suprise Box", true},
    {9, "Popup Video Reward Candy", false},
}};

}  // namespace

void Func::RewardAdsSuccessPopupOnOff(int typeNumber) {
    runtime().log().tagged("12172", "RewardAdsSuccessPopupOnOff typeNumber ? :  " + std::to_string(typeNumber));
    if (currentCamMode == CAMMODE::CAMMOVING) return;
    for (const SuccessPopup& popup : kSuccessPopups) {
        if (popup.type != typeNumber) continue;
        showOrHideNamed(runtime(), popup.element, true, false);
        if (popup.resumesTime && runtime().timeScale() == 0) runtime().setTimeScale(1);
        return;
    }
}

}  // namespace game
