#include <gtest/gtest.h>

#include <cmath>

#include <chrono>
#include <string>

#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiElement.h"
#include "game/events/AdmobManagerSword.h"
#include "game/events/BottomBannerScript.h"
#include "game/events/RewardScript.h"
#include "game/shell/PopupBehaviours.h"
#include "game/shell/TutorialScript.h"
#include "tests/game/GameTestScene.h"

namespace {

using game::AdmobManagerSword;
using gametest::GameTestScene;

constexpr const char* kBuffUnit = "unit/buff";
constexpr const char* kBuffSuccess = "Popup Video Reward Buff 10 Min";

// The cast to a reference throws std::bad_cast if the runtime runs on another network, so a wrong
// setup fails at once.
engine::SimulatedAdNetwork& network(engine::Runtime& runtime) {
    return dynamic_cast<engine::SimulatedAdNetwork&>(runtime.service<engine::Ads>().network());
}

engine::Button& button(engine::Scene& s, const std::string& name, engine::GameObject* parent) {
    engine::GameObject& o = s.createObject(name, parent);
    o.addComponent<engine::RectTransform>(engine::Vec2{100, 100});
    auto& made = o.addComponent<engine::Button>();
    made.setInteractable(false);  // as the scene builds the reward buttons
    return made;
}

// A success popup as the scene builds it: hidden, counted while open.
engine::UiElement& popup(engine::Scene& s, const std::string& name) {
    engine::GameObject& o = s.createObject(name);
    auto& element = o.addComponent<engine::UiElement>(name);
    o.addComponent<game::OpenPopupReporter>();
    o.setActive(false);
    return element;
}

// The game scene with the ad manager on the simulated network, the buff, the banner, the HUD's
// buff label and reward buttons, and the buff's success popup. before: store edits before it starts.
// Made before the scene, which fills them while it is built.
struct AdsSceneParts {
    AdmobManagerSword* ads = nullptr;
    game::RewardScript* reward = nullptr;
    engine::UiElement* buffSuccess = nullptr;
};

// Bases are built from left to right. With the two swapped, the null initialisers of AdsSceneParts
// would run after the scene callback and wipe the pointers it had stored.
struct AdsScene : AdsSceneParts, GameTestScene {
    explicit AdsScene(std::function<void(engine::Runtime&)> before = {})
        : GameTestScene([this, before](engine::Scene& s, GameTestScene& g) {
              // Comes before the ad manager exists, so a stored purchase, a pending reward or a
              // failing network is in place when the components start.
              if (before) before(s.runtime());
              // The reward name must equal the one in rewardNames below, which maps it to BUFF.
              // The amount, 10, is what the manager later holds in reward_buff.
              network(s.runtime()).config().rewards[kBuffUnit] = {"Reward_doubleAbility_10min", 10};
              engine::GameObject& host = s.createObject("Ads");
              ads = &host.addComponent<AdmobManagerSword>();
              ads->appId = "app";
              ads->adUnitIdBanner = "unit/banner";
              ads->adUnitIdDoubleAblility10MinAndroid = kBuffUnit;
              ads->adUnitId5Gem = "unit/gem";
              ads->adUnitId3000MedalAndroid = "unit/box";
              ads->adUnitIdCandyAndroid = "unit/candy";
              ads->rewardNames = {{"Reward_doubleAbility_10min", AdmobManagerSword::SEE_AD_TYPE::BUFF}};
              reward = &host.addComponent<game::RewardScript>();
              reward->dm = g.data;
              host.addComponent<game::BottomBannerScript>();
              engine::GameObject* canvas = s.find("Canvas");
              g.ui->btnRewardBuff = &button(s, "btnRewardBuff", canvas);
              g.ui->btnReward500medal = &button(s, "btnReward500medal", canvas);
              g.ui->btnRewardCandy = &button(s, "btnRewardCandy", canvas);
              engine::GameObject& label = s.createObject("txtRemainAdsTime", canvas);
              label.addComponent<engine::RectTransform>(engine::Vec2{100, 40});
              g.ui->txtRemainAdsTime = &label.addComponent<engine::Text>();
              buffSuccess = &popup(s, kBuffSuccess);
          }) {}

