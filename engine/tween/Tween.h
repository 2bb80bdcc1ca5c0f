#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Shake.h"

namespace engine {

class Colored;
class Tween;

enum class LoopType {
    Restart,  // every loop runs from the start value again
    Yoyo,     // every other loop runs backwards
};

// Sets up a tween fluently: `tweens.moveLocal(o, {1, 2, 0}, 0.5f).setEase(Ease::InOutQuad).setDelay(0.2f)`.
// Copies are cheap. Once the tween has ended (completed, killed, or its target gone) every call is
// ignored, so a kept handle is always safe to use.
class TweenRef {
public:
    TweenRef() = default;

    TweenRef& setEase(Ease ease, float overshootOrAmplitude = kDefaultOvershoot, float period = 0);
    // Waits this long before the start value is taken; once, not per loop.
    TweenRef& setDelay(float seconds);
    // loops < 0 runs forever and never completes; 0 counts as 1.
    TweenRef& setLoops(int loops, LoopType type = LoopType::Restart);
    // Real time ignores the time scale; the default is scaled time.
    TweenRef& setUpdate(bool realTime);
    // Called once, after the last loop; not on a kill without completion, nor when the target goes.
    TweenRef& onComplete(std::function<void()> callback);
    // With complete, jumps to the end and calls the completion callback.
    void kill(bool complete = false);
    bool isActive() const;

private:
    friend class TweenManager;
    explicit TweenRef(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}
    Tween* live() const;

    std::weak_ptr<Tween> tween_;
};

// Runs the tweens of a Runtime in its late update, after the routines. A tween belongs to a target
// object and dies silently with it. A tween made during the update pass (in a completion callback)
// first moves in the next frame; otherwise it takes its start value in the first pass after its
// delay. A duration <= 0 jumps to the end there, whatever the loops.
class TweenManager : public Service {
public:
    explicit TweenManager(Runtime& runtime);
    ~TweenManager() override;

    // The generic tweens every kind is made of: from the getter's value at the start to `end`.
    TweenRef tweenFloat(GameObject& target, std::function<float()> getter, std::function<void(float)> setter,
                        float end, float duration);
    TweenRef tweenVec3(GameObject& target, std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end,
                       float duration);
    TweenRef tweenColor(GameObject& target, std::function<Color()> getter, std::function<void(Color)> setter,
                        Color end, float duration);

    // Moves in world space or in the parent's space; the one-axis moves leave the other axes free.
    TweenRef move(GameObject& target, Vec3 end, float duration);
    TweenRef moveX(GameObject& target, float end, float duration);
    TweenRef moveY(GameObject& target, float end, float duration);
    TweenRef moveZ(GameObject& target, float end, float duration);
    TweenRef moveLocal(GameObject& target, Vec3 end, float duration);
    TweenRef localMoveX(GameObject& target, float end, float duration);
    TweenRef localMoveY(GameObject& target, float end, float duration);
    TweenRef localMoveZ(GameObject& target, float end, float duration);
    // UI elements keep their anchored position in the local x and y.
    TweenRef moveAnchored(GameObject& target, Vec2 end, float duration);
    // Euler angles in degrees, each moving straight to its end (a turn of more than 360° is allowed).
    TweenRef rotate(GameObject& target, Vec3 endEuler, float duration);
    TweenRef rotateLocal(GameObject& target, Vec3 endEuler, float duration);
    // Local scale.
    TweenRef scale(GameObject& target, Vec3 end, float duration);
    TweenRef scale(GameObject& target, float end, float duration);
    // Colour (alpha included) or alpha alone of a tinted component; on an object, of its first one
    // (none: a warning and no tween).
    TweenRef color(Colored& target, Color end, float duration);
    TweenRef color(GameObject& target, Color end, float duration);
    TweenRef fade(Colored& target, float alpha, float duration);
    TweenRef fade(GameObject& target, float alpha, float duration);

    // Shakes of the local position or scale around their start value, ending on it; linear segments.
    TweenRef shakePosition(GameObject& target, const ShakeDef& shake);
    TweenRef shakeScale(GameObject& target, const ShakeDef& shake);
    // A punch of the local position that springs back to its start value; OutQuad segments.
    TweenRef punchPosition(GameObject& target, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

    void killTweensOf(const GameObject& target, bool complete = false);
    bool isTweening(const GameObject& target) const;
    // Tweens that have not ended.
    size_t count() const;

    void runPhase() override;  // late update: after the components' lateUpdate

private:
    // A Transform value reached through its getter and setter, which its tweens call directly.
    struct Property {
        Vec3 (Transform::*get)() const;
        void (Transform::*set)(Vec3);
    };
    static constexpr Property kPosition{&Transform::position, &Transform::setPosition};
    static constexpr Property kLocalPosition{&Transform::localPosition, &Transform::setLocalPosition};
    static constexpr Property kEulerAngles{&Transform::eulerAngles, &Transform::setEulerAngles};
    static constexpr Property kLocalEulerAngles{&Transform::localEulerAngles, &Transform::setLocalEulerAngles};
    static constexpr Property kLocalScale{&Transform::localScale, &Transform::setLocalScale};
    template <class T>
    TweenRef tweenValue(GameObject& target, std::function<T()> getter, std::function<void(T)> setter, T end,
                        float duration);
    TweenRef tweenProperty(GameObject& target, const Property& property, Vec3 end, float duration);
    TweenRef tweenAxis(GameObject& target, const Property& property, float Vec3::*axis, float end, float duration);
    TweenRef tweenPath(GameObject& target, const Property& property, std::vector<Keyframe> keyframes, bool snapping,
                       float duration);
    TweenRef tweenShake(GameObject& target, const Property& property, const ShakeDef& shake);
    Colored* coloredOn(GameObject& target) const;
    TweenRef add(std::shared_ptr<Tween> tween);

    bool hasListed(const GameObject& target) const;

    Runtime& runtime_;
    std::vector<std::shared_ptr<Tween>> tweens_;
    // How many of tweens_ (ended or not) each target has: most look-ups find none without a scan.
    std::unordered_map<const GameObject*, int> listedFor_;
};

}  // namespace engine
