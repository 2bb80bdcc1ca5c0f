/*
 * Turns clip motions into poses and keeps a skeleton's clips. A motion is a list of channels: each
 * scales its peak pose by a wave's weight at time t, and poseAt() combines the results, starting
 * from the rest pose. The functions in the motion namespace only fill in channels for such lists.
 * addClip() puts a clip's events in order before storing it, and lookups go by name through the
 * stored clips.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// With one cycle, Swing gives 1 at t = 0.25 and -1 at 0.75, and Pulse peaks at 0.5. Shake with 3
// cycles gives -0.75 at 0.25. With whole cycles every wave is back at 0, up to rounding, when t is
// 1, so a looping clip does not jump.
float weight(MotionWave wave, float cycles, float t) {
    switch (wave) {
        case MotionWave::Swing: return std::sin(2 * kPi * cycles * t);
        case MotionWave::Pulse: return std::fabs(std::sin(kPi * cycles * t));
        case MotionWave::Shake: return std::sin(2 * kPi * cycles * t) * (1 - t);
    }
    return 0;
}

}  // namespace

Pose Pose::combined(const Pose& other) const {
    return {offset + other.offset, rotation + other.rotation, {scale.x * other.scale.x, scale.y * other.scale.y},
            multiply(tint, other.tint)};
}

Affine Pose::affine(Vec2 size) const {
    return Affine::trs({offset.x * size.x, offset.y * size.y, 0}, rotation, {scale.x, scale.y, 1});
}

Pose MotionChannel::at(float t) const {
    // A t outside 0 to 1 holds the pose of the nearer end.
    const float w = weight(wave, cycles, std::clamp(t, 0.0f, 1.0f));
    // Scale moves away from 1, not 0: a peak of 1.02 gives 1.02 at weight 1 and 0.98 at weight -1.
    // The tint takes the weight's size, as a negative factor would push the colour past white.
    return {peak.offset * w, peak.rotation * w,
            {1 + (peak.scale.x - 1) * w, 1 + (peak.scale.y - 1) * w},
            lerp(Color::white(), peak.tint, std::fabs(w))};
}

Pose poseAt(const Motion& motion, float t) {
    Pose pose;
    for (const MotionChannel& channel : motion) pose = pose.combined(channel.at(t));
    return pose;
}

namespace motion {

MotionChannel bob(float height, float cycles) { return {MotionWave::Swing, cycles, {.offset = {0, height}}}; }

MotionChannel breathe(float amount, float cycles) {
    // Width goes against height: 0.02 peaks at 0.99 wide and 1.02 high, and half a cycle later
    // gives 1.01 and 0.98.
    return {MotionWave::Swing, cycles, {.scale = {1 - amount / 2, 1 + amount}}};
}

MotionChannel squash(float amount, float cycles) {
    return {MotionWave::Pulse, cycles, {.scale = {1 + amount, 1 - amount}}};
}

MotionChannel shake(float degrees, float cycles) { return {MotionWave::Shake, cycles, {.rotation = degrees}}; }

MotionChannel lunge(Vec2 offset) { return {MotionWave::Pulse, 1, {.offset = offset}}; }

MotionChannel flash(Color tint) { return {MotionWave::Pulse, 1, {.tint = tint}}; }

Motion idle() { return {bob(0.015f), breathe(0.02f)}; }

Motion hit() { return {squash(0.12f), shake(5, 3), flash({1, 0.35f, 0.35f})}; }

Motion attack() { return {lunge({0.25f, 0})}; }

}  // namespace motion

SkeletonData& SkeletonData::addClip(AnimationClip clip) {
    // Must come before the events are clamped, since std::clamp needs its upper bound to be no
    // less than its lower one.
    clip.duration = std::max(0.0f, clip.duration);
    for (AnimationEvent& event : clip.events) event.time = std::clamp(event.time, 0.0f, clip.duration);
    // Stable, so events at the same time keep the order they were given in. In a 1 s clip, times
    // 1.4 and 0.5 end up as 0.5 and 1.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    auto same = std::find_if(clips_.begin(), clips_.end(), [&](const AnimationClip& c) { return c.name == clip.name; });
    // Replacing keeps the clip's address, so pointers from findClip() then see the new contents.
    // Adding a new name may move all clips and leave such pointers dangling, those in track
    // entries included, so add clips before playing any.
    if (same != clips_.end())
        *same = std::move(clip);
    else
        clips_.push_back(std::move(clip));
    return *this;
}

const AnimationClip* SkeletonData::findClip(std::string_view clipName) const {
    auto it = std::find_if(clips_.begin(), clips_.end(), [&](const AnimationClip& c) { return c.name == clipName; });
    return it == clips_.end() ? nullptr : &*it;
}

bool SkeletonData::hasEvent(std::string_view eventName) const {
    return std::any_of(clips_.begin(), clips_.end(), [&](const AnimationClip& clip) {
        return std::any_of(clip.events.begin(), clip.events.end(),
                           [&](const AnimationEvent& event) { return event.name == eventName; });
    });
}

}  // namespace engine
