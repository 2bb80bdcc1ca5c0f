#pragma once

#include <cstdint>
#include <limits>

namespace game {

// Balances, hit points and damage are unsigned 64-bit: every change saturates instead of wrapping,
// so that neither a huge reward nor an over-spend can turn a balance into nonsense.

constexpr uint64_t addSaturating(uint64_t a, uint64_t b) {
    const uint64_t headroom = std::numeric_limits<uint64_t>::max() - a;
    return b > headroom ? std::numeric_limits<uint64_t>::max() : a + b;
}

constexpr uint64_t subtractSaturating(uint64_t a, uint64_t b) {
    return b > a ? 0 : a - b;
}

// A signed change of an unsigned balance, clamped to [0, UINT64_MAX].
constexpr uint64_t applyDelta(uint64_t balance, int64_t delta) {
    // Negating in unsigned arithmetic keeps INT64_MIN's magnitude exact.
    return delta >= 0 ? addSaturating(balance, static_cast<uint64_t>(delta))
                      : subtractSaturating(balance, uint64_t{0} - static_cast<uint64_t>(delta));
}

constexpr uint64_t doubled(uint64_t value) { return addSaturating(value, value); }

// A stored count or level that cannot be negative; a negative value counts as 0.
constexpr uint64_t nonNegative(int64_t value) { return value > 0 ? static_cast<uint64_t>(value) : 0; }

// Factors are applied in single precision and truncated toward zero; past the u64 range it saturates.
constexpr uint64_t truncated(float value) {
    if (!(value > 0)) return 0;
    if (value >= static_cast<float>(std::numeric_limits<uint64_t>::max())) return std::numeric_limits<uint64_t>::max();
    return static_cast<uint64_t>(value);
}

constexpr uint64_t scaled(uint64_t value, float factor) { return truncated(static_cast<float>(value) * factor); }

}  // namespace game
