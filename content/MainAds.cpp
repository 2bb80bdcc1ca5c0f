/*
 * Puts rewarded videos and the banner into the main scene. One "Ads" object carries the ad
 * manager, the reward script and the banner script; around it are built round buttons on the forge
 * page, popups that ask whether to watch, and popups that hand over what was earned. These stages
 * are not linked to each other directly: buttons name their operations in text, and the manager
 * and the HUD hold pointers to the buttons they switch. Unit ids, reward names and amounts come
 * from the ads values, so the simulated network and the manager agree on them.
 */
#include <string>

#include "content/MainSceneParts.h"
#include "content/MainSceneValues.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/ui/UiElement.h"
#include "game/Func.h"
#include "game/data/DataManager.h"
#include "game/events/AdmobManagerSword.h"
#include "game/events/BottomBannerScript.h"
#include "game/events/RewardScript.h"
#include "game/shell/UiManagerScript.h"

namespace content::mainscene {

namespace {

using engine::GameObject;
using engine::Vec2;
using Ads = game::AdmobManagerSword;

// Copies the unit ids into the manager and tells it how to read a reward. This must be done before
// the manager asks for a video.
void configure(Ads& manager) {
    manager.appId = ads::kAppId;
    manager.adUnitIdBanner = ads::kBannerUnit;
    manager.adUnitIdDoubleAblility10MinAndroid = ads::kBuffUnit;
    manager.adUnitId5Gem = ads::kGemUnit;
    manager.adUnitId3000MedalAndroid = ads::kBoxUnit;
    manager.adUnitIdCandyAndroid = ads::kCandyUnit;
    manager.sampleBannerUnitId = ads::kSampleBannerUnit;
    manager.sampleRewardedUnitId = ads::kSampleRewardedUnit;
    manager.testDeviceIds.assign(ads::kTestDevices.begin(), ads::kTestDevices.end());
    using Type = Ads::SEE_AD_TYPE;
    // Maps the name a network reports to the kind of reward. Each kind has two entries, one of
    // them for iOS: kGemReward and kGemRewardIos both lead to MEDAL_500. A name used in a
    // network's setup but absent here has no kind.
    manager.rewardNames = {
        {std::string(ads::kBuffReward), Type::BUFF},      {std::string(ads::kBuffRewardIos), Type::BUFF},
        {std::string(ads::kGemReward), Type::MEDAL_500},  {std::string(ads::kGemRewardIos), Type::MEDAL_500},
        {std::string(ads::kBoxReward), Type::MEDAL_3000}, {std::string(ads::kBoxRewardIos), Type::MEDAL_3000},
        {std::string(ads::kCandyReward), Type::CANDY},    {std::string(ads::kCandyRewardIos), Type::CANDY},
    };
}

// Our simulated network pays what its console would have been set to for each of the game's units.
void configureSimulatedUnits(engine::Runtime& runtime) {
    // The cast gives null when another network is in use; its rewards are then left alone, as they
    // are not set from here.
    auto* network = dynamic_cast<engine::SimulatedAdNetwork*>(&runtime.service<engine::Ads>().network());
    if (!network) return;
    auto& rewards = network->config().rewards;
    rewards[std::string(ads::kBuffUnit)] = {std::string(ads::kBuffReward), ads::kBuffRewardAmount};
    rewards[std::string(ads::kGemUnit)] = {std::string(ads::kGemReward), ads::kGemRewardAmount};
    rewards[std::string(ads::kBoxUnit)] = {std::string(ads::kBoxReward), ads::kBoxRewardAmount};
    rewards[std::string(ads::kCandyUnit)] = {std::string(ads::kCandyReward), ads::kCandyRewardAmount};
    // A unit pays one fixed reward, so the shared sample unit has to pick one: it pays the buff,
    // which the manager reads as Type::BUFF.
    rewards[std::string(ads::kSampleRewardedUnit)] = {std::string(ads::kBuffReward), ads::kBuffRewardAmount};
}

// A round button of the forge page that opens a video's question; off until its video is ready.
engine::Button& rewardButton(Builder& b, GameObject& page, const std::string& name, float y, const std::string& icon,
                             std::string_view caption, int askType) {
    auto& button =
        b.button(name, &page, {.position = {ads::kButtonX, y}, .size = ads::kButtonSize, .colour = ads::kButton});
    // Has to stay the first child of the button: buildRewardButtons fetches the buff icon as
    // child(0). Neither icon nor caption is a raycast target, so taps on them reach the button.
    b.image(name + " Icon", &button.gameObject(), {0, 6}, ads::kIconSize, icon).raycastTarget = false;
    auto& label = b.text(name + " Caption", &button.gameObject(),
                         {.position = ads::kCaptionPosition,
                          .size = ads::kCaptionSize,
                          .text = std::string(caption),
                          .fontSize = fonts::kSmall,
                          .colour = style::kText});
    label.bold = true;
    label.raycastTarget = false;
    // askType is passed on as the operation's argument and tells the one shared method which
    // question to open; the callers use 1, 2 and 5.
    button.onClick.bind({"Func.RewardAdsAskPopupOnOff", {askType}});
    button.setInteractable(false);
    return button;
}

// The forge page must already be in func.pages, since at() does not accept an index past the end.
void buildRewardButtons(Builder& b, game::Func& func, game::UiManagerScript& hud, Ads& manager) {
    GameObject& forge = func.pages.at(static_cast<size_t>(game::Func::PAGE::REINFORCE))->gameObject();
    auto& buff = rewardButton(b, forge, "btnRewardBuff", ads::kBuffY, "ads/buff_off", ads::kBuffCaption, 1);
    // The HUD and the manager share this one button, as they do the candy button below, so both
    // may change its state.
    hud.btnRewardBuff = manager.btnRewardBuff = &buff;
    hud.btnBuffBackImage = buff.gameObject().child(0)->getComponent<engine::Image>();  // its icon
    hud.buffOn = "ads/buff_on";
    hud.buffOff = "ads/buff_off";
    // The fire over the buff button and the time left beside it, while the buff lasts.
    auto& fire = b.image("fireAnim", &buff.gameObject(), ads::kFirePosition, ads::kFireSize, "ads/buff_fire");
    fire.raycastTarget = false;
    hud.fireAnim = &fire.gameObject();
    hud.fireAnim->setActive(false);
    // The pill and its label are one object: the HUD shows and hides them together.
    auto& pill = b.panel("txtRemainAdsTime", &forge, {ads::kButtonX + ads::kRemainPosition.x, ads::kBuffY},
                         ads::kRemainSize, ads::kRemainBack, ads::kRemainSize.y / 2);
    pill.raycastTarget = false;
    auto& time = pill.gameObject().addComponent<engine::Text>("", fonts::kBody, ads::kRemainText);
    time.vertical = engine::VAlign::Middle;
    time.bold = true;
    time.raycastTarget = false;
    hud.txtRemainAdsTime = &time;
    pill.gameObject().setActive(false);

    // Only the HUD gets this button. The manager's own gem button is the watch button inside the
    // gem question, set in buildOffers.
    hud.btnReward500medal =
        &rewardButton(b, forge, "btnReward500medal", ads::kGemY, "shop/gem_small", ads::kGemCaption, 2);
    auto& candy = rewardButton(b, forge, "btnRewardCandy", ads::kCandyY, "ads/candy", ads::kCandyCaption, 5);
    hud.btnRewardCandy = manager.btnRewardCandy = &candy;
}

// The common frame of questions and rewards: a popup root, a titled panel, a picture and a text.
// It returns the panel, so that the caller's buttons become its children and are shown and hidden
// with it.
GameObject& popupBody(Builder& b, GameObject& canvas, std::string_view popupName, std::string_view title,
                      std::string_view picture, const std::string& text) {
    GameObject& root = popup(b, canvas, std::string(popupName));
    const std::string name(popupName);
    GameObject& body = popupPanel(b, root, name, popups::kQuestionPosition, popups::kQuestionSize, title, false);
    b.image(name + " Picture", &body, popups::kQuestionPicturePosition, popups::kQuestionPictureSize,
            std::string(picture))
        .raycastTarget = false;
    b.text(name + " Text", &body,
           {.position = popups::kQuestionTextPosition,
            .size = popups::kQuestionTextSize,
            .text = text,
            .fontSize = popups::kTextFont});
    return body;
}

// One question popup for each row of ads::kOffers; a new row needs no new code unless the manager
// must hold its button.
void buildOffers(Builder& b, GameObject& canvas, Ads& manager) {
    for (const ads::Offer& offer : ads::kOffers) {
        GameObject& body =
            popupBody(b, canvas, offer.popup, offer.title, offer.picture, stating(offer.text, offer.amount));
        auto& watch = b.button(std::string(offer.button), &body,
                               {.position = popups::kConfirmPosition,
                                .size = popups::kConfirmSize,
                                .label = std::string(ads::kWatch),
                                .fontSize = fonts::kButton});
        // Watching both runs the row's operation and closes the question, so the popup does not
        // stay open behind the video.
        watch.onClick.bind({std::string(offer.operation), {}});
        closesWithSelfHide(watch, true);
        // The gem row is recognised by its button name. If that name changes in the table, the
        // manager's pointer is no longer set here. This watch button also starts disabled, while
        // those of the other rows can be pressed at once.
        if (offer.button == "btnRewardGem") {
            manager.btnRewardGem = &watch;
            watch.setInteractable(false);
        }
        auto& cancel = b.button(std::string(offer.popup) + " Cancel", &body,
                                {.position = popups::kCancelPosition,
                                 .size = popups::kConfirmSize,
                                 .label = std::string(popups::kCancel),
                                 .fontSize = fonts::kButton,
                                 .colour = style::kButtonDark});
        // Cancel closes without any operation, which makes it the right button for going back:
        // leaving the question must not start a video.
        closesWithSelfHide(cancel, true);
        closesOnBack(cancel);
    }
}

void buildRewards(Builder& b, GameObject& canvas) {
    for (const ads::Reward& reward : ads::kRewards) {
        GameObject& body =
            popupBody(b, canvas, reward.popup, reward.title, reward.picture, stating(reward.text, reward.amount));
        auto& receive = b.button(std::string(reward.popup) + " Receive", &body,
                                 {.position = {0, popups::kConfirmPosition.y},
                                  .size = popups::kConfirmSize,
                                  .label = std::string(ads::kReceive),
                                  .fontSize = fonts::kButton});
        // A negative argument in the table means that the operation takes none. So -1 binds an
        // empty list, while 0 is a real argument and is passed on.
        if (reward.argument < 0)
            receive.onClick.bind({std::string(reward.operation), {}});
        else
            receive.onClick.bind({std::string(reward.operation), {reward.argument}});
        closesWithSelfHide(receive, true);
        closesOnBack(receive);  // the popup's only way out
    }
}

}  // namespace

// Needs the "Managers" object with its DataManager in the scene and the pages in func, as both are
// used without a check. The simulated rewards are set before the manager component exists, so it
// never sees that network without them. The manager is made before the buttons, whose builders
// store pointers in it.
void buildAds(Builder& b, GameObject& canvas, game::Func& func, game::UiManagerScript& hud) {
    configureSimulatedUnits(b.scene().runtime());
    GameObject& host = b.object("Ads");
    auto& manager = host.addComponent<Ads>();
    configure(manager);
    host.addComponent<game::RewardScript>().dm = b.scene().find("Managers")->getComponent<game::DataManager>();
    host.addComponent<game::BottomBannerScript>();
    buildRewardButtons(b, func, hud, manager);
    buildOffers(b, canvas, manager);
    buildRewards(b, canvas);
}

}  // namespace content::mainscene
