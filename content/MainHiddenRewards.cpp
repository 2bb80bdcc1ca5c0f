/*
 * Builds one popup for each entry of hiddenrewards::kRewards, all from the same layout constants,
 * so that only the element name, the picture and the medal amount differ. A single
 * HiddenRewardScript object is created before the loop, and every confirm button calls it by name
 * with its own entry's amount. Object names start with the entry's element, which keeps the popups
 * apart as long as the elements are distinct.
 */
#include <string>

#include "content/MainSceneParts.h"
#include "content/MainSceneValues.h"
#include "engine/ui/NumberFormat.h"
#include "game/events/HiddenRewardScript.h"

namespace content::mainscene {

void buildHiddenRewards(Builder& b, engine::GameObject& canvas) {
    b.object("HiddenRewardScript").addComponent<game::HiddenRewardScript>();
    for (const hiddenrewards::Reward& reward : hiddenrewards::kRewards) {
        const std::string name(reward.element);
        engine::GameObject& root = popup(b, canvas, name);
        engine::GameObject& body = popupPanel(b, root, name, hiddenrewards::kPopupPosition,
                                              hiddenrewards::kPopupSize, hiddenrewards::kTitle, false);
        b.image(name + " Picture", &body, hiddenrewards::kPicturePosition, hiddenrewards::kPictureSize,
                std::string(reward.picture))
            .raycastTarget = false;
        b.text(name + " Text", &body,
               {.position = hiddenrewards::kTextPosition,
                .size = hiddenrewards::kTextSize,
                .text = std::string(hiddenrewards::kText),
                .fontSize = popups::kTextFont});
        // A corner radius of half the height rounds the short ends fully into a pill. The icon and
        // the amount are its children, so they are placed relative to it and move with it.
        engine::GameObject& amount =
            rimmedPanel(b, name + " Amount", &body, hiddenrewards::kAmountPosition, hiddenrewards::kAmountSize,
                        colors::kCounterBack, colors::kCounterEdge, hiddenrewards::kAmountSize.y / 2)
                .gameObject();
        b.image(name + " Amount Icon", &amount, hiddenrewards::kAmountIconPosition, hiddenrewards::kAmountIconSize,
                "ui/icon_gold")
            .raycastTarget = false;
        b.text(name + " Amount Text", &amount,
               {.position = hiddenrewards::kAmountTextPosition,
                .size = hiddenrewards::kAmountTextSize,
                .text = engine::formatNumber(reward.medals, "#,###") + std::string(hiddenrewards::kAmountUnit),
                .fontSize = hiddenrewards::kAmountFont,
                .colour = style::kGold})
            .bold = true;
        // The confirm button pays the reward and closes the popup.
        auto& confirm = b.button(name + " Confirm", &body,
                                 {.position = hiddenrewards::kConfirmPosition,
                                  .size = popups::kConfirmSize,
                                  .label = std::string(hiddenrewards::kConfirm),
                                  .fontSize = fonts::kButton});
        // The amount is fixed here, while the scene is built, from the same reward.medals that the
        // label above formats. An entry of 12500 therefore reads 12,500 and passes 12500 to the
        // script, so the two cannot drift apart.
        confirm.onClick.bind({"HiddenRewardScript.ClickConfirmReward", {reward.medals}});
        closesWithSelfHide(confirm, true);
        closesOnBack(confirm);
    }
}

}  // namespace content::mainscene
