/*
 * Takes a rewarded video from request to payment. A request starts a polling routine and asks
 * AdmobManagerSword for the video; when canIHandleUi becomes true, the routine shows the matching
 * success popup. The confirm methods then clear the pending reward and grant it.
 */
#include <string>
#include <string_view>

#include "engine/core/Operations.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/Func.h"
#include "game/data/DataManager.h"
#include "game/events/AdRewards.h"
#include "game/events/AdmobManagerSword.h"
#include "game/events/RewardScript.h"
#include "game/events/RollipopEventScript.h"
#include "game/shell/SoundManager.h"

namespace game {

namespace {

using REWARD_TYPE = AdmobManagerSword::REWARD_TYPE;

// Two numberings meet here: successPopup picks the popup shown afterwards, type picks the video.
// The 500-medal request passes popup 2 with GET_MEDAL_500. Polling starts even when the scene has
// no ad manager.
void requestVideo(Func& func, int successPopup, REWARD_TYPE type) {
    func.StartCoCheckAdsFinish(successPopup);
    if (auto* ads = func.scene().instance<AdmobManagerSword>()) ads->RequestRewardAdShow(type);
}

}  // namespace

void Func::RequestRewardAdBuff() {
    runtime().log().tagged("12172", "RequestRewardAdBuff");
    requestVideo(*this, 1, REWARD_TYPE::DOUBLE_BUFF);
}

void Func::RequestRewardAdMedal() {
    runtime().log().tagged("12172", "RequestRewardAdMedal");
    requestVideo(*this, 2, REWARD_TYPE::GET_MEDAL_500);
}

// Popup 8 is the success popup; the offer that leads here uses ask type 4.
void Func::RequestRewardAdMedalSupriseBox() {
    runtime().log().tagged("12172", "RequestRewardAdMedalSupriseBox");
    requestVideo(*this, 8, REWARD_TYPE::GET_MEDAL_3000);
}

void Func::RequestRewardAdCandy() { requestVideo(*this, 9, REWARD_TYPE::GET_CANDY_1); }

void Func::StartCoCheckAdsFinish(int popupType) {
    // One poll runs at a time. A new request replaces the old one, so a buff request followed by a
    // candy request leaves only popup 9 waiting.
    if (coCoCheckAdsFinish) stopRoutine(coCoCheckAdsFinish);
    coCoCheckAdsFinish = startRoutine(coCheckAdsFinish(popupType));
}

// The hand-over from the ad network's close event to the UI.
engine::Routine Func::coCheckAdsFinish(int pupupType) {
    while (true) {
        co_await engine::waitSeconds(1);
        // The flag is tested once a second, so the popup can follow the close by up to about a
        // second.
        if (!canIHandleUi) continue;
        sound().PitchAndTimeScaleOnOff(true);
        RewardAdsSuccessPopupOnOff(pupupType);
        // Lowered so that one close is handled once. The loop has no exit of its own and goes on
        // polling until it is stopped.
        canIHandleUi = false;
    }
}

// These numbers are not popup types: the box is 3 here but popup 8, candy 5 here but popup 9. An
// unlisted number grants nothing but still clears the pending reward.
void Func::ClickConfirmRewardAdsSee(int n) {
    data().setPendingAdReward(0);
    switch (n) {
    case 1: scene().instance<RewardScript>()->StartCoDoubleAblilityStart(kBuffRewardMinutes); break;
    case 2: GetMedal(kSmallMedalReward); break;
    case 3: GetMedal(kBoxRewardMedals); break;
    case 5:
        if (auto* candy = scene().instance<RollipopEventScript>()) candy->SpawnRollipop();
        break;
    default: break;
    }
}

void Func::ClickConfirmRewardAdsSeeMedal_500() {
    data().setPendingAdReward(0);
    // Pays gems, whereas case 2 above pays medals.
    GetGem(kGemRewardGems);
}

void Func::ClickConfirmRewardAdsSeeMedal_5000() {
    data().setPendingAdReward(0);
    // The amount is the same constant as in case 3 above, not the number in the method's name.
    GetMedal(kBoxRewardMedals);
}

void Func::ClickConfirmRewardAdsSeeBuff_10() { ClickConfirmRewardAdsSee(1); }

void Func::registerAdOperations() {
    auto& ops = runtime().service<engine::Operations>();
    ops.add(*this, "Func.RequestRewardAdBuff", [this] { RequestRewardAdBuff(); });
    ops.add(*this, "Func.RequestRewardAdMedal", [this] { RequestRewardAdMedal(); });
    ops.add(*this, "Func.RequestRewardAdMedalSupriseBox", [this] { RequestRewardAdMedalSupriseBox(); });
    ops.add(*this, "Func.RequestRewardAdCandy", [this] { RequestRewardAdCandy(); });
    // The two int operations take different numbers: a success popup type here, a reward number in
    // the next.
    ops.add<int>(*this, "Func.StartCoCheckAdsFinish", [this](int type) { StartCoCheckAdsFinish(type); });
    ops.add<int>(*this, "Func.ClickConfirmRewardAdsSee", [this](int n) { ClickConfirmRewardAdsSee(n); });
    ops.add(*this, "Func.ClickConfirmRewardAdsSeeMedal_500", [this] { ClickConfirmRewardAdsSeeMedal_500(); });
    ops.add(*this, "Func.ClickConfirmRewardAdsSeeMedal_5000", [this] { ClickConfirmRewardAdsSeeMedal_5000(); });
    ops.add(*this, "Func.ClickConfirmRewardAdsSeeBuff_10", [this] { ClickConfirmRewardAdsSeeBuff_10(); });
}

}  // namespace game
