/*
 * Components that open, close, count and time popups. Those on popup objects use onEnable and
 * onDisable to count themselves, let time run again, pay a reward or start a timer, while button
 * actions are registered by name with Operations in awake. Page switches and the roadmap popup go
 * through Func, looked up in the scene at each click. Animations run on the TweenManager, and
 * their completion callbacks end the reward popup or the cool-down.
 */
#include "game/shell/PopupBehaviours.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneCheck.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderable.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiSoundPlayer.h"
#include "game/Func.h"
#include "game/data/DataManager.h"
#include "game/data/StringDataScript.h"
#include "game/shell/NewPageController.h"
#include "game/shell/UiManagerScript.h"

namespace game {

namespace {

constexpr std::string_view kRewardSound = "SuccessSound";

// The close buttons act only while the camera stands, and always leave the game running.
Func* funcForClose(const engine::Component& button) {
    Func* func = button.scene().instance<Func>();
    if (!func || func->currentCamMode == Func::CAMMODE::CAMMOVING) return nullptr;
    // Resets every scale other than 1, slow motion included, unlike applyPauseRule, which acts
    // only on 0 and 1. It comes after the camera check, so a refused close leaves time as it was.
    if (button.runtime().timeScale() != 1) button.runtime().setTimeScale(1);
    return func;
}

engine::UiElement* elementOn(const engine::GameObject* object) {
    return object ? object->getComponent<engine::UiElement>() : nullptr;
}

engine::CanvasGroup* groupOnFirstChild(const engine::GameObject& object) {
    engine::GameObject* child = object.child(0);
    return child ? child->getComponent<engine::CanvasGroup>() : nullptr;
}

engine::TweenRef fadeGroup(engine::TweenManager& tweens, engine::CanvasGroup& group, float alpha, float seconds) {
    return tweens.tweenFloat(
        group.gameObject(), [&group] { return group.alpha; }, [&group](float a) { group.alpha = a; }, alpha, seconds);
}

// The clear reward of the sword now held; a stored id outside the table pays the nearest row's.
uint64_t clearRewardOfCurrentSword(const engine::Scene& scene) {
    const auto* data = scene.instance<DataManager>();
    auto* tables = scene.instance<StringDataScript>();
    if (!data || !tables) return 0;
    tables->fill();
    const auto& swords = tables->listSwordStringData;
    if (swords.empty()) return 0;
    // Ids start at 1 and rows at 0. With 20 rows, id 1 reads row 0, id 0 is clamped from -1 to row
    // 0, and id 25 is clamped from 24 to row 19. An empty table has to be ruled out first, since
    // the upper bound would then be -1.
    const int64_t index = std::clamp<int64_t>(int64_t{data->userSwordId()} - 1, 0, int64_t(swords.size()) - 1);
    // A negative reward pays 0; cast to uint64_t as it stands, -1 would become an enormous amount.
    return static_cast<uint64_t>(std::max(swords[static_cast<size_t>(index)].clearReward, 0));
}

}  // namespace

void OpenPopupReporter::onEnable() {
    counted_ = scene().instance<NewPageController>();
    if (!counted_) return;
    // The lifetime is kept beside the raw pointer because the controller may be destroyed before
    // this popup is disabled. onDisable has to test it before it touches the controller.
    countedLife_ = counted_->gameObject().lifetime();
    counted_->OpenPopupCountChange(+1);
}

void OpenPopupReporter::onDisable() {
    // A controller going away with its scene has nothing left to count.
    if (counted_ && !countedLife_.expired() && !counted_->gameObject().isDestroyed()) counted_->OpenPopupCountChange(-1);
    counted_ = nullptr;
}

// At scale 1, opening sets 0 and the closing that follows sets 1 again; at 0.3 neither branch
// runs. Stops aren't counted: opening a second popup at 0 changes nothing, and the first closing
// lets time run.
void applyPauseRule(engine::Runtime& runtime, bool opening) {
    if (opening && runtime.timeScale() == 1) runtime.setTimeScale(0);
    else if (!opening && runtime.timeScale() == 0) runtime.setTimeScale(1);
}

// Does nothing when a close button has already set the scale back to 1, so the two ways of closing
// can both run.
void PausingPopup::onDisable() { applyPauseRule(runtime(), false); }

void SelfHideScript::awake() {
    auto& operations = runtime().service<engine::Operations>();
    operations.add(*this, "SelfHideScript.ClickSelfHide", [this] { ClickSelfHide(); });
    operations.add(*this, "SelfHideScript.ClickPopupSelfHide", [this] { ClickPopupSelfHide(); });
    // Found as the popup first opens, not on its first frame: a click in the frame it opened
    // must close it too.
    engine::GameObject* up = gameObject().parent();
    parent = elementOn(up);
    grandParent = elementOn(up ? up->parent() : nullptr);
}

void SelfHideScript::ClickSelfHide() {
    Func* func = funcForClose(*this);
    if (!func) return;
    const bool overRaid = func->currentPage == Func::PAGE::RAID && isPopupOpen(scene());
    // Asking for RAID while already on it still has an effect: ChangePage hides the other switched
    // pages, popups 13 and 14 among them.
    func->ChangePage(overRaid ? Func::PAGE::RAID : Func::PAGE::REINFORCE);
}

void SelfHideScript::ClickPopupSelfHide() {
    Func* func = funcForClose(*this);
    if (!func) return;
    if (grandParent) grandParent->hide();
    // The refresh follows the page that lies under the popup, because that is the one the player
    // sees next.
    if (auto* hud = scene().instance<UiManagerScript>())
        hud->PageLoadUiRefresh(func->currentPage == Func::PAGE::RAID ? refresh::RaidPage : refresh::ForgeHud);
}

void RoadmapPopupScript::checkScene(engine::SceneCheck& check) const {
    check.require(*this, "popupRoadmap", popupRoadmap);
}

void RoadmapPopupScript::awake() {
    runtime().service<engine::Operations>().add<bool>(*this, "RoadmapPopupScript.OnOffPopupRoadmap",
                                                      [this](bool on) { OnOffPopupRoadmap(on); });
}

void RoadmapPopupScript::OnOffPopupRoadmap(bool on) {
    if (auto* func = scene().instance<Func>()) func->RoadMapPopupOnOff(on);
}

void LevelUpPopupScript::checkScene(engine::SceneCheck& check) const {
    check.require(*this, "txtAmount", txtAmount);
    engine::requireSound(check, *this, kRewardSound);
}

// Runs the whole show from the activation. Scaling and the fade to full alpha take 0.5 seconds
// beside a 0.7 second move; the end of the move starts a 0.5 second fade-out, and its end
// deactivates the object after about 1.2 seconds. That deactivation runs onDisable, which prepares
// the next use.
void LevelUpPopupScript::onEnable() {
    // The pool's own activation when it fills.
    if (isFirstEnable) {
        isFirstEnable = false;
        return;
    }
    runtime().service<engine::UiSoundPlayer>().play(kRewardSound, 0.7f);
    const uint64_t amount = clearRewardOfCurrentSword(scene());
    if (txtAmount) txtAmount->setText("+ " + engine::formatNumber(amount, "#,###"));
    // The medals are paid at activation, not when the animation ends, so a popup cut short has
    // still paid.
    if (auto* func = scene().instance<Func>()) func->GetMedal(amount);

    auto& tweens = runtime().service<engine::TweenManager>();
    engine::CanvasGroup* group = groupOnFirstChild(gameObject());
    if (group) fadeGroup(tweens, *group, 1, 0.5f).setEase(engine::Ease::OutBack);
    tweens.scale(gameObject(), kShownScale, 0.5f).setEase(engine::Ease::OutBounce);
    tweens.moveLocal(gameObject(), {0, 0.2f, 0}, 0.7f).setEase(engine::Ease::OutBack).onComplete([this, group] {
        auto& fades = runtime().service<engine::TweenManager>();
        // With no canvas group there is nothing to fade, so the popup closes as soon as the move
        // ends.
        if (!group) {
            gameObject().setActive(false);
            return;
        }
        fadeGroup(fades, *group, 0, 0.5f).setEase(engine::Ease::OutBack).onComplete([this] {
            gameObject().setActive(false);
        });
    });
}

void LevelUpPopupScript::onDisable() {
    // A popup taken again before it finished starts over from rest.
    auto& tweens = runtime().service<engine::TweenManager>();
    // Tweens are killed before the values are reset, since a live one would write over them on its
    // next update. The fade belongs to the first child's object, so it needs its own kill below.
    tweens.killTweensOf(gameObject());
    transform().setLocalScale(engine::Vec3::one() * kRestScale);
    transform().setLocalPosition({});
    if (engine::CanvasGroup* group = groupOnFirstChild(gameObject())) {
        tweens.killTweensOf(group->gameObject());
        group->alpha = 1;
    }
}

void SelfBtnCoolTimeScript::checkScene(engine::SceneCheck& check) const {
    check.require(*this, "imgFill", imgFill);
    check.require(*this, "blockPanel", blockPanel);
}

void SelfBtnCoolTimeScript::awake() {
    runtime().service<engine::Operations>().add(*this, "SelfBtnCoolTimeScript.StartCoSelfCooltime",
                                                [this] { StartCoSelfCooltime(); });
}

// Starts with an empty fill, so that no cool-down shows before the first one is started.
void SelfBtnCoolTimeScript::start() {
    if (imgFill) imgFill->setFillAmount(0);
}

// The fill falls evenly from 1 to 0 in 5 seconds, so it stands at 0.4 after 3 seconds. The tween's
// completion is what uncovers the button again.
void SelfBtnCoolTimeScript::StartCoSelfCooltime() {
    if (blockPanel) blockPanel->setActive(true);
    if (!imgFill) return;
    imgFill->setFillAmount(1);
    engine::Image* fill = imgFill;
    runtime()
        .service<engine::TweenManager>()
        .tweenFloat(
            fill->gameObject(), [fill] { return fill->fillAmount(); }, [fill](float a) { fill->setFillAmount(a); }, 0,
            5)
        .setEase(engine::Ease::Linear)
        .onComplete([this] {
            if (blockPanel) blockPanel->setActive(false);
        });
}

void SeflDisable::awake() {
    runtime().service<engine::Operations>().add(*this, "SeflDisable.ExeDisable", [this] { ExeDisable(); });
}

void SeflDisable::onEnable() {
    invoke([this] { ExeDisable(); }, term);
}

// Reached both from the timer set in onEnable and from the named operation. The object is only
// deactivated, so it can be activated again and then starts a new term.
void SeflDisable::ExeDisable() { gameObject().setActive(false); }

void SelfDestruct::start() {
    if (selfdestruct_in != 0) scene().destroy(gameObject(), selfdestruct_in);
}

void UIButtonSetStartPosition::start() {
    // Falls back to the Button on its own object when the scene has set none; with neither, no
    // listener is added.
    if (!uibMySelf) uibMySelf = gameObject().getComponent<engine::Button>();
    if (!uibMySelf) return;
    uibMySelf->onClick.add([this] {
        // A duration of 0 makes this a jump to local y -27, not a slide.
        runtime().service<engine::TweenManager>().localMoveY(gameObject(), localPosY, 0);
        runtime().log().info([&] { return "UIButtonSetStartPosition : " + gameObject().name(); });
    });
}

void ScrollRefresh::checkScene(engine::SceneCheck& check) const { check.require(*this, "rtScroll", rtScroll); }

void ScrollRefresh::awake() {
    runtime().service<engine::Operations>().add(*this, "ScrollRefresh.ScrollRefreshFunc",
                                                [this] { ScrollRefreshFunc(); });
}

void ScrollRefresh::ScrollRefreshFunc() {
    // Only y goes to 0; x is passed back unchanged, so a sideways offset survives.
    if (rtScroll) rtScroll->setAnchoredPosition({rtScroll->anchoredPosition().x, 0});
}

}  // namespace game
