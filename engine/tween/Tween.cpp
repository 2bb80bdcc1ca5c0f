/*
 * Runs tweens: timed changes of a value on a target object, from whatever the value is at the
 * start to a given end or along keyframes. A Tween keeps the clock, delay, loops and ending, while
 * its TweenDriver reads the start value once in begin and writes the value for a given time in
 * apply. The manager owns the tweens and advances them in its phase; handles hold only weak
 * pointers and reach a tween through live. Ended tweens stay listed until the sweep at the end of
 * runPhase, the one place that removes them, so other code has to check alive.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Colored.h"
#include "engine/core/GameObject.h"

namespace engine {

// Reads the start value and writes the value at a time of the current loop.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    virtual void begin() = 0;
    virtual void apply(const Tween& tween, float time) = 0;
};

// The settings are public because TweenRef writes them directly, even in mid-run; the progress is
// private, so that advance and kill alone move a tween from waiting to started to ended.
class Tween {
public:
    Tween(GameObject& target, std::unique_ptr<TweenDriver> driver, float duration)
        : target(&target), life(target.lifetime()), driver(std::move(driver)), duration(duration) {}

    // An expired lifetime counts as ended without any callback, and this test comes before each
    // use of the driver, whose references point into the target.
    bool alive() const { return !ended && !life.expired(); }
    float eased(float time, float span) const { return evaluateEase(ease, time, span, overshoot, period); }

    void advance(float dt) {
        if (!alive()) return;
        if (!started) {
            // Only the part of the frame left after the delay counts as running time. With a delay
            // of 0.2 and frames of 0.15, the first frame leaves 0.05 to wait; the second starts
            // the tween and moves it by 0.10.
            if (delayLeft > dt) {
                delayLeft -= dt;
                return;
            }
            dt -= delayLeft;
            begin();
            // Has to come before the division and fmod below, which need a positive duration.
            if (duration <= 0) return complete();
        }
        elapsed += dt;
        if (elapsed >= duration) {
            // A long frame may finish several loops at once. With a duration of 0.5 and elapsed at
            // 1.2, passed is 2 and 0.2 is carried into the next loop, so no time is lost between
            // loops. If loops is 2 or less but not negative, the tween completes instead.
            const auto passed = static_cast<long long>(elapsed / duration);
            if (loops >= 0 && loopsDone + passed >= std::max(loops, 1)) return complete();
            loopsDone += passed;
            elapsed = std::fmod(elapsed, duration);
        }
        applyAt(elapsed, loopsDone);
    }

    void kill(bool withCompletion) {
        if (!alive()) return;
        if (!withCompletion) {
            ended = true;
            return;
        }
        // A tween still waiting for its delay has no start value yet, and complete needs one: a
        // Yoyo with an even loop count ends on it.
        if (!started) begin();
        complete();
    }

    const GameObject* target;
    // Tells whether the target still exists. The raw pointer above serves as an identity to
    // compare and look up, so it may outlive the object.
    std::weak_ptr<const void> life;
    std::unique_ptr<TweenDriver> driver;
    float duration;
    float delayLeft = 0;
    Ease ease = Ease::Unset;
    float overshoot = kDefaultOvershoot;
    float period = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool realTime = false;
    std::function<void()> onComplete;

private:
    void begin() {
        started = true;
        driver->begin();
    }
    void applyAt(float time, long long loop) {
        // Loops count from 0, so the odd ones run backwards by mirroring the time: 0.2 into a loop
        // of 0.5 is shown as 0.3. The easing curve is thereby retraced, not applied afresh from
        // the other end.
        const bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
        driver->apply(*this, backwards ? duration - time : time);
    }
    void complete() {
        // Shows the end of the last loop. A Yoyo of 2 loops ends in loop 1, which is backwards, so
        // time becomes 0 and the value returns to its start. An endless tween killed with
        // completion is treated as loop 0 and lands on its end value.
        applyAt(duration, std::max(loops, 1) - 1);
        // Set before the callback runs, so a kill from inside it finds the tween dead and does not
        // complete it again.
        ended = true;
        // Moved out first: the callback may start tweens or kill this one.
        if (auto callback = std::move(onComplete)) callback();
    }

    bool started = false;
    bool ended = false;
    float elapsed = 0;
    long long loopsDone = 0;
};

namespace {

// How a driver reads and writes its value: through functions, or straight through a Transform's
// getter and setter (or one axis of them), with no std::function call between.
template <class T>
struct FunctionAccess {
    std::function<T()> getter;
    std::function<void(T)> setter;
    T get() const { return getter(); }
    void set(T value) const { setter(value); }
};

struct PropertyAccess {
    Transform& transform;
    Vec3 (Transform::*getter)() const;
    void (Transform::*setter)(Vec3);
    Vec3 get() const { return (transform.*getter)(); }
    void set(Vec3 value) const { (transform.*setter)(value); }
};

// Reads the whole vector afresh for each write and replaces one component, so tweens on different
// axes of one property can run together without undoing each other.
struct AxisAccess {
    PropertyAccess property;
    float Vec3::*axis;
    float get() const { return property.get().*axis; }
    void set(float v) const {
        Vec3 value = property.get();
        value.*axis = v;
        property.set(value);
    }
};

struct ColorAccess {
    Colored& target;
    Color get() const { return target.color(); }
    void set(Color value) const { target.setColor(value); }
};

struct AlphaAccess {
    Colored& target;
    float get() const { return target.alpha(); }
    void set(float value) const { target.setAlpha(value); }
};

// Blends from the start value taken in begin to a fixed end. Each loop reuses that start value; it
// is not read again.
template <class T, class Access>
class ValueDriver final : public TweenDriver {
public:
    ValueDriver(Access access, T end) : access_(std::move(access)), end_(end) {}

    void begin() override { start_ = access_.get(); }
    void apply(const Tween& tween, float time) override {
        const float u = tween.eased(time, tween.duration);
        // At full progress the end is written as given, free of the rounding a blend could add.
        access_.set(u == 1 ? end_ : lerp(start_, end_, u));
    }

private:
    Access access_;
    T start_{};
    T end_;
};

// Keyframe offsets added to the start value, each segment eased on its own.
class PathDriver final : public TweenDriver {
public:
    PathDriver(PropertyAccess access, std::vector<Keyframe> keyframes, bool snapping)
        : access_(access), keyframes_(std::move(keyframes)), snapping_(snapping) {}

    void begin() override { start_ = access_.get(); }
    // Needs at least one keyframe, since the last one supplies the final offset.
    void apply(const Tween& tween, float time) override {
        // At the end exactly on the last keyframe, whatever the rounding of the segment lengths.
        Vec3 value = start_ + (time < tween.duration ? offsetAt(tween, time) : keyframes_.back().offset);
        // Rounds the sum, not the offset: a start of 10.4 with an offset of 0.3 gives 10.7 and is
        // written as 11.
        if (snapping_) value = {std::round(value.x), std::round(value.y), std::round(value.z)};
        access_.set(value);
    }

private:
    Vec3 offsetAt(const Tween& tween, float time) const {
        Vec3 from{};
        // Walks the segments, taking off the length of each one passed. With lengths 0.1 and 0.2,
        // time 0.25 is 0.15 into the second, which is eased over its own 0.2. A segment of zero
        // length is stepped over, and time beyond the sum of the lengths holds the last offset.
        for (const Keyframe& k : keyframes_) {
            if (time < k.duration) return lerp(from, k.offset, tween.eased(time, k.duration));
            time -= k.duration;
            from = k.offset;
        }
        return from;
    }

    PropertyAccess access_;
    std::vector<Keyframe> keyframes_;
    bool snapping_;
    Vec3 start_{};
};

}  // namespace

// A handle can outlast its tween in two ways: the lock fails once the sweep has removed it, and
// the alive test covers one that has ended but is still listed.
Tween* TweenRef::live() const {
    const std::shared_ptr<Tween> tween = tween_.lock();
    // The manager owns every tween that has not ended, so the pointer outlives this lock.
    return tween && tween->alive() ? tween.get() : nullptr;
}

TweenRef& TweenRef::setEase(Ease ease, float overshootOrAmplitude, float period) {
    if (Tween* t = live()) {
        t->ease = ease;
        t->overshoot = overshootOrAmplitude;
        t->period = period;
    }
    return *this;
}

TweenRef& TweenRef::setDelay(float seconds) {
    // Replaces whatever is left of the delay. Once the tween has started, the value is no longer
    // read.
    if (Tween* t = live()) t->delayLeft = std::max(0.0f, seconds);
    return *this;
}

TweenRef& TweenRef::setLoops(int loops, LoopType type) {
    if (Tween* t = live()) {
        t->loops = loops;
        t->loopType = type;
    }
    return *this;
}

TweenRef& TweenRef::setUpdate(bool realTime) {
    if (Tween* t = live()) t->realTime = realTime;
    return *this;
}

TweenRef& TweenRef::onComplete(std::function<void()> callback) {
    if (Tween* t = live()) t->onComplete = std::move(callback);
    return *this;
}

void TweenRef::kill(bool complete) {
    if (Tween* t = live()) t->kill(complete);
}

bool TweenRef::isActive() const { return live() != nullptr; }

TweenManager::TweenManager(Runtime& runtime) : Service(FramePhase::LateUpdate), runtime_(runtime) {}

TweenManager::~TweenManager() = default;

// Takes T from the std::function types, so the three public wrappers below pass real std::function
// objects and give it float, Vec3 and Color.
template <class T>
TweenRef TweenManager::tweenValue(GameObject& target, std::function<T()> getter, std::function<void(T)> setter, T end,
                                  float duration) {
    auto driver = std::make_unique<ValueDriver<T, FunctionAccess<T>>>(
        FunctionAccess<T>{std::move(getter), std::move(setter)}, end);
    return add(std::make_shared<Tween>(target, std::move(driver), duration));
}

TweenRef TweenManager::tweenFloat(GameObject& target, std::function<float()> getter, std::function<void(float)> setter,
                                  float end, float duration) {
    return tweenValue(target, std::move(getter), std::move(setter), end, duration);
}

TweenRef TweenManager::tweenVec3(GameObject& target, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                                 Vec3 end, float duration) {
    return tweenValue(target, std::move(getter), std::move(setter), end, duration);
}

TweenRef TweenManager::tweenColor(GameObject& target, std::function<Color()> getter, std::function<void(Color)> setter,
                                  Color end, float duration) {
    return tweenValue(target, std::move(getter), std::move(setter), end, duration);
}

TweenRef TweenManager::tweenProperty(GameObject& target, const Property& property, Vec3 end, float duration) {
    const PropertyAccess access{target.transform(), property.get, property.set};
    return add(
        std::make_shared<Tween>(target, std::make_unique<ValueDriver<Vec3, PropertyAccess>>(access, end), duration));
}

TweenRef TweenManager::tweenAxis(GameObject& target, const Property& property, float Vec3::*axis, float end,
                                 float duration) {
    const AxisAccess access{{target.transform(), property.get, property.set}, axis};
    return add(
        std::make_shared<Tween>(target, std::make_unique<ValueDriver<float, AxisAccess>>(access, end), duration));
}

TweenRef TweenManager::color(Colored& target, Color end, float duration) {
    return add(std::make_shared<Tween>(
        target.gameObject(), std::make_unique<ValueDriver<Color, ColorAccess>>(ColorAccess{target}, end), duration));
}

TweenRef TweenManager::fade(Colored& target, float alpha, float duration) {
    return add(std::make_shared<Tween>(
        target.gameObject(), std::make_unique<ValueDriver<float, AlphaAccess>>(AlphaAccess{target}, alpha), duration));
}

TweenRef TweenManager::tweenPath(GameObject& target, const Property& property, std::vector<Keyframe> keyframes,
                                 bool snapping, float duration) {
    const PropertyAccess access{target.transform(), property.get, property.set};
    return add(std::make_shared<Tween>(target, std::make_unique<PathDriver>(access, std::move(keyframes), snapping),
                                       duration));
}

// Every tween enters here, which keeps the count per target in step with the list. The handle gets
// a weak pointer, so dropping it does not stop the tween.
TweenRef TweenManager::add(std::shared_ptr<Tween> tween) {
    ++listedFor_[tween->target];
    tweens_.push_back(tween);
    return TweenRef(tween);
}

bool TweenManager::hasListed(const GameObject& target) const { return listedFor_.contains(&target); }

void TweenManager::killTweensOf(const GameObject& target, bool complete) {
    // A pooled effect kills the tweens of its pieces each time it plays, mostly when they have none.
    if (!hasListed(target)) return;
    // By index: completion callbacks may add tweens.
    for (size_t i = 0, n = tweens_.size(); i < n; ++i)
        if (tweens_[i]->target == &target) tweens_[i]->kill(complete);
}

bool TweenManager::isTweening(const GameObject& target) const {
    return hasListed(target) && std::any_of(tweens_.begin(), tweens_.end(),
                                            [&](const auto& t) { return t->target == &target && t->alive(); });
}

size_t TweenManager::count() const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->alive(); }));
}

void TweenManager::runPhase() {
    const float scaled = runtime_.deltaTime();
    const float real = runtime_.unscaledDeltaTime();
    // Tweens added by callbacks during the pass land past n and wait for the next frame. Each
    // Tween lives on the heap, so growing the vector does not move it.
    for (size_t i = 0, n = tweens_.size(); i < n; ++i) {
        Tween& tween = *tweens_[i];
        tween.advance(tween.realTime ? real : scaled);
    }
    // Drops tweens that completed, were killed or lost their target. The target may already be
    // gone here, so its address is used purely as a key. Erasing the entry at zero is what lets
    // hasListed answer by the key alone.
    std::erase_if(tweens_, [this](const auto& t) {
        if (t->alive()) return false;
        const auto listed = listedFor_.find(t->target);
        if (--listed->second == 0) listedFor_.erase(listed);
        return true;
    });
}

}  // namespace engine
