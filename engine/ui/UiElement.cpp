/*
 * Animates a page in and out as a small state machine. show() and hide() prepare the object and
 * call run(), which starts a tween that feeds apply(), and finish() puts the element back to rest
 * and fires the event. motion_ marks a running animation; at rest the object's active flag alone
 * says whether the element is shown. UiElements finds elements by name and category in the scene's
 * tree and forwards the call to each match.
 */
#include "engine/ui/UiElement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneCheck.h"
#include "engine/render/Canvas.h"

namespace engine {

bool UiElement::isVisible() const {
    return motion_ == Motion::Showing || (motion_ == Motion::None && gameObject().activeSelf());
}

void UiElement::checkScene(SceneCheck& check) const {
    check.requireOperations(*this, "onShown", onShown.bindings());
    check.requireOperations(*this, "onHidden", onHidden.bindings());
}

void UiElement::show(bool instant) {
    // An instant call in the same direction is let through, so that run() can cut the animation
    // short and jump to its end.
    if (motion_ == Motion::Showing && !instant) return;
    if (motion_ == Motion::None && gameObject().activeSelf()) return;
    gameObject().setActive(true);
    group().blocksRaycasts = true;
    run(Motion::Showing, instant);
}

void UiElement::hide(bool instant) {
    if (motion_ == Motion::Hiding && !instant) return;
    if (motion_ == Motion::None && !gameObject().activeSelf()) return;
    group().blocksRaycasts = false;
    run(Motion::Hiding, instant);
}

void UiElement::run(Motion motion, bool instant) {
    // Read only from rest: in mid-animation the local scale is already reduced, and taking it as
    // the resting scale would shrink the element a little more with each reversal. visibility_ is
    // kept for the same reason, so a reversal starts from the current value.
    if (motion_ == Motion::None) {
        restScale_ = transform().localScale();
        visibility_ = motion == Motion::Showing ? 0 : 1;
    }
    tween_.kill();
    motion_ = motion;
    const float target = motion == Motion::Showing ? 1 : 0;
    if (instant || duration <= 0) {
        apply(target);
        finish();
        return;
    }
    // finish() leaves a hidden element at full alpha and scale, so the starting value is set here,
    // before the tween takes its first step.
    apply(visibility_);
    tween_ = runtime()
                 .service<TweenManager>()
                 .tweenFloat(gameObject(), [this] { return visibility_; }, [this](float v) { apply(v); }, target,
                             duration)
                 .setUpdate(true)
                 .onComplete([this] { finish(); });
}

void UiElement::apply(float visibility) {
    visibility_ = visibility;
    group().alpha = visibility;
    // With hiddenScale 0.85, a visibility of 0.5 gives 0.925 of the resting scale.
    transform().setLocalScale(restScale_ * lerp(hiddenScale, 1, visibility));
}

void UiElement::finish() {
    const bool shown = motion_ == Motion::Showing;
    // Cleared before the events fire, so a callback that calls show() or hide() finds the element
    // at rest and can start a new animation.
    motion_ = Motion::None;
    if (shown) {
        onShown.invoke(runtime());
        return;
    }
    gameObject().setActive(false);
    // At rest, so that activating the object by other means shows it whole.
    apply(1);
    group().blocksRaycasts = true;
    onHidden.invoke(runtime());
}

CanvasGroup& UiElement::group() {
    auto* group = gameObject().getComponent<CanvasGroup>();
    return group ? *group : gameObject().addComponent<CanvasGroup>();
}

std::vector<UiElement*> UiElements::find(std::string_view name, std::string_view category) const {
    std::vector<UiElement*> found;
    if (runtime_.hasScene())
        for (auto& root : runtime_.scene().roots())
            for (UiElement* element : root->getComponentsInChildren<UiElement>(true))
                if (!element->gameObject().isDestroyed() && element->elementName() == name &&
                    element->category() == category)
                    found.push_back(element);
    if (found.empty())
        throw UiElementError("no UI element named '" + std::string(name) + "' in category '" + std::string(category) +
                             "'");
    return found;
}

void UiElements::show(std::string_view name, std::string_view category, bool instant) {
    for (UiElement* element : find(name, category)) element->show(instant);
}

void UiElements::hide(std::string_view name, std::string_view category, bool instant) {
    for (UiElement* element : find(name, category)) element->hide(instant);
}

}  // namespace engine
