#include "game/events/AdmobManagerSword.h"

#include <exception>

#include "engine/core/Operations.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneCheck.h"
#include "engine/ui/Selectable.h"
#include "game/Func.h"
#include "game/data/DataManager.h"
#include "game/shell/SoundManager.h"

namespace game {

namespace {

using Slot = AdmobManagerSword::Slot;
using REWARD_TYPE = AdmobManagerSword::REWARD_TYPE;

// What tells the four slots apart.
struct SlotInfo {
    const char* suffix;  // of the operation names
    REWARD_TYPE rewardType;
    double firstWait, repeatWait;  // of the ready check, real seconds
    int successPopup;              // of Func::RewardAdsSuccessPopupOnOff
    const char* notLoadedLog;      // when asked to show before it is ready
    std::string AdmobManagerSword::*unitId;
    engine::Button* AdmobManagerSword::*button;
};

// info indexes this table with the value of Slot, so the rows must follow the order of those
// values. The first waits of 2, 4, 6 and 8 seconds spread out the slots' first checks.
constexpr SlotInfo kSlotInfo[AdmobManagerSword::kSlots]{
    {"buff", REWARD_TYPE::DOUBLE_BUFF, 2, 10, 1, "rewardedDoubleBuff not loaded yet",
     &AdmobManagerSword::adUnitIdDoubleAblility10MinAndroid, &AdmobManagerSword::btnRewardBuff},
    {"500medal", REWARD_TYPE::GET_MEDAL_500, 4, 7, 2, "rewardedMedal not loaded yet", &AdmobManagerSword::adUnitId5Gem,
     &AdmobManagerSword::btnRewardGem},
    {"box", REWARD_TYPE::GET_MEDAL_3000, 6, 7, 8, "rewardedMedal_box3000 not loaded yet",
     &AdmobManagerSword::adUnitId3000MedalAndroid, &AdmobManagerSword::btnRewardBox},
    {"candy", REWARD_TYPE::GET_CANDY_1, 8, 7, 9, nullptr, &AdmobManagerSword::adUnitIdCandyAndroid,
     &AdmobManagerSword::btnRewardCandy},
};

constexpr Slot kAllSlots[]{Slot::buff, Slot::medal500, Slot::box, Slot::candy};

const SlotInfo& info(Slot slot) { return kSlotInfo[static_cast<size_t>(slot)]; }

}  // namespace

void AdmobManagerSword::awake() {
    scene().registerInstance(*this);
    auto& ops = runtime().service<engine::Operations>();
    // Gives each slot its own pair of operations: the suffix box makes
    // AdmobManagerSword.StartCoCheckLoaded_box. The lambdas copy slot, because the loop variable
    // is gone by the time they run.
    for (Slot slot : kAllSlots) {
        const std::string suffix = info(slot).suffix;
        ops.add(*this, "AdmobManagerSword.CreateAndLoadRewardedAd_" + suffix,
                [this, slot] { CreateAndLoadRewardedAd(slot); });
        ops.add(*this, "AdmobManagerSword.StartCoCheckLoaded_" + suffix, [this, slot] { StartCoCheckLoaded(slot); });
    }
    // The number is cast unchecked; RequestRewardAdShow ignores a type that no slot has.
    ops.add<int>(*this, "AdmobManagerSword.RequestRewardAdShow",
                 [this](int type) { RequestRewardAdShow(static_cast<REWARD_TYPE>(type)); });
    ops.add(*this, "AdmobManagerSword.RequestBanner", [this] { RequestBanner(); });
    ops.add(*this, "AdmobManagerSword.HideBanner", [this] { HideBanner(); });
}

void AdmobManagerSword::checkScene(engine::SceneCheck& check) const {
    if (appId.empty()) check.fail(*this, "appId is not set");
    for (Slot slot : kAllSlots)
        if ((this->*info(slot).unitId).empty())
            check.fail(*this, std::string("the unit id of the ") + info(slot).suffix + " video is not set");
    if (adUnitIdBanner.empty()) check.fail(*this, "adUnitIdBanner is not set");
}

void AdmobManagerSword::start() {
    auto& network = runtime().service<engine::Ads>().network();
    network.initialize(appId);
    // The banner comes a little later: its strip is kept from the first frame, so nothing moves then.
    if (!scene().instance<DataManager>()->isBuyNoAd()) network.keepBannerStrip(true);
    for (Slot slot : kAllSlots) StartCoCheckLoaded(slot);
    // A reward earned just before the game was stopped is offered again, once.
    if (const int pending = scene().instance<DataManager>()->pendingAdReward(); pending != 0)
        scene().instance<Func>()->RewardAdsSuccessPopupOnOff(pending);
}

// A video still on screen outlives the scene: it must not call back into it. That may be an older
// video than the one now in its slot (a second Watch under a running one), so every video the
// manager listens to is let go, not only those in the slots. The next scene lays itself out on the
// whole screen.
void AdmobManagerSword::onDestroy() {
    runtime().service<engine::Ads>().network().keepBannerStrip(false);
    for (const auto& weak : listenedTo_) {
        if (const auto ad = weak.lock()) {
            ad->onAdLoaded.clear();
            ad->onAdFailedToLoad.clear();
            ad->onAdOpening.clear();
            ad->onAdFailedToShow.clear();
            ad->onAdClosed.clear();
            ad->onUserEarnedReward.clear();
        }
    }
    listenedTo_.clear();
}

// Returns a reference so that the caller can put a new ad in the slot. Candy is handled after the
// switch, which gives each path a return value.
std::shared_ptr<engine::RewardedAd>& AdmobManagerSword::adOf(Slot slot) {
    switch (slot) {
    case Slot::buff: return rewardedDoubleBuff;
    case Slot::medal500: return rewarded_5Gem;
    case Slot::box: return rewardedMedal_box3000;
    case Slot::candy: break;
    }
    return rewardedCandy;
}

engine::RoutineHandle& AdmobManagerSword::checkOf(Slot slot) {
    switch (slot) {
    case Slot::buff: return coCoCheckDoubleBuffLoaded;
    case Slot::medal500: return coCoCheckGet500Loaded;
    case Slot::box: return coCoCheckGet5000_BoxVideoLoaded;
    case Slot::candy: break;
    }
    return coCoCheckGetCandyVideoLoaded;
}

void AdmobManagerSword::setLoaded(Slot slot, bool loaded) {
    isLoaded_[static_cast<size_t>(slot)] = loaded;
    // The button may be unset; the loaded flag is recorded either way.
    if (engine::Button* button = this->*info(slot).button) button->setInteractable(loaded);
}

engine::AdRequest AdmobManagerSword::request() const { return {testDeviceIds}; }

// A video covers the whole screen, as an interruption of the game: the game and its music wait under
// it. Only what the video paused is resumed, so a game paused already stays paused.
void AdmobManagerSword::pauseForVideo(bool showing) {
    auto* sound = scene().instance<SoundManager>();
    if (!sound) return;
    if (showing && runtime().timeScale() == 1) {
        sound->PitchAndTimeScaleOnOff(false);
        isPausedForVideo_ = true;
    } else if (!showing && isPausedForVideo_) {
        sound->PitchAndTimeScaleOnOff(true);
        isPausedForVideo_ = false;
    }
}

void AdmobManagerSword::StartCoCheckLoaded(Slot slot) {
    engine::RoutineHandle& handle = checkOf(slot);
    // A poll that is still waiting is stopped first, so the slot does not end up with two.
    if (handle) stopRoutine(handle);
    handle = startRoutine(CoCheckLoaded(slot));
}

// Runs until the slot's first video has loaded; from then on its own events reload it.
engine::Routine AdmobManagerSword::CoCheckLoaded(Slot slot) {
    co_await engine::waitRealtime(info(slot).firstWait);
    while (true) {
        try {
            if (const auto& ad = adOf(slot); ad && ad->isLoaded()) {
                setLoaded(slot, true);
                // Emptied before the routine ends, so that a later StartCoCheckLoaded does not try
                // to stop a finished one.
                checkOf(slot) = {};
                co_return;
            }
            setLoaded(slot, false);
            CreateAndLoadRewardedAd(slot);
        } catch (const std::exception& error) {
            runtime().log().warning(std::string("exception : ") + error.what());
        }
        // Stands outside the try because co_await is not allowed in a handler. It is also reached
        // after an exception, so a failed attempt is logged and followed by the usual wait.
        co_await engine::waitRealtime(info(slot).repeatWait);
    }
}

void AdmobManagerSword::CreateAndLoadRewardedAd(Slot slot) {
    std::shared_ptr<engine::RewardedAd>& ad = adOf(slot);
    if (ad && ad->isLoaded()) {
        runtime().log().tagged("1016", [&] { return std::string() + info(slot).suffix + " video already loaded"; });
        return;
    }
    const std::string& unit = isTestAd ? sampleRewardedUnitId : this->*info(slot).unitId;
    ad = runtime().service<engine::Ads>().network().createRewardedAd(unit);
    std::erase_if(listenedTo_, [](const auto& weak) { return weak.expired(); });
    listenedTo_.push_back(ad);
    ad->onAdLoaded.subscribe([this, slot] { HandleRewardedAdLoaded(slot); });
    ad->onAdFailedToLoad.subscribe(
        [this, slot](const std::string& error) { HandleRewardedAdFailedToLoad(slot, error); });
    ad->onAdOpening.subscribe([this, slot] { HandleRewardedAdOpening(slot); });
    ad->onAdFailedToShow.subscribe(
        [this, slot](const std::string& error) { HandleRewardedAdFailedToShow(slot, error); });
    ad->onAdClosed.subscribe([this, slot] { HandleRewardedAdClosed(slot); });
    ad->onUserEarnedReward.subscribe(
        [this, slot](const engine::AdReward& reward) { HandleUserEarnedReward(slot, reward); });
    ad->loadAd(request());
}

void AdmobManagerSword::HandleRewardedAdLoaded(Slot slot) { setLoaded(slot, true); }

void AdmobManagerSword::HandleRewardedAdFailedToLoad(Slot slot, const std::string& error) {
    runtime().log().tagged("1016", [&] { return std::string() + info(slot).suffix + " failed to load: " + error; });
    CreateAndLoadRewardedAd(slot);
}

void AdmobManagerSword::HandleRewardedAdOpening(Slot slot) {
    setLoaded(slot, false);
    pauseForVideo(true);
}

void AdmobManagerSword::HandleRewardedAdFailedToShow(Slot slot, const std::string& error) {
    runtime().log().tagged("1016", [&] { return std::string() + info(slot).suffix + " failed to show: " + error; });
}

void AdmobManagerSword::HandleRewardedAdClosed(Slot slot) {
    pauseForVideo(false);
    CreateAndLoadRewardedAd(slot);
    if (!isSee) return;
    scene().instance<Func>()->canIHandleUi = true;
    isSee = false;
}

void AdmobManagerSword::HandleUserEarnedReward(Slot sender, const engine::AdReward& reward) {
    // The cast drops any fraction, as the reward fields take whole amounts.
    const int amount = static_cast<int>(reward.amount);
    runtime().log().tagged("1016", "보상형 광고를 정상적으로 봤습니다.");
    runtime().log().tagged("1016", [&] { return std::to_string(amount) + " " + reward.type; });
    isSee = true;
    // Kept until the reward is granted: a game stopped before that offers it again at its next start.
    scene().instance<DataManager>()->setPendingAdReward(info(sender).successPopup);
    // The reward's type text picks the field that receives the amount; a text that is not in
    // rewardNames changes none of them.
    for (const RewardName& known : rewardNames) {
        if (known.name != reward.type) continue;
        seeAdsType = known.type;
        if (known.type == SEE_AD_TYPE::BUFF)
            reward_buff = amount;
        else if (known.type == SEE_AD_TYPE::CANDY)
            reward_candy = amount;
        else
            reward_medal = amount;
    }
}

void AdmobManagerSword::RequestRewardAdShow(REWARD_TYPE rewardType) {
    const SlotInfo* found = nullptr;
    Slot slot = Slot::buff;
    // slot is assigned in the same expression as found, so the two refer to the same row. found
    // stays null when no slot has the type.
    for (Slot s : kAllSlots)
        if (info(s).rewardType == rewardType) found = &info(slot = s);
    if (!found) return;
    if (const auto& ad = adOf(slot); ad && ad->isLoaded()) {
        ad->show();
        return;
    }
    // The candy row has no message, so nothing is logged for it.
    if (found->notLoadedLog) runtime().log().tagged("1016", found->notLoadedLog);
    // This request shows nothing; it loads a video for a later one.
    CreateAndLoadRewardedAd(slot);
}

void AdmobManagerSword::RequestBanner() {
    // A player who has bought the removal of ads gets no banner, and none is created.
    if (scene().instance<DataManager>()->isBuyNoAd()) return;
    bannerView =
        runtime().service<engine::Ads>().network().createBanner(isTestAd ? sampleBannerUnitId : adUnitIdBanner);
    bannerView->loadAd(request());
    bannerView->show();
}

// For good: the strip goes back to the game.
void AdmobManagerSword::HideBanner() {
    if (bannerView) bannerView->hide();
    runtime().service<engine::Ads>().network().keepBannerStrip(false);
}

}  // namespace game
