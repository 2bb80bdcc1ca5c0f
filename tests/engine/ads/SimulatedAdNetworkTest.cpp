/*
 * Drives the simulated ad network through a runtime's clock and checks what its ads report.
 * NetworkWorld owns the runtime, and the ads made by its video() write each event as a line of
 * text into one shared list, which the tests compare whole, so order counts as much as content.
 * Time passes only through seconds(), so a test makes a request, runs frames and then looks at the
 * list, the ad or the screen inset.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/core/Runtime.h"

namespace {

using engine::AdReward;
using engine::RewardedAd;
using engine::SimulatedAdNetwork;

// The network on a runtime without a scene; the frames advance its clock.
struct NetworkWorld {
    engine::Runtime runtime;
    // Members initialise in declaration order, so the runtime has to stand above this reference
    // into it. The cast throws std::bad_cast if the runtime runs on another kind of network.
    SimulatedAdNetwork& network = dynamic_cast<SimulatedAdNetwork&>(runtime.service<engine::Ads>().network());
    std::vector<std::string> events;

    NetworkWorld() { network.config().rewards["unit"] = {"Reward_candy_1", 1}; }
    // Adding 0.5 rounds to whole frames: 1.4 s gives 84 even if the product lands just below it,
    // where plain truncation would give 83.
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) runtime.tick(1.0 / 60);
    }
    // Subscribes before the caller can load, so no event is missed. The handlers write through
    // this world, which must outlive their use.
    std::shared_ptr<RewardedAd> video(const std::string& unit = "unit") {
        auto ad = network.createRewardedAd(unit);
        ad->onAdLoaded.subscribe([this] { events.push_back("loaded"); });
        ad->onAdFailedToLoad.subscribe([this](const std::string&) { events.push_back("failed to load"); });
        ad->onAdOpening.subscribe([this] { events.push_back("opening"); });
        ad->onAdFailedToShow.subscribe([this](const std::string&) { events.push_back("failed to show"); });
        ad->onUserEarnedReward.subscribe([this](const AdReward& reward) {
            events.push_back("earned " + reward.type + " " + std::to_string(int(reward.amount)));
        });
        ad->onAdClosed.subscribe([this] { events.push_back("closed"); });
        return ad;
    }
};

using Events = std::vector<std::string>;

TEST(SimulatedAdNetworkTest, AVideoLoadsAfterItsDelayAndPaysItsUnitsRewardOnlyAtTheEnd) {
    NetworkWorld w;
    auto ad = w.video();
    ad->loadAd({});
    w.seconds(1.4);
    EXPECT_FALSE(ad->isLoaded());
    w.seconds(0.2);
    ASSERT_TRUE(ad->isLoaded());
    ad->show();
    EXPECT_EQ(w.events, Events{"loaded"});  // nothing is reported from inside the call
    w.seconds(14.5);
    EXPECT_EQ(w.events, (Events{"loaded", "opening"}));
    EXPECT_TRUE(w.network.isShowingVideo());
    w.seconds(0.6);
    EXPECT_EQ(w.events, (Events{"loaded", "opening", "earned Reward_candy_1 1"}));
    w.seconds(1.6);  // the end card, then it closes by itself
    EXPECT_EQ(w.events, (Events{"loaded", "opening", "earned Reward_candy_1 1", "closed"}));
    EXPECT_FALSE(ad->isLoaded());  // a watched video is used up
}

TEST(SimulatedAdNetworkTest, FailuresAreReportedAsEventsAndNothingShows) {
    NetworkWorld w;
    w.network.config().failRate = 1;
    auto ad = w.video();
    ad->loadAd({});
    // Shown before the load has had time to finish, so the refusal to show comes first in the list
    // and the failed load second.
    ad->show();
    w.seconds(2);
    EXPECT_EQ(w.events, (Events{"failed to show", "failed to load"}));
    EXPECT_FALSE(w.network.isShowingVideo());
}

TEST(SimulatedAdNetworkTest, ClosingBeforeTheEndForfeitsTheRewardAndOneVideoShowsAtATime) {
    NetworkWorld w;
    auto first = w.video(), second = w.video();
    first->loadAd({});
    second->loadAd({});
    w.seconds(2);
    first->show();
    w.seconds(1);
    second->show();
    w.seconds(1);
    // Two seconds in, well before the reward is due. The 20 s that follow would bring out a reward
    // that was only late.
    w.network.closeVideo();
    w.seconds(20);
    EXPECT_EQ(w.events, (Events{"loaded", "loaded", "opening", "failed to show", "closed"}));
    EXPECT_TRUE(second->isLoaded());  // still there for a later show
}

TEST(SimulatedAdNetworkTest, AShownBannerKeepsItsStripOfTheScreenUntilHidden) {
    NetworkWorld w;
    auto banner = w.network.createBanner("banner");
    banner->loadAd({});
    banner->show();
    w.seconds(0.1);
    EXPECT_FLOAT_EQ(w.runtime.bottomInset(), 100);  // a 720×1280 screen
    banner->hide();
    w.seconds(0.1);
    EXPECT_EQ(w.runtime.bottomInset(), 0);
}

// A kept strip is there at once, with no banner yet and under a video, and goes when it is let go.
TEST(SimulatedAdNetworkTest, AKeptBannerStripStaysFreeWithoutABannerAndUnderAVideo) {
    NetworkWorld w;
    w.network.keepBannerStrip(true);
    EXPECT_FLOAT_EQ(w.runtime.bottomInset(), 100);
    EXPECT_FALSE(w.network.isShowingBanner());
    auto video = w.network.createRewardedAd("unit");
    video->loadAd({});
    w.seconds(2);
    video->show();
    w.seconds(0.5);
    ASSERT_TRUE(w.network.isShowingVideo());
    EXPECT_FLOAT_EQ(w.runtime.bottomInset(), 100);
    // Released while the video is still up: the inset drops to 0 without a frame in between, so
    // the video itself holds no strip.
    w.network.keepBannerStrip(false);
    EXPECT_EQ(w.runtime.bottomInset(), 0);
}

}  // namespace
