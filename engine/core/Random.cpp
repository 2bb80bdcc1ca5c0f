#include "engine/core/Random.h"

namespace engine {

int Random::range(int min, int max) {
    if (max <= min) return min;
    // Not std::uniform_int_distribution: each standard library maps the bits its own way (the
    // browser build's libc++ unlike the desktop's libstdc++), and a seed must play the same game
    // on both. This is the mapping libstdc++ uses for a 64-bit generator, Lemire's multiply with a
    // rejection that keeps it unbiased, so the desktop's games stay as they were.
    __extension__ using Wide = unsigned __int128;
    const auto span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    Wide product = Wide{engine_()} * span;
    if (static_cast<uint64_t>(product) < span) {
        const uint64_t threshold = -span % span;
        while (static_cast<uint64_t>(product) < threshold) product = Wide{engine_()} * span;
    }
    return static_cast<int>(min + static_cast<int64_t>(product >> 64));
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
