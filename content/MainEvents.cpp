/*
 * Prepares the bat and box events of the forge page, the pool of bat coins and the surprise-box
 * offer. Bats and boxes are not created here: bat() and box() return prefabs, functions that fill
 * in an empty root, and BoxAndBatEventScript receives them together with the places where they may
 * appear. The forge page in func and the objects "Ads" and "Managers" with their components must
 * exist before buildBatAndBoxEvents runs.
 */
#include <memory>
#include <string>

#include "content/MainSceneParts.h"
#include "content/MainSceneValues.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiElement.h"
#include "game/Func.h"
#include "game/events/AdmobManagerSword.h"
#include "game/events/BatEventScript.h"
#include "game/events/BoxAndBatEventScript.h"
#include "game/events/BoxEventScript.h"
#include "game/events/Coin_bat.h"
#include "game/shell/UiManagerScript.h"

namespace content::mainscene {

namespace {

using engine::GameObject;
using engine::Vec2;
namespace motion = engine::motion;

// The picture of an event object, animated, over the transparent face that takes its taps.
void look(GameObject& root, const std::string& picture, Vec2 size, engine::AnimationClip clip) {
    auto data = std::make_shared<engine::SkeletonData>(picture, picture);
    // The name is copied before the clip is moved away; read afterwards, it could be empty and no
    // animation would start.
    const std::string name = clip.name;
    data->addClip(std::move(clip));
    // The picture is a child of its own, so its squashing, bobbing and shaking leave the touch
    // rectangle on the root unchanged.
    GameObject& o = root.scene().createObject("Look", &root);
    o.addComponent<engine::RectTransform>(size);
    o.addComponent<engine::SkeletonAnimation>(std::move(data), size).startingAnimation = name;
}

// A tappable event object: a rectangle that takes taps, its button silent (the event plays its own sounds).
engine::Button& tappable(GameObject& root, Vec2 size) {
    root.addComponent<engine::RectTransform>(size);
    root.addComponent<engine::Image>("", engine::Color::rgb(0x000000, 0));
    auto& button = root.addComponent<engine::Button>();
    button.clickSound.clear();
    return button;
}

engine::Prefab bat(const batbox::Bat& kind) {
    // The description is captured by value because the prefab runs later, when the reference
    // passed in may no longer be valid. Each kind of bat thus carries its own hit points, medals
    // and picture.
    return [kind](GameObject& root) {
        root.setTag("bat");
        engine::Button& button = tappable(root, batbox::kBatSize);
        auto& script = root.addComponent<game::BatEventScript>();
        script.batHp = kind.hp;
        script.batGetMedal = kind.medals;
        button.onClick.bind({"BatEventScript.ClickBat", {}, &script});
        look(root, std::string(kind.picture), batbox::kBatSize,
             {.name = "flap", .duration = batbox::kFlapSeconds, .loop = true,
              .motion = {motion::squash(0.14f), motion::bob(0.05f)}});
    };
}

// Follows the same pattern as bat(), but needs no data of its own, so the lambda captures nothing.
engine::Prefab box() {
    return [](GameObject& root) {
        engine::Button& button = tappable(root, batbox::kBoxSize);
        auto& script = root.addComponent<game::BoxEventScript>();
        button.onClick.bind({"BoxEventScript.ClickBox", {}, &script});
        look(root, "events/box", batbox::kBoxSize,
             {.name = "wait", .duration = batbox::kBoxBobSeconds, .loop = true,
              .motion = {motion::bob(0.05f), motion::shake(6, 2)}});
    };
}

engine::Prefab batCoin() {
    return [](GameObject& root) {
        // The coin is a world sprite and not a canvas image, so its place in front or behind comes
        // from the sorting order.
        root.addComponent<engine::SpriteRenderer>("ui/icon_gold", batbox::kCoinSize).setSortingOrder(sorting::kCoin);
        root.addComponent<game::Coin_bat>();
    };
}

// The surprise-box offer the box leads to; its video button is the box slot's, on while its video is ready.
void buildSurpriseBoxOffer(Builder& b, GameObject& canvas) {
    GameObject& root = popup(b, canvas, "Popup Reward Ads Ask Watch Video Suprise Box");
    GameObject& body = popupPanel(b, root, "Surprise Box", popups::kQuestionPosition, popups::kQuestionSize,
                                  batbox::kOfferTitle, true);
    b.image("Surprise Box Picture", &body, popups::kQuestionPicturePosition, popups::kQuestionPictureSize, "ads/box")
        .raycastTarget = false;
    b.text("Surprise Box Text", &body,
           {.position = popups::kQuestionTextPosition, .size = popups::kQuestionTextSize,
            .text = std::string(batbox::kOfferText), .fontSize = popups::kTextFont});
    // Only the height is taken from kConfirmPosition; x is 0 because this popup has a single
    // button, which belongs in the middle.
    auto& watch = b.button("btnRewardBox", &body,
                           {.position = {0, popups::kConfirmPosition.y}, .size = popups::kConfirmSize,
                            .label = std::string(batbox::kOfferConfirm), .fontSize = fonts::kButton});
    watch.setInteractable(false);
    watch.onClick.bind({"Func.RequestRewardAdMedalSupriseBox", {}});
    closesWithSelfHide(watch, true);
    // Both components get the same button, so a change of its state by one is seen by the other.
    // Neither lookup is checked, so both objects must already be in the scene.
    b.scene().find("Ads")->getComponent<game::AdmobManagerSword>()->btnRewardBox = &watch;
    b.scene().find("Managers")->getComponent<game::UiManagerScript>()->btnRewardBox = &watch;
}

}  // namespace

void buildBatAndBoxEvents(Builder& b, GameObject& canvas, game::Func& func) {
    // On the forge page, under the HUD and every panel and popup; they hide with the page.
    GameObject& forgePage = func.pages.at(static_cast<size_t>(game::Func::PAGE::REINFORCE))->gameObject();
    auto& events = b.object("Box And Bat Events").addComponent<game::BoxAndBatEventScript>();
    // The centre and the box places are rectangles of no size that serve only as marks. As
    // children of the forge page they keep their place relative to it.
    events.eventPositionCenter = &b.rect("eventPositionCenter", &forgePage, batbox::kCentre, {0, 0});
    // The prefabs keep the order of kBats, so an index into batEventObjs is also an index into
    // that table.
    for (const batbox::Bat& kind : batbox::kBats) events.batEventObjs.push_back(bat(kind));
    // Index 0 is named "Box Place 1", so the names run one ahead of the positions in
    // eventPositions.
    for (size_t i = 0; i < batbox::kBoxPlaces.size(); ++i)
        events.eventPositions.push_back(
            &b.rect("Box Place " + std::to_string(i + 1), &forgePage, batbox::kBoxPlaces[i], {0, 0}));
    events.boxEventObj = box();
    // Every bat coin pays when it lands, so none may be taken back in flight: the pool grows.
    func.poolCoinBat = &pool(b, "poolCoinBat", batCoin(), batbox::kCoins, true);
    buildSurpriseBoxOffer(b, canvas);
}

}  // namespace content::mainscene
