/*
 * Turns the named tweens into calls of the few generic ones, by choosing the Transform property,
 * the axis or the keyframes. Apart from the checks for a coloured component, nothing here keeps
 * state or runs per frame: each method ends in a tween added to the manager and returns its
 * handle, which the caller can go on configuring.
 */
#include <string>

#include "engine/core/Colored.h"
#include "engine/tween/Tween.h"

namespace engine {

TweenRef TweenManager::move(GameObject& target, Vec3 end, float duration) {
    return tweenProperty(target, kPosition, end, duration);
}
TweenRef TweenManager::moveX(GameObject& target, float end, float duration) {
    return tweenAxis(target, kPosition, &Vec3::x, end, duration);
}
TweenRef TweenManager::moveY(GameObject& target, float end, float duration) {
    return tweenAxis(target, kPosition, &Vec3::y, end, duration);
}
TweenRef TweenManager::moveZ(GameObject& target, float end, float duration) {
    return tweenAxis(target, kPosition, &Vec3::z, end, duration);
}
TweenRef TweenManager::moveLocal(GameObject& target, Vec3 end, float duration) {
    return tweenProperty(target, kLocalPosition, end, duration);
}
TweenRef TweenManager::localMoveX(GameObject& target, float end, float duration) {
    return tweenAxis(target, kLocalPosition, &Vec3::x, end, duration);
}
TweenRef TweenManager::localMoveY(GameObject& target, float end, float duration) {
    return tweenAxis(target, kLocalPosition, &Vec3::y, end, duration);
}
TweenRef TweenManager::localMoveZ(GameObject& target, float end, float duration) {
    return tweenAxis(target, kLocalPosition, &Vec3::z, end, duration);
}

// Goes through functions because two axes fit neither the whole-vector nor the one-axis access.
// The setter reads z anew at each write, so another tween may move z meanwhile. The captured
// reference stays valid because the tween stops when its target goes.
TweenRef TweenManager::moveAnchored(GameObject& target, Vec2 end, float duration) {
    Transform& t = target.transform();
    return tweenVec3(target, [&t] { return Vec3(t.localPosition().xy()); },
                     [&t](Vec3 v) { t.setLocalPosition({v.x, v.y, t.localPosition().z}); }, end, duration);
}

// Angles are blended as plain numbers, with no search for the shorter way: from 350 to 10 the
// angle falls by 340 degrees. Pass 370 to turn 20 degrees forward.
TweenRef TweenManager::rotate(GameObject& target, Vec3 endEuler, float duration) {
    return tweenProperty(target, kEulerAngles, endEuler, duration);
}
TweenRef TweenManager::rotateLocal(GameObject& target, Vec3 endEuler, float duration) {
    return tweenProperty(target, kLocalEulerAngles, endEuler, duration);
}

TweenRef TweenManager::scale(GameObject& target, Vec3 end, float duration) {
    return tweenProperty(target, kLocalScale, end, duration);
}
TweenRef TweenManager::scale(GameObject& target, float end, float duration) {
    return scale(target, {end, end, end}, duration);
}

// Returns null after the warning. The callers then hand back an empty TweenRef, on which further
// calls such as setEase do nothing.
Colored* TweenManager::coloredOn(GameObject& target) const {
    auto* colored = target.getComponent<Colored>();
    if (!colored) runtime_.log().warning("no coloured component to tween on \"" + target.name() + "\"");
    return colored;
}
TweenRef TweenManager::color(GameObject& target, Color end, float duration) {
    Colored* colored = coloredOn(target);
    return colored ? color(*colored, end, duration) : TweenRef();
}
TweenRef TweenManager::fade(GameObject& target, float alpha, float duration) {
    Colored* colored = coloredOn(target);
    return colored ? fade(*colored, alpha, duration) : TweenRef();
}

// The random path is drawn now, not when the delay ends, and every loop repeats it. Linear is set
// explicitly because an unset ease means OutQuad; a later setEase by the caller replaces it for
// each segment.
TweenRef TweenManager::tweenShake(GameObject& target, const Property& property, const ShakeDef& shake) {
    return tweenPath(target, property, shakeKeyframes(runtime_.effectsRandom(), shake), shake.snapping, shake.duration)
        .setEase(Ease::Linear);
}
TweenRef TweenManager::shakePosition(GameObject& target, const ShakeDef& shake) {
    return tweenShake(target, kLocalPosition, shake);
}
TweenRef TweenManager::shakeScale(GameObject& target, const ShakeDef& shake) {
    return tweenShake(target, kLocalScale, shake);
}

// The same duration goes to the keyframes and to the tween, as the tween's clock decides when the
// path is over.
TweenRef TweenManager::punchPosition(GameObject& target, Vec3 punch, float duration, int vibrato, float elasticity) {
    return tweenPath(target, kLocalPosition, punchKeyframes(punch, duration, vibrato, elasticity), false, duration)
        .setEase(Ease::OutQuad);
}

}  // namespace engine