    // Gives a marker in place of the text while the label's object is inactive, so one comparison
    // covers both the wording and the visibility.
    std::string buffLabel() const {
        const engine::GameObject& label = ui->txtRemainAdsTime->gameObject();
        return label.activeSelf() ? ui->txtRemainAdsTime->text() : "(hidden)";
    }
    // Offers the buff video, watches it as far as the network lets it run, and waits for the poll.
    void watchBuffVideo() {
        seconds(5);  // loaded
        func->RewardAdsAskPopupOnOff(1);
        runtime.setTimeScale(1);  // the question closes as the video starts
        func->RequestRewardAdBuff();
        seconds(20);
    }
};

TEST(RewardedAdsTest, TheRewardButtonsFollowTheirVideosReadiness) {
    AdsScene t;
    EXPECT_FALSE(t.ui->btnRewardBuff->interactable());
    t.seconds(4.9);  // the buff's first check at 2 s, its load takes 1.5 s, the HUD looks every second
    EXPECT_TRUE(t.ads->isLoadedBuff());
    EXPECT_TRUE(t.ui->btnRewardBuff->interactable());
    EXPECT_FALSE(t.ui->btnRewardCandy->interactable());  // its first check comes at 8 s
    t.seconds(3);
    EXPECT_TRUE(t.ui->btnReward500medal->interactable());

    t.func->RequestRewardAdBuff();
    t.frames(2);  // the video opens: its slot is no longer ready
    EXPECT_FALSE(t.ads->isLoadedBuff());
    t.seconds(1.1);
    EXPECT_FALSE(t.ads->isLoadedBuff());
    EXPECT_TRUE(network(t.runtime).isShowingVideo());
    // The game, the HUD with it, waits under the video; once it closes, the HUD sees the slot reloading.
    network(t.runtime).closeVideo();
    t.seconds(1.1);
    EXPECT_FALSE(t.ui->btnRewardBuff->interactable());
}

TEST(RewardedAdsTest, NoButtonTurnsOnWhileNoVideoLoads) {
    // A fail rate of 1 makes each load fail, so 30 s of repeated checks must leave the slots
    // empty.
    AdsScene t([](engine::Runtime& runtime) { network(runtime).config().failRate = 1; });
    t.seconds(30);
    EXPECT_FALSE(t.ads->isLoadedBuff());
    EXPECT_FALSE(t.ui->btnRewardBuff->interactable());
    EXPECT_FALSE(t.ui->btnRewardCandy->interactable());
}

TEST(RewardedAdsTest, AVideoWatchedToItsEndLeadsToTheRewardOnce) {
    AdsScene t;
    t.watchBuffVideo();
    EXPECT_TRUE(t.buffSuccess->gameObject().activeSelf());
    EXPECT_EQ(t.ads->seeAdsType, AdmobManagerSword::SEE_AD_TYPE::BUFF);
    EXPECT_EQ(t.ads->reward_buff, 10);
    // The pending kind, 1, is the same number that the confirmation below takes. Confirming starts
    // the buff and sets the kind back to 0, so the reward cannot be claimed again from it.
    EXPECT_EQ(t.data->pendingAdReward(), 1);  // until it is confirmed

    t.func->ClickConfirmRewardAdsSee(1);
    EXPECT_TRUE(t.data->isRemainAdsBuffTime);
    EXPECT_EQ(t.data->pendingAdReward(), 0);
}

TEST(RewardedAdsTest, AVideoClosedEarlyShowsNoSuccessPopupAndPaysNothing) {
    AdsScene t([](engine::Runtime& runtime) { network(runtime).config().closesEarly = true; });
    t.watchBuffVideo();
    EXPECT_FALSE(t.buffSuccess->gameObject().activeSelf());
    EXPECT_FALSE(t.func->canIHandleUi);
    EXPECT_EQ(t.data->pendingAdReward(), 0);
    EXPECT_FALSE(t.data->isRemainAdsBuffTime);
    // The slot was used up by the closed video; these seconds give the manager time to check and
    // load a new one.
    t.seconds(5);
    EXPECT_TRUE(t.ads->isLoadedBuff());  // reloaded for the next offer
}

TEST(RewardedAdsTest, TheCloseControlBeforeTheEndForfeitsTheReward) {
    AdsScene t;
    t.seconds(5);
    t.func->RequestRewardAdBuff();
    // The video has to be still running here, since closing it after its end would earn the
    // reward.
    t.seconds(3);
    auto& sim = network(t.runtime);
    ASSERT_TRUE(sim.isShowingVideo());
    // A tap on the close control in the top right corner; the video takes the touch.
    t.tap({656, 1212});
    EXPECT_FALSE(sim.isShowingVideo());
    // Waits past the point where a popup would have come, so its absence means that the reward was
    // forfeited and not just late.
    t.seconds(3);
    EXPECT_FALSE(t.buffSuccess->gameObject().activeSelf());
    EXPECT_EQ(t.data->pendingAdReward(), 0);
}

TEST(RewardedAdsTest, AnOlderVideoStillPlayingAfterTheSceneWentCallsNothingOfIt) {
    AdsScene t;
    t.seconds(5);
    t.ads->RequestRewardAdShow(AdmobManagerSword::REWARD_TYPE::DOUBLE_BUFF);
    t.frames(2);
    ASSERT_TRUE(network(t.runtime).isShowingVideo());
    // A second Watch under the running video puts a fresh video into the slot.
    t.ads->RequestRewardAdShow(AdmobManagerSword::REWARD_TYPE::DOUBLE_BUFF);
    t.runtime.addScene("Next", [](engine::Scene&) {});
    t.runtime.loadScene("Next");
    t.seconds(20);  // the first video pays and closes with the manager gone
    EXPECT_FALSE(network(t.runtime).isShowingVideo());
    EXPECT_EQ(t.runtime.store().getInt("__pendingAdReward", 0), 0);
}

TEST(RewardedAdsTest, ARewardEarnedBeforeTheGameStoppedIsOfferedAtTheNextStart) {
    // Stands for a session that ended between earning and confirming: the kind is in the store
    // before the components start, and the popup is up with no video watched.
    AdsScene t([](engine::Runtime& runtime) { runtime.store().setInt("__pendingAdReward", 1); });
    EXPECT_TRUE(t.buffSuccess->gameObject().activeSelf());
    t.func->ClickConfirmRewardAdsSee(1);
    EXPECT_TRUE(t.data->isRemainAdsBuffTime);
    // The default of -1 tells a missing key from a stored 0, so this proves that the cleared state
    // was written.
    EXPECT_EQ(t.runtime.store().getInt("__pendingAdReward", -1), 0);
}

TEST(BuffTest, TheLabelCountsDownOnTheForgeAndHidesWhenTheBuffEnds) {
    AdsScene t;
    t.reward->StartCoDoubleAblilityStart(10);
    EXPECT_EQ(t.buffLabel(), "10m00s");
    t.seconds(1);
    EXPECT_EQ(t.buffLabel(), "9m59s");
    t.seconds(1);
    EXPECT_EQ(t.buffLabel(), "9m58s");
    // The label stops changing but the buff's time runs on: the 3 s spent here count towards the
    // 600.
    t.func->currentPage = game::Func::PAGE::RAID;  // other pages leave it as it was
    t.seconds(3);
    EXPECT_EQ(t.buffLabel(), "9m58s");
    t.func->currentPage = game::Func::PAGE::REINFORCE;
    // 5 s have gone by, so this leads to 599.5 s. The label last changed at 599 s and still shows
    // one second; the next step goes past 600 s and ends the buff.
    t.seconds(600 - 5 - 0.5);
    EXPECT_EQ(t.buffLabel(), "0m01s");
    EXPECT_TRUE(t.data->isRemainAdsBuffTime);
    t.seconds(1);
    EXPECT_EQ(t.buffLabel(), "(hidden)");
    EXPECT_FALSE(t.data->isRemainAdsBuffTime);
}

struct HiddenLabelCase {
    const char* name;
    std::function<void(AdsScene&)> hide;  // what covers the forge, and what uncovers it
    std::function<void(AdsScene&)> show;
};

class BuffLabelTest : public ::testing::TestWithParam<HiddenLabelCase> {};

// The label changes only on the forge with no popup open, so it catches up as soon as the forge shows
// again: a buff that ended meanwhile leaves no time behind.
TEST_P(BuffLabelTest, ABuffThatEndsWhileTheForgeIsCoveredLeavesNoStaleTime) {
    AdsScene t;
    t.reward->StartCoDoubleAblilityStart(0.05);  // three seconds
    EXPECT_EQ(t.buffLabel(), "0m03s");
    GetParam().hide(t);
    t.seconds(4);
    ASSERT_FALSE(t.data->isRemainAdsBuffTime);
    GetParam().show(t);
    EXPECT_EQ(t.buffLabel(), "(hidden)");
}

INSTANTIATE_TEST_SUITE_P(
    Buff, BuffLabelTest,
    ::testing::Values(
        HiddenLabelCase{"RaidPage",
                        [](AdsScene& s) {
                            s.func->CamMove(game::Func::CAMMODE::CAMBOSS);
                            s.seconds(0.6);
                        },
                        [](AdsScene& s) {
                            s.func->CamMove(game::Func::CAMMODE::CAMSWORD);
                            s.seconds(0.6);
                        }},
        HiddenLabelCase{"Popup", [](AdsScene& s) { s.buffSuccess->show(true); },
                        [](AdsScene& s) {
                            s.buffSuccess->hide(true);
                            s.frames(1);
                        }},
        HiddenLabelCase{"Tutorial", [](AdsScene& s) { s.func->currentPage = game::Func::PAGE::TUTORIAL; },
                        [](AdsScene& s) {
                            s.runtime.scene().createObject("Tutorial").addComponent<game::TutorialScript>().AtClosedPopup();
                        }}),
    [](const auto& named) { return std::string(named.param.name); });

// The buff starts from its success popup, which covers the label until it has closed.
TEST(BuffTest, TheLabelShowsTheWholeTenMinutesOnceTheRewardPopupHasClosed) {
    AdsScene t;
    t.buffSuccess->show(true);
    t.func->ClickConfirmRewardAdsSee(1);
    EXPECT_EQ(t.buffLabel(), "(hidden)");
    t.seconds(0.2);
    t.buffSuccess->hide(true);
    t.frames(1);
    EXPECT_EQ(t.buffLabel(), "10m00s");
}

TEST(BuffTest, ASecondGrantWhileActiveAddsItsMinutes) {
    AdsScene t;
    t.reward->StartCoDoubleAblilityStart(10);
    t.seconds(60);
    t.reward->StartCoDoubleAblilityStart(10);
    // One of the first ten minutes is used up, so 9 + 10 = 19 remain.
    EXPECT_EQ(t.data->remainDateTime, std::chrono::minutes(19));
    t.seconds(1);
    EXPECT_EQ(t.buffLabel(), "18m59s");
    // Adds an hour to the 18m59s left, giving 1h18m59s, and the second that follows takes it to
    // 58. The hours part appears once there is a full hour.
    t.reward->StartCoDoubleAblilityStart(60);
    t.seconds(1);
    EXPECT_EQ(t.buffLabel(), "1h18m58s");
}

// The buff's time is a date-time: a grant of any size runs at most to the end of its range, and
// nothing at all for none, a negative one or not a number.
TEST(BuffTest, AGrantOfAnySizeStaysWithinTheDateTimeRange) {
    constexpr std::chrono::seconds kLongest{315'537'897'599};
    for (const double minutes : {1e30, 5.3e9, 1e300}) {
        AdsScene t;
        t.reward->StartCoDoubleAblilityStart(minutes);
        EXPECT_EQ(t.data->remainDateTime, kLongest) << minutes;
        t.reward->StartCoDoubleAblilityStart(minutes);
        EXPECT_EQ(t.data->remainDateTime, kLongest) << minutes;
        t.seconds(2);
        EXPECT_TRUE(t.data->isRemainAdsBuffTime) << minutes;
        EXPECT_EQ(t.data->remainDateTime, kLongest - std::chrono::seconds(2)) << minutes;
    }
    for (const double minutes : {0.0, -1e30, std::nan("")}) {
        AdsScene t;
        t.reward->StartCoDoubleAblilityStart(minutes);
        t.seconds(1.5);
        EXPECT_FALSE(t.data->isRemainAdsBuffTime) << minutes;
        EXPECT_EQ(t.data->remainDateTime, std::chrono::seconds(0)) << minutes;
    }
}

TEST(BuffTest, TheBuffDoublesHammeringAndRaidDamage) {
    AdsScene t;
    const uint64_t hammering = t.func->CalcHammering(1, false);
    t.reward->StartCoDoubleAblilityStart(10);
    EXPECT_EQ(t.func->CalcHammering(1, false), 2 * hammering);
    // The doubling shows in the displayed attack while attackDamage() stays the plain value, so
    // code that needs the buffed number must not take the plain one.
    EXPECT_EQ(t.data->attackDamage_uiDisplay(), 2 * t.data->attackDamage());  // the raid's shown attack
    t.reward->StopCoDoubleAblilityStart();
    EXPECT_EQ(t.func->CalcHammering(1, false), hammering);
}

// The banner's strip is kept from the first frame, before the banner comes and under a video, so
// the game area never moves; hiding the banner (the no-ad purchases) gives it back for good.
TEST(BannerTest, TheBannersStripIsKeptFromTheFirstFrameUntilTheBannerIsHidden) {
    AdsScene t;
    const float strip = t.runtime.bottomInset();
    EXPECT_GT(strip, 0);
    EXPECT_EQ(t.ads->bannerView, nullptr);  // requested 2 s after the start
    t.seconds(2.5);
    ASSERT_NE(t.ads->bannerView, nullptr);
    EXPECT_TRUE(t.ads->bannerView->isShowing());
    EXPECT_EQ(t.runtime.bottomInset(), strip);

    t.seconds(3);
    t.func->RequestRewardAdBuff();
    t.frames(2);
    ASSERT_TRUE(network(t.runtime).isShowingVideo());
    EXPECT_EQ(t.runtime.bottomInset(), strip);
    network(t.runtime).closeVideo();
    t.frames(2);
    EXPECT_EQ(t.runtime.bottomInset(), strip);

    t.ads->HideBanner();
    EXPECT_EQ(t.runtime.bottomInset(), 0);
    t.seconds(30);
    EXPECT_EQ(t.runtime.bottomInset(), 0);
}

TEST(BannerTest, WithTheNoAdOptionBoughtNoStripIsKeptAndNoBannerRequested) {
    AdsScene bought([](engine::Runtime& runtime) { runtime.store().setInt("__isBuyNoAd", 1); });
    EXPECT_EQ(bought.runtime.bottomInset(), 0);
    bought.seconds(5);
    EXPECT_EQ(bought.runtime.bottomInset(), 0);
    EXPECT_EQ(bought.ads->bannerView, nullptr);
}

}  // namespace
