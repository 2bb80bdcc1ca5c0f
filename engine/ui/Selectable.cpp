/*
 * Keeps the pressed and disabled states of widgets, and builds the button and the toggle on them.
 * Touches set the pressed state through pointerDown and pointerUp, while a click is acted on only
 * if the widget is interactable at that moment. The look is derived from the state in one place,
 * refreshLook, which runs on touches and again on each update. Two questions are kept apart:
 * whether a touch may press the widget, which needs it active, and whether it reads as disabled,
 * which does not. Both consult the same cached list of canvas groups.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneCheck.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiSoundPlayer.h"

namespace engine {

namespace {

constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1};
constexpr Color kDisabledTint{0.55f, 0.55f, 0.55f, 0.7f};

}  // namespace

void Selectable::setInteractable(bool interactable) {
    interactable_ = interactable;
    // Ends a press in progress, so the touch lifting later brings no onRelease from a Button.
    if (!interactable) pressed_ = false;
    refreshLook();
}

bool Selectable::isInteractable() const {
    if (!isActiveAndEnabled() || !allowsInteraction()) return false;
    // Under a group that lets touches through (a popup on its way out) nothing can press it.
    for (const CanvasGroup* group : ancestorGroups())
        if (!group->blocksRaycasts) return false;
    return true;
}

bool Selectable::allowsInteraction() const {
    if (!interactable_) return false;
    for (const CanvasGroup* group : ancestorGroups())
        if (!group->interactable) return false;
    return true;
}

const std::vector<const CanvasGroup*>& Selectable::ancestorGroups() const {
    // The cached chain holds only if each ancestor is the same object, still alive and with as
    // many components as before. The lifetime check catches a new object at a destroyed one's
    // address. A chain that became shorter can pass the loop and is caught by the depth comparison
    // after it.
    size_t depth = 0;
    bool same = true;
    for (const GameObject* o = &gameObject(); o && same; o = o->parent(), ++depth)
        same = depth < ancestors_.size() && ancestors_[depth].object == o && !ancestors_[depth].life.expired() &&
               ancestors_[depth].componentCount == o->components().size();
    if (same && depth == ancestors_.size()) return groups_;
    ancestors_.clear();
    groups_.clear();
    for (const GameObject* o = &gameObject(); o; o = o->parent()) {
        ancestors_.push_back({o, o->lifetime(), o->components().size()});
        if (const auto* group = o->getComponent<CanvasGroup>()) groups_.push_back(group);
    }
    return groups_;
}

bool Selectable::simulateClick() { return runtime().service<UiEventSystem>().simulateClick(*this); }

void Selectable::pointerDown(const PointerEvent&) {
    pressed_ = isInteractable();
    refreshLook();
}

void Selectable::pointerUp(const PointerEvent&) {
    pressed_ = false;
    refreshLook();
}

void Selectable::awake() {
    if (!targetGraphic) targetGraphic = gameObject().getComponent<Image>();
}

// Ancestor canvas groups change without telling their widgets, so the look follows every frame.
void Selectable::update() { refreshLook(); }

void Selectable::onDisable() { pressed_ = false; }

void Selectable::checkScene(SceneCheck& check) const { requireSound(check, *this, clickSound); }

void Selectable::playClickSound() {
    if (!clickSound.empty()) runtime().service<UiSoundPlayer>().play(clickSound);
}

void Selectable::refreshLook() {
    // Hidden is not disabled: a widget keeps its look while its popup is closed.
    const bool disabled = greysWhenDisabled && !allowsInteraction();
    // Pressed looks change every touch, the contents only when the state flips.
    if (disabled != showsDisabled_) {
        showsDisabled_ = disabled;
        dimContents(gameObject(), disabled);
    }
    // The contents have been dimmed by now even for a widget without a target image.
    if (!targetGraphic) return;
    targetGraphic->greyed = disabled;
    targetGraphic->stateTint = disabled ? kDisabledTint : pressed_ ? kPressedTint : Color::white();
}

// The target graphic is left out because refreshLook sets its tint, pressed look included. A child
// with a Selectable of its own is skipped with everything below it, since that widget tints its
// own contents.
void Selectable::dimContents(GameObject& object, bool dimmed) {
    for (const auto& component : object.components())
        if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic && graphic != targetGraphic)
            graphic->stateTint = dimmed ? kDisabledTint : Color::white();
    for (size_t i = 0; i < object.childCount(); ++i) {
        GameObject& child = *object.child(i);
        if (!child.getComponent<Selectable>()) dimContents(child, dimmed);
    }
}

void Button::checkScene(SceneCheck& check) const {
    Selectable::checkScene(check);
    check.requireOperations(*this, "onClick", onClick.bindings());
    check.requireOperations(*this, "onPress", onPress.bindings());
    check.requireOperations(*this, "onRelease", onRelease.bindings());
}

void Button::pointerDown(const PointerEvent& event) {
    Selectable::pointerDown(event);
    // The base class refuses the press when not interactable, so isPressed() tells whether it was
    // taken.
    if (isPressed()) onPress.invoke(runtime());
}

void Button::pointerUp(const PointerEvent& event) {
    // Read first, as the base class clears it.
    const bool wasPressed = isPressed();
    Selectable::pointerUp(event);
    if (wasPressed) onRelease.invoke(runtime());
}

void Button::pointerClick(const PointerEvent&) {
    if (!isInteractable()) return;
    playClickSound();
    onClick.invoke(runtime());
}

void Toggle::checkScene(SceneCheck& check) const {
    Selectable::checkScene(check);
    check.requireOperations(*this, "onValueChanged", onValueChanged.bindings());
}

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    // State and checkmark change before the listeners are told, so a handler reads the new value.
    setIsOnWithoutNotify(on);
    onValueChanged.invoke(runtime(), on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    if (checkmark) checkmark->setActive(on);
}

void Toggle::pointerClick(const PointerEvent&) {
    if (!isInteractable()) return;
    playClickSound();
    setIsOn(!isOn_);
}

// Brings the checkmark in line with the initial state without an event; setIsOn would return
// early, as the value does not change.
void Toggle::start() { setIsOnWithoutNotify(isOn_); }

}  // namespace engine
