/*
 * Checks the saturating helpers for unsigned 64-bit balances at and just past their limits: sums
 * stop at the type's maximum, differences stop at zero, and a signed delta stops at whichever end
 * it would cross.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "game/data/Saturating.h"

namespace {

constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
constexpr int64_t kMinDelta = std::numeric_limits<int64_t>::min();
constexpr int64_t kMaxDelta = std::numeric_limits<int64_t>::max();

TEST(SaturatingTest, AddAndSubtractClampAtTheEdges) {
    EXPECT_EQ(game::addSaturating(1, 2), 3u);
    // Lands exactly on the maximum without clamping; one more, as in the next check, would wrap
    // round to 0 in plain unsigned arithmetic.
    EXPECT_EQ(game::addSaturating(kMax - 1, 1), kMax);
    EXPECT_EQ(game::addSaturating(kMax - 1, 2), kMax);
    EXPECT_EQ(game::addSaturating(kMax, kMax), kMax);
    EXPECT_EQ(game::subtractSaturating(5, 3), 2u);
    EXPECT_EQ(game::subtractSaturating(3, 3), 0u);
    EXPECT_EQ(game::subtractSaturating(3, 4), 0u);
    EXPECT_EQ(game::subtractSaturating(0, kMax), 0u);
}

TEST(SaturatingTest, SignedDeltaSaturatesAtZeroAndAtMax) {
    struct Case {
        uint64_t balance;
        int64_t delta;
        uint64_t expected;
    };
    // The kMinDelta rows matter because its magnitude, 2^63, has no positive int64_t form. From
    // kMax exactly 2^63 must go, leaving 2^63 - 1; from 2^63 nothing is left.
    const std::vector<Case> cases = {
        {100, 50, 150},
        {100, -50, 50},
        {100, -100, 0},
        {100, -101, 0},
        {0, kMinDelta, 0},
        {kMax, kMinDelta, kMax - (uint64_t{1} << 63)},
        {uint64_t{1} << 63, kMinDelta, 0},
        {kMax - 10, 10, kMax},
        {kMax - 10, 11, kMax},
        {kMax, kMaxDelta, kMax},
        {0, kMaxDelta, static_cast<uint64_t>(kMaxDelta)},
        {42, 0, 42},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::applyDelta(c.balance, c.delta), c.expected) << c.balance << " + " << c.delta;
}

}  // namespace
