/*
 * Replays tweened motions and particle systems when a pooled object is activated again, and
 * switches the object off when its time is up. awake records each target's built state, onEnable
 * starts play, which restarts everything from those records, and update counts the age and ends
 * the play.
 */
#include "game/effects/OneShot.h"

#include "engine/core/Colored.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"

namespace game {

void OneShot::awake() {
    rests_.clear();
    for (const Motion& m : motions) {
        engine::Transform& t = m.target->transform();
        auto* colored = m.target->getComponent<engine::Colored>();
        rests_.push_back({t.localPosition(), t.localEulerAngles(), t.localScale(), colored,
                          colored ? colored->color() : engine::Color::white()});
    }
    particles_ = gameObject().getComponentsInChildren<engine::ParticleSystem>(true);
}

void OneShot::onEnable() {
    if (isFirstEnable_) {
        isFirstEnable_ = false;
        return;
    }
    play();
}

void OneShot::update() {
    if (!playing_) return;
    age_ += runtime().deltaTime();
    if (age_ < lifetime) return;
    playing_ = false;
    gameObject().setActive(false);
}

void OneShot::play() {
    playing_ = true;
    age_ = 0;
    // Pairs the two lists by index, so motions must keep its size and order after awake.
    for (size_t i = 0; i < motions.size(); ++i) replay(motions[i], rests_[i]);
    for (engine::ParticleSystem* particles : particles_) {
        particles->clear();
        particles->play();
    }
}

void OneShot::replay(const Motion& m, const Rest& rest) {
    auto& tweens = runtime().service<engine::TweenManager>();
    engine::GameObject& target = *m.target;
    // A reused object may still be moving from its last play.
    tweens.killTweensOf(target);
    engine::Transform& t = target.transform();
    t.setLocalPosition(rest.position);
    t.setLocalEulerAngles(rest.euler + engine::Vec3{0, 0, m.turnFrom});
    // Works from the recorded scale, not the current one, so repeated plays do not drift.
    t.setLocalScale(rest.scale * m.scaleFrom);
    if (rest.colored) rest.colored->setColor(rest.color);

    // Goals are absolute: built at y 2 with a rise of 1, the target ends at 3. A time of 0 leaves
    // that tween out.
    if (m.riseTime > 0) tweens.localMoveY(target, rest.position.y + m.rise, m.riseTime).setEase(engine::Ease::OutSine);
    if (m.scaleTime > 0) tweens.scale(target, rest.scale * m.scaleTo, m.scaleTime).setEase(m.scaleEase);
    if (m.turnTime > 0) tweens.rotateLocal(target, rest.euler + engine::Vec3{0, 0, m.turnTo}, m.turnTime);
    if (m.fadeTime > 0 && rest.colored) tweens.fade(*rest.colored, 0, m.fadeTime).setDelay(m.fadeDelay);
}

}  // namespace game
