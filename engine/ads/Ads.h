#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Signal.h"

namespace engine {

// What the network pays for a video watched to its end, as configured for the ad unit on the
// network's side.
struct AdReward {
    std::string type;
    double amount = 0;
};

// The test devices the network must not bill for.
struct AdRequest {
    std::vector<std::string> testDevices;
};

// One rewarded video of an ad unit. Its events reach the game on the main thread, from the frame's
// input phase, never from inside a call the game makes.
class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    virtual void loadAd(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;

    Signal<> onAdLoaded;
    Signal<std::string> onAdFailedToLoad;
    Signal<> onAdOpening;
    Signal<std::string> onAdFailedToShow;
    Signal<AdReward> onUserEarnedReward;  // only for a video watched to its end
    Signal<> onAdClosed;
};

// The adaptive full-width banner at the bottom of the screen.
class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void loadAd(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool isShowing() const = 0;
};

// The ads SDK as the game sees it; our simulated network stands in for a real one.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    virtual void initialize(const std::string& appId) = 0;
    virtual std::shared_ptr<RewardedAd> createRewardedAd(const std::string& unitId) = 0;
    virtual std::shared_ptr<BannerView> createBanner(const std::string& unitId) = 0;
    // Keeps the banner's strip at the bottom free (Runtime::bottomInset) from now on, shown banner or
    // not, so the game's layout stays put when a banner arrives or a video covers it; false gives it
    // back to the game unless a banner shows.
    virtual void keepBannerStrip(bool keep) = 0;
    // The network's part of the frame, on the main thread: where a real SDK's bridge hands over
    // the events it queued on its own threads.
    virtual void update() = 0;
};

// The ad network of a Runtime: the simulated one unless another was set before first use.
class Ads : public Service {
public:
    explicit Ads(Runtime& runtime);
    ~Ads() override;

    AdNetwork& network() { return *network_; }
    void setNetwork(std::unique_ptr<AdNetwork> network) { network_ = std::move(network); }
    void runPhase() override { network_->update(); }

private:
    std::unique_ptr<AdNetwork> network_;
};

}  // namespace engine
