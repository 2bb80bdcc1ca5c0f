#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/Ads.h"
#include "engine/core/Random.h"

namespace engine {

// Our stand-in for an ad network: videos load after a delay and may fail, a shown video covers the
// screen with a countdown and a close control, and pays its unit's reward only when watched to
// the end. It runs on the frame's unscaled time, so a paused game does not stop the video.
class SimulatedAdNetwork final : public AdNetwork {
public:
    struct Config {
        double loadSeconds = 1.5;
        double failRate = 0;                      // chance that a load fails, 0…1
        double videoSeconds = 15;                 // until the reward
        double endSeconds = 1.5;                  // the end card, then the video closes by itself
        bool closesEarly = false;                 // the viewer closes every video halfway (scripts, tests)
        std::map<std::string, AdReward> rewards;  // by unit id, as the network's console sets them
    };

    // Its own generator, so that its rolls never shift the game's; seed it for reproducible runs.
    explicit SimulatedAdNetwork(Runtime& runtime);
    void seed(uint64_t seed) { random_.seed(seed); }
    ~SimulatedAdNetwork() override;

    Config& config() { return config_; }
    const std::string& appId() const { return appId_; }
    // The video on screen, if any, and how long it has run.
    bool isShowingVideo() const;
    bool isShowingBanner() const;
    double videoElapsed() const;
    // What a tap on the close control does: the video ends, paid only when watched to the end.
    void closeVideo();

    void initialize(const std::string& appId) override { appId_ = appId; }
    std::shared_ptr<RewardedAd> createRewardedAd(const std::string& unitId) override;
    std::shared_ptr<BannerView> createBanner(const std::string& unitId) override;
    void keepBannerStrip(bool keep) override;
    void update() override;

    class Video;
    class Banner;
    class Screen;

private:
    void applyBannerStrip();

    Runtime& runtime_;
    Random random_;
    Config config_;
    std::string appId_;
    std::vector<std::weak_ptr<Video>> videos_;
    std::vector<std::weak_ptr<Banner>> banners_;
    std::shared_ptr<Video> showing_;
    std::unique_ptr<Screen> screen_;  // draws the video and the banner, takes the video's touches
    bool bannerStripKept_ = false;
};

}  // namespace engine
