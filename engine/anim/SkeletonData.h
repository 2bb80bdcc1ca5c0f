#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Affine.h"
#include "engine/core/Math.h"

namespace engine {

// How a skeleton is drawn at one instant, relative to its rest: applied on top of the object's
// Transform at draw time, so tweens on the Transform keep working while a clip plays.
struct Pose {
    Vec2 offset{};  // in fractions of the picture's size, so one motion suits world and UI sizes
    float rotation = 0;  // degrees, counter-clockwise
    Vec2 scale{1, 1};
    Color tint = Color::white();

    // Offsets and turns add up, scales and tints multiply.
    Pose combined(const Pose& other) const;
    // The picture's local space: size scales the offset to local units.
    Affine affine(Vec2 size) const;
};

// The shape of a motion over a clip's normalised time t in [0, 1].
enum class MotionWave {
    Swing,  // sin(2π·cycles·t): swings both ways and back to rest, for loops (bob, breathe)
    Pulse,  // |sin(π·cycles·t)|: rises and falls back `cycles` times (lunge, squash, flash)
    Shake,  // sin(2π·cycles·t)·(1 − t): a shudder fading out
};

// One part of a clip's motion: the pose moves from rest towards `peak` by the wave's weight
// (a negative weight goes the other way; the tint follows the weight's size).
struct MotionChannel {
    MotionWave wave = MotionWave::Pulse;
    float cycles = 1;
    Pose peak;

    Pose at(float t) const;
};

using Motion = std::vector<MotionChannel>;

Pose poseAt(const Motion& motion, float t);

// Building blocks for clips; sizes in fractions of the picture, angles in degrees.
namespace motion {
MotionChannel bob(float height, float cycles = 1);
MotionChannel breathe(float amount, float cycles = 1);
MotionChannel squash(float amount, float cycles = 1);
MotionChannel shake(float degrees, float cycles = 3);
MotionChannel lunge(Vec2 offset);
MotionChannel flash(Color tint);

Motion idle();    // a gentle bob and breathe
Motion hit();     // a quick squash, a shudder and a red flash
Motion attack();  // a lunge forward and back
}  // namespace motion

// A named moment of a clip, passed to the event handlers when the play head passes it.
struct AnimationEvent {
    std::string name;
    float time = 0;
};

// A picture a clip shows on top of the skeleton's own for part of its length (a flame, a swung
// tool), as a skeleton's attachment would be keyed: placed in the posed skeleton, in fractions of
// the skeleton's size, with a motion of its own over its window.
struct ClipPart {
    std::string sprite;
    Vec2 offset{};       // of the part's pivot from the skeleton's origin
    Vec2 size{1, 1};
    Vec2 pivot{0.5f, 0.5f};  // in the part's picture, as the skeleton's pivot
    float from = 0, to = 1;  // the window, in fractions of the clip's length
    Motion motion;           // over the window
};

struct AnimationClip {
    std::string name;
    float duration = 1;
    bool loop = false;  // how a state machine plays it
    std::vector<AnimationEvent> events;  // by time
    Motion motion;
    std::vector<ClipPart> parts;  // drawn over the skeleton, in this order
};

// The shared description of one skeleton: its picture and its clips by name.
class SkeletonData {
public:
    explicit SkeletonData(std::string name, std::string sprite = {}, Vec2 pivot = {0.5f, 0.5f})
        : name(std::move(name)), sprite(std::move(sprite)), pivot(pivot) {}

    std::string name;
    std::string sprite;  // resource path of the picture
    Vec2 pivot;          // the point of the picture on the object's origin; motion turns and scales about it

    // Replaces a clip of the same name; events are kept in time order, times within the clip.
    SkeletonData& addClip(AnimationClip clip);
    const AnimationClip* findClip(std::string_view clipName) const;
    // Some clip fires an event of that name.
    bool hasEvent(std::string_view eventName) const;
    const std::vector<AnimationClip>& clips() const { return clips_; }

private:
    std::vector<AnimationClip> clips_;
};

}  // namespace engine
