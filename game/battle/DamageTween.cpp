/*
 * Plays the pop-up animation of a raid damage number and, on a critical hit, of its caption. awake
 * finds the labels among the object's children and records the colour, scale and position they
 * start from. onEnable then hands those values to replay, which resets a label and starts its
 * tweens. awake therefore has to run before onEnable, or replay gets no labels.
 */
#include "game/battle/DamageTween.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneCheck.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

constexpr engine::Vec3 kStartScale{0.01f, 0.01f, 0.01f};
constexpr float kEndScale = 0.012f;
constexpr engine::Vec3 kCaptionStart{0, 0.5f, 0};
// The caption starts 0.5 above the number and rises to 2 against 1.5, so it stays over the number.
constexpr float kNumberTop = 1.5f, kCaptionTop = 2;
// The fade starts at 0.3 s and ends at 0.6 s, just before the 0.7 s rise does.
constexpr float kRiseSeconds = 0.7f, kFadeDelay = 0.3f, kFadeSeconds = 0.3f, kSwellSeconds = 0.5f;

engine::Text* textOf(engine::Transform* label) {
    return label ? label->gameObject().getComponent<engine::Text>() : nullptr;
}

engine::Transform* childTransform(engine::GameObject& parent, size_t index) {
    engine::GameObject* child = parent.child(index);
    return child ? &child->transform() : nullptr;
}

// Puts a label back at its start and plays it again: it rises to top, fades out after a moment and
// swells with a bounce. A number taken again while it still plays starts over.
void replay(engine::TweenManager& tweens, engine::Transform* label, engine::Color color, engine::Vec3 scale,
            engine::Vec3 position, float top) {
    // A missing child or a child without a Text is skipped, so the other label still plays.
    engine::Text* text = textOf(label);
    if (!text) return;
    engine::GameObject& o = label->gameObject();
    // Old tweens go first, or they would keep writing over the values reset below.
    tweens.killTweensOf(o);
    label->setLocalPosition(position);
    text->setColor(color);
    label->setLocalScale(scale);
    tweens.localMoveY(o, top, kRiseSeconds).setEase(engine::Ease::OutSine);
    // Same colour with zero alpha, so only the opacity changes.
    tweens.color(*text, color.withAlpha(0), kFadeSeconds).setDelay(kFadeDelay);
    tweens.scale(o, kEndScale, kSwellSeconds).setEase(engine::Ease::OutBounce);
}

}  // namespace

void DamageTween::checkScene(engine::SceneCheck& check) const {
    check.require(*this, "childTransformDam", childTransformDam);
    if (isCri) check.require(*this, "childTransformDamCriText", childTransformDamCriText);
}

void DamageTween::awake() {
    childTransformDam = childTransform(gameObject(), 0);
    // The colour is read once here, because each replay leaves the text transparent.
    if (const engine::Text* text = textOf(childTransformDam)) originColor = text->color();
    originScale = kStartScale;
    originPos = {};
    if (!isCri) return;
    childTransformDamCriText = childTransform(gameObject(), 1);
    if (const engine::Text* text = textOf(childTransformDamCriText)) originColorCri = text->color();
    originScaleCri = kStartScale;
    originPosCri = kCaptionStart;
}

void DamageTween::onEnable() {
    auto& tweens = runtime().service<engine::TweenManager>();
    if (isCri) replay(tweens, childTransformDamCriText, originColorCri, originScaleCri, originPosCri, kCaptionTop);
    replay(tweens, childTransformDam, originColor, originScale, originPos, kNumberTop);
}

}  // namespace game
