/*
 * Builds the keyframe paths of shakes and punches. timedKeyframes fixes the number of keyframes
 * and their durations, then each builder fills in the offsets of all but the last, which stays
 * zero.
 */
#include "engine/tween/Shake.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The keyframes with their durations set and their offsets zero.
std::vector<Keyframe> timedKeyframes(float duration, int vibrato, bool fading) {
    const int count = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    std::vector<Keyframe> keys(static_cast<size_t>(count));
    float sum = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        keys[i].duration = fading ? static_cast<float>(i + 1) : 1.0f;
        sum += keys[i].duration;
    }
    // Scales the weights to add up to duration: 10 fading keyframes over 1 s weigh 1 to 10, sum
    // 55, so the first lasts about 0.018 s and the last about 0.18 s.
    for (Keyframe& k : keys) k.duration *= duration / sum;
    return keys;
}

// What is left of the strength at keyframe i of n when it fades.
float fade(size_t i, size_t n) { return 1 - static_cast<float>(i) / static_cast<float>(n); }

}  // namespace

std::vector<Keyframe> shakeKeyframes(Random& random, const ShakeDef& shake) {
    std::vector<Keyframe> keys = timedKeyframes(shake.duration, shake.vibrato, shake.fadeOut);
    float angle = random.range(0.0f, 360.0f);
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        // The first keyframe keeps the random starting angle, so each moving keyframe costs one
        // draw from random.
        if (i > 0) angle = angle - 180 + random.range(-shake.randomness, shake.randomness);
        const float m = shake.fadeOut ? fade(i, keys.size()) : 1;
        const float radians = angle * kDegToRad;
        keys[i].offset = {shake.strength.x * m * std::cos(radians), shake.strength.y * m * std::sin(radians), 0};
    }
    return keys;
}

std::vector<Keyframe> punchKeyframes(Vec3 punch, float duration, int vibrato, float elasticity) {
    std::vector<Keyframe> keys = timedKeyframes(duration, vibrato, true);
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    // With 4 keyframes and elasticity 0.5, punch is multiplied by 1, -0.375, 0.5 and finally 0.
    for (size_t i = 0; i + 1 < keys.size(); ++i)
        keys[i].offset = punch * (fade(i, keys.size()) * (i % 2 == 1 ? -elasticity : 1.0f));
    return keys;
}

}  // namespace engine
