#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {

// One segment of a shake or punch path: how long it takes to move from the previous keyframe's
// offset (zero for the first) to this one. Offsets are relative to the value when the tween starts;
// the last keyframe is always zero so the path ends where it began.
struct Keyframe {
    Vec3 offset;
    float duration = 0;
};

// A shake of a position or scale around its start value: trunc(vibrato × duration) keyframes, at
// least 2, each offset up to `strength` (only x and y move). Each direction turns about half a circle
// from the previous one, give or take `randomness` degrees. With fade-out the segments grow longer and
// the offsets smaller towards the end; snapping rounds the shaken value to whole units.
struct ShakeDef {
    float duration = 1;
    Vec3 strength{1, 1, 1};
    int vibrato = 10;
    float randomness = 90;
    bool snapping = false;
    bool fadeOut = true;
};

std::vector<Keyframe> shakeKeyframes(Random& random, const ShakeDef& shake);

// The punch, then alternately back (scaled by elasticity) and forth, fading to zero.
std::vector<Keyframe> punchKeyframes(Vec3 punch, float duration, int vibrato, float elasticity);

}  // namespace engine
