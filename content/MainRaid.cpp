/*
 * Builds the raid's bosses, the pools for its hit effects and damage numbers, the raid page's
 * roadmap button and the victory popup. The bosses hang hidden under one monster object, whose
 * sprite has no picture and serves only as the source of the alpha that is passed down to them.
 * Everything the fight needs later is handed over as pointers in Func and UiManagerScript. The
 * raid page has to be registered in Func::pages before buildRaidPopups runs.
 */
#include <memory>
#include <string>

#include "content/MainSceneParts.h"
#include "content/MainSceneValues.h"
#include "content/Prefabs.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/Canvas.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/UiElement.h"
#include "game/Func.h"
#include "game/data/StringDataScript.h"
#include "game/shell/PopupBehaviours.h"
#include "game/shell/UiManagerScript.h"

namespace content::mainscene {

namespace {

using engine::GameObject;
using Page = game::Func::PAGE;

// The defeat fades the boss picture's sprite; the bosses below it are skeletons of their own, so
// the sprite's alpha is handed on to everything under the picture.
class FadeWithSprite : public engine::Component {
protected:
    // Both components are looked up once. An existing canvas group is reused and a missing one is
    // added, so group_ is set from here on; sprite_ may stay null, which is why lateUpdate tests
    // only that one.
    void awake() override {
        sprite_ = gameObject().getComponent<engine::SpriteRenderer>();
        group_ = gameObject().getComponent<engine::CanvasGroup>();
        if (!group_) group_ = &gameObject().addComponent<engine::CanvasGroup>();
    }
    // The alpha is copied on every late update, so a fade needs no call to this class. Without a
    // sprite the group keeps the alpha it has.
    void lateUpdate() override {
        if (sprite_) group_->alpha = sprite_->alpha();
    }

private:
    engine::SpriteRenderer* sprite_ = nullptr;
    engine::CanvasGroup* group_ = nullptr;
};

// A boss of the raid: its picture with a gentle idle and a shudder when hit.
GameObject& boss(Builder& b, GameObject& monster, const std::string& name, const std::string& picture,
               engine::Vec2 size) {
    auto data = std::make_shared<engine::SkeletonData>(name, picture);
    data->addClip({"idle", raidfight::kIdleSeconds, true, {}, engine::motion::idle()});
    data->addClip({"hit", raidfight::kHitSeconds, false, {}, engine::motion::hit()});
    GameObject& o = b.object(name, &monster);
    auto& skeleton = o.addComponent<engine::SkeletonAnimation>(std::move(data), size);
    // Refers to the clip by the name given to addClip above, so the two strings must stay the
    // same.
    skeleton.startingAnimation = "idle";
    skeleton.setSortingOrder(sorting::kSword);
    // Each boss starts hidden; otherwise all of them would stand on top of one another under the
    // monster.
    o.setActive(false);
    return o;
}

void buildVictoryPopup(Builder& b, GameObject& canvas, game::Func& func) {
    // This is built with page() and not with popup(), so it has no dimmed screen, and the reporter
    // that counts it as open has to be added by hand.
    GameObject& popup = page(b, canvas, func, static_cast<int>(Page::POPUPSUCCESS), "Popup Victory Reward");
    popup.getComponent<engine::UiElement>()->onShown.bind({"SoundManager.MonsterClear", {}});
    popup.addComponent<game::OpenPopupReporter>();  // the fight waits until the player closes it
    GameObject& body = rimmedPanel(b, "Victory Panel", &popup, raidfight::kPopupPosition, raidfight::kPopupSize,
                                   colors::kRaidPanel.withAlpha(0.96f), style::kPanelEdge, panel::kRadius)
                           .gameObject();
    b.image("Victory Ribbon", &body, raidfight::kPopupRibbonPosition, raidfight::kPopupRibbonSize, "ui/panel_frame")
        .raycastTarget = false;
    b.text("Victory Title", &body,
           {.position = raidfight::kPopupTitlePosition,
            .size = raidfight::kPopupTitleSize,
            .text = std::string(raidfight::kPopupTitle),
            .fontSize = fonts::kPageTitle,
            .colour = style::kGold})
        .bold = true;
    // The name differs from victory to victory, so no text is set here; Func gets the pointer
    // through which it can be written. The reward amount below works the same way.
    auto& name = b.text("txtPopupRewardMonsterClearMonsterName", &body,
                        {.position = raidfight::kPopupNamePosition,
                         .size = raidfight::kPopupNameSize,
                         .fontSize = fonts::kMonsterName,
                         .colour = colors::kRaidText});
    name.bold = true;
    func.txtPopupRewardMonsterClearMonsterName = &name;
    b.text("Victory Caption", &body,
           {.position = raidfight::kPopupCaptionPosition,
            .size = raidfight::kPopupNameSize,
            .text = std::string(raidfight::kPopupCaption),
            .fontSize = fonts::kBody,
            .colour = colors::kMutedText});

    // A radius of half the height makes the ends fully round. The face keeps the shape: at 60 high
    // with a rim of 3 the outside has radius 30, and the face is 54 high with radius 27.
    GameObject& reward = rimmedPanel(b, "Victory Reward", &body, raidfight::kPopupRewardPosition,
                                     raidfight::kPopupRewardSize, colors::kCounterBack, colors::kCounterEdge,
                                     raidfight::kPopupRewardSize.y / 2)
                             .gameObject();
    b.image("Victory Medal", &reward, raidfight::kPopupMedalPosition, raidfight::kPopupMedalSize, "ui/icon_gold");
    auto& amount = b.text("txtPopupRewardMonsterClearRewardMedal", &reward,
                          {.position = raidfight::kPopupAmountPosition,
                           .size = raidfight::kPopupAmountSize,
                           .fontSize = fonts::kCounter,
                           .colour = style::kGold});
    amount.bold = true;
    func.txtPopupRewardMonsterClearRewardMedal = &amount;

    auto& close = b.button("Victory Close", &body,
                           {.position = raidfight::kPopupClosePosition,
                            .size = raidfight::kPopupCloseSize,
                            .label = std::string(raidfight::kPopupClose),
                            .fontSize = fonts::kButton});
    // Closing goes through Func with false and not through closesWithSelfHide, so this button
    // needs no script of its own.
    close.onClick.bind({"Func.RewardMonsterClearpopupOnOff", {false}});
    closesOnBack(close);
}

}  // namespace

void buildRaidBosses(Builder& b, game::Func& func, game::UiManagerScript& hud, GameObject& monster) {
    monster.addComponent<engine::SpriteRenderer>();  // no picture of its own: its alpha fades the bosses
    // Added after the renderer, because awake looks for the sprite once and does not search again.
    monster.addComponent<FadeWithSprite>();
    // The order of the list is its index: stage 1 is at 0, stage 3 at 2, and the cube, added after
    // the loop, at kBossStages. This holds only if the list is empty beforehand.
    for (int stage = 1; stage <= game::kBossStages; ++stage) {
        // Two digits are used for both the object and its picture, so stage 7 becomes "Boss 07"
        // with "raid/boss_07".
        const std::string number = engine::formatNumber(stage, "00");
        hud.listBossObjects.push_back(&boss(b, monster, "Boss " + number, "raid/boss_" + number, raid::kBossSize));
    }
    // The endless raid's stage shows the cube.
    hud.listBossObjects.push_back(&boss(b, monster, "Infinity Cube", "raid/infinity_cube", raidfight::kCubeSize));

    // None of these pools grows: once all items are in use, the oldest is taken back for the next
    // hit. The sizes therefore limit how many effects or numbers can be seen at once.
    func.poolRaidEffect = &pool(b, "poolRaidEffect", prefabs::raidHitEffect(), pools::kHitEffects);
    func.poolRaidDamage = &pool(b, "poolRaidDamage",
                                prefabs::damageNumber(raidfight::kNumber, raidfight::kNumberOutline, false),
                                pools::kNumbers);
    func.poolRaidDamageCri = &pool(b, "poolRaidDamageCri",
                                   prefabs::damageNumber(raidfight::kCriticalNumber, colors::kCriticalOutline, true),
                                   pools::kCriticalNumbers);
    func.poolRaidAimDamage = &pool(b, "poolRaidAimDamage",
                                   prefabs::damageNumber(raidfight::kAimNumber, raidfight::kAimOutline, false),
                                   pools::kNumbers);
    // Looks the same as poolRaidDamageCri but is a separate pool, so a burst of one kind does not
    // take numbers away from the other.
    func.poolRaidAimDamageCri = &pool(b, "poolRaidAimDamageCri",
                                      prefabs::damageNumber(raidfight::kCriticalNumber, colors::kCriticalOutline, true),
                                      pools::kCriticalNumbers);
}

void buildRaidPopups(Builder& b, GameObject& canvas, game::Func& func, game::UiManagerScript& hud) {
    // The raid page must already be in its slot; at() throws if the list is too short to have one.
    GameObject& raidPage = func.pages.at(static_cast<size_t>(Page::RAID))->gameObject();
    // The button has no click action yet. It is stored in the hud so that the roadmap popup, built
    // later, can bind itself to it.
    hud.roadmap = &b.button("roadmap", &raidPage,
                            {.position = raidfight::kRoadmapPosition,
                             .size = raidfight::kRoadmapSize,
                             .label = "로드맵",
                             .fontSize = fonts::kSmall,
                             .colour = colors::kPageButtonRaid})
                       .gameObject();
    buildVictoryPopup(b, canvas, func);
}

}  // namespace content::mainscene
