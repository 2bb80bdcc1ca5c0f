/*
 * Takes a pooled effect from activation to its own deactivation, which is what ends its turn.
 * Enabling plays the sound and starts a fade, a scale and a move together; the end of the move
 * starts the fade-out, and the end of that switches the object off. Disabling then restores the
 * resting state for the next use.
 */
#include "game/companions/CreatureEffects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneCheck.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSoundPlayer.h"

namespace game {

namespace {

constexpr float kSoundVolume = 0.7f;
constexpr float kShownScale = 0.4f, kRestScale = 0.27f;
constexpr engine::Vec3 kRisePosition{0, 0.2f, 0};

engine::Image* pictureOf(const engine::GameObject& effect) {
    engine::GameObject* child = effect.child(0);
    return child ? child->getComponent<engine::Image>() : nullptr;
}

}  // namespace

void CreatureEffect::checkScene(engine::SceneCheck& check) const {
    engine::requireSound(check, *this, sound_);
    check.require(*this, "the picture of child 0", pictureOf(gameObject()));
}

void CreatureEffect::onEnable() {
    // Swallows one activation per object; the flag is not set again here.
    if (isFirstEnable) {
        isFirstEnable = false;
        return;
    }
    runtime().service<engine::UiSoundPlayer>().play(sound_, kSoundVolume);

    auto& tweens = runtime().service<engine::TweenManager>();
    engine::Image* picture = pictureOf(gameObject());
    if (picture) tweens.fade(*picture, 1, 0.5f).setEase(engine::Ease::OutBack);
    tweens.scale(gameObject(), kShownScale, 0.5f).setEase(engine::Ease::OutBounce);
    // At 0.7 seconds this outlasts the two 0.5-second tweens, so the fade-out starts after both
    // are done and the whole effect lasts about 1.2 seconds.
    tweens.moveLocal(gameObject(), kRisePosition, 0.7f).setEase(engine::Ease::OutBack).onComplete([this, picture] {
        auto& later = runtime().service<engine::TweenManager>();
        if (!picture) {
            gameObject().setActive(false);
            return;
        }
        later.fade(*picture, 0, 0.5f).setEase(engine::Ease::OutBack).onComplete([this] {
            gameObject().setActive(false);
        });
    });
}

void CreatureEffect::onDisable() {
    // Without this the next pop would start at 0.4, the scale it should grow to from 0.27.
    transform().setLocalScale({kRestScale, kRestScale, kRestScale});
    engine::Image* picture = pictureOf(gameObject());
    if (picture) picture->setAlpha(0);
    transform().setLocalPosition({});
    if (picture) picture->setAlpha(1);
}

}  // namespace game
