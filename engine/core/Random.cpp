/*
 * Draws from one 64-bit engine; an empty range returns min without drawing, so later results do
 * not shift.
 */
#include "engine/core/Random.h"

namespace engine {

int Random::range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int64_t> dist(min, static_cast<int64_t>(max) - 1);
    return static_cast<int>(dist(engine_));
}

float Random::range(float min, float max) {
    if (max <= min) return min;
    // 24 random bits map onto [0, 1] with both ends reachable.
    const auto bits = static_cast<uint32_t>(engine_() >> 40);
    // A float holds each 24-bit integer exactly, so all bits set give exactly 1.
    const float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
    return min + (max - min) * t;
}

}  // namespace engine
