#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/Ads.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class Button;
}

namespace game {

// The rewarded videos and the bottom banner: talks to the ad network, keeps a video of each of the
// four slots loaded and tells the game which one was watched to its reward.
class AdmobManagerSword : public engine::Component {
public:
    enum class REWARD_TYPE { GET_MEDAL_500 = 0, DOUBLE_BUFF = 1, TEST = 2, GET_MEDAL_3000 = 3, GET_CANDY_1 = 4 };
    enum class SEE_AD_TYPE { NOPE = 0, BUFF = 1, MEDAL_500 = 2, MEDAL_3000 = 3, CANDY = 4 };
    // The video slots, each with its own unit, ready flag and button.
    enum class Slot { buff = 0, medal500 = 1, box = 2, candy = 3 };
    static constexpr size_t kSlots = 4;

    // A reward type name the network reports, and what it is recorded as.
    struct RewardName {
        std::string name;
        SEE_AD_TYPE type;
    };

    // Settings.
    std::string appId;
    std::string adUnitIdBanner;
    std::string adUnitIdDoubleAblility10MinAndroid;
    std::string adUnitId5Gem;
    std::string adUnitId3000MedalAndroid;
    std::string adUnitIdCandyAndroid;
    std::string sampleBannerUnitId;
    std::string sampleRewardedUnitId;
    std::vector<std::string> testDeviceIds;
    std::vector<RewardName> rewardNames;
    bool isTestAd = false;  // the sample units instead of the real ones

    // Each slot's own button, interactable while its video is ready (optional: a scene may offer
    // a reward from elsewhere).
    engine::Button* btnRewardBuff = nullptr;
    engine::Button* btnRewardGem = nullptr;
    engine::Button* btnRewardBox = nullptr;
    engine::Button* btnRewardCandy = nullptr;

    std::shared_ptr<engine::RewardedAd> rewardedDoubleBuff, rewarded_5Gem, rewardedMedal_box3000, rewardedCandy;
    engine::RoutineHandle coCoCheckDoubleBuffLoaded, coCoCheckGet500Loaded, coCoCheckGet5000_BoxVideoLoaded,
        coCoCheckGetCandyVideoLoaded;
    std::shared_ptr<engine::BannerView> bannerView;

    bool isSee = false;
    SEE_AD_TYPE seeAdsType = SEE_AD_TYPE::NOPE;
    int reward_medal = 0, reward_buff = 0, reward_candy = 0;

    bool isLoadedBuff() const { return isLoaded_[static_cast<size_t>(Slot::buff)]; }
    bool isLoaded500medal() const { return isLoaded_[static_cast<size_t>(Slot::medal500)]; }
    bool isLoadedBox() const { return isLoaded_[static_cast<size_t>(Slot::box)]; }
    bool isLoadedCandy() const { return isLoaded_[static_cast<size_t>(Slot::candy)]; }

    void StartCoCheckLoaded(Slot slot);
    engine::Routine CoCheckLoaded(Slot slot);
    void CreateAndLoadRewardedAd(Slot slot);
    void HandleRewardedAdLoaded(Slot slot);
    void HandleRewardedAdFailedToLoad(Slot slot, const std::string& error);
    void HandleRewardedAdOpening(Slot slot);
    void HandleRewardedAdFailedToShow(Slot slot, const std::string& error);
    void HandleRewardedAdClosed(Slot slot);
    void HandleUserEarnedReward(Slot sender, const engine::AdReward& reward);
    void RequestRewardAdShow(REWARD_TYPE rewardType);
    void RequestBanner();
    void HideBanner();

    void checkScene(engine::SceneCheck& check) const override;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    std::shared_ptr<engine::RewardedAd>& adOf(Slot slot);
    engine::RoutineHandle& checkOf(Slot slot);
    void setLoaded(Slot slot, bool loaded);
    engine::AdRequest request() const;
    void pauseForVideo(bool showing);

    std::array<bool, kSlots> isLoaded_{};
    bool isPausedForVideo_ = false;
    std::vector<std::weak_ptr<engine::RewardedAd>> listenedTo_;  // every video given our handlers
};

}  // namespace game
