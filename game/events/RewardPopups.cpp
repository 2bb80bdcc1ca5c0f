#include <array>
#include <string>
#include <string_view>

#include "engine/core/Runtime.h"
#include "game/Func.h"
#include "game/shell/NamedElements.h"

namespace game {

namespace {

// The rewarded-video offers by their ask popup type.
struct AskPopup {
    int type;
    std::string_view element;
};
constexpr std::array<AskPopup, 4> kAskPopups{{
    {1, "Popup Reward Ads Ask Watch Video Buff 10"},
    {2, "Popup Reward Ads Ask Watch Video Medal 500"},
    {4, "Popup Reward Ads Ask Watch Video Suprise Box"},
    {5, "Popup Reward Ads Ask Watch Video Candy"},
}};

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

// An offer pauses the game while it asks; an unknown type shows nothing, so it does not pause the game
// either: nothing could resume it.
void Func::RewardAdsAskPopupOnOff(int typeNumber) {
    if (currentCamMode == CAMMODE::CAMMOVING) return;
    for (const AskPopup& popup : kAskPopups) {
        if (popup.type != typeNumber) continue;
        if (runtime().timeScale() == 1) runtime().setTimeScale(0);
        showOrHideNamed(runtime(), popup.element, true, false);
        return;
    }
}

void Func::RewardAdsSuccessPopupOnOff(int typeNumber) {
    runtime().log().tagged(
        "12172", [&] { return "RewardAdsSuccessPopupOnOff typeNumber ? :  " + std::to_string(typeNumber); });
    if (currentCamMode == CAMMODE::CAMMOVING) return;
    for (const SuccessPopup& popup : kSuccessPopups) {
        if (popup.type != typeNumber) continue;
        showOrHideNamed(runtime(), popup.element, true, false);
        if (popup.resumesTime && runtime().timeScale() == 0) runtime().setTimeScale(1);
        return;
    }
}

}  // namespace game
