/*
 * Checks the easing curves as plain functions of time, without any tween running. A table holds
 * each kind with its parameters and the values expected at three inner points, and one loop
 * compares them within a small tolerance. The ends are checked apart and without tolerance,
 * because interpolation relies on exact 0 and 1 there. The last test pins the numbers of the
 * kinds, which the loop over the ends also depends on when it casts integers to Ease.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

struct EaseCase {
    Ease ease;
    // Most rows use 1, and a few elastic rows use 2 to show how the period relates to the
    // duration.
    float duration;
    // Its meaning depends on the kind: how far the Back curves swing past the end, the amplitude
    // of the Elastic ones, and the number of flashes for the Flash ones.
    float overshoot;
    // Matters to the Elastic rows only, where 0 asks for the default period.
    float period;
    // For InQuad these are the squares of 0.25, 0.5 and 0.75. InFlash with 3 flashes spends a
    // third of the time on each, so a quarter of the duration is 0.75 into the first flash and
    // gives 0.5625, and half is midway through the second, on the way back, and gives 0.25.
    float at[3];  // at a quarter, half and three quarters of the duration
};

// Worked out in double precision from the published equations, independently of our code.
const EaseCase kCases[] = {
    {Ease::Unset, 1, kDefaultOvershoot, 0, {0.4375, 0.75, 0.9375}},
    {Ease::Linear, 1, kDefaultOvershoot, 0, {0.25, 0.5, 0.75}},
    {Ease::InSine, 1, kDefaultOvershoot, 0, {0.0761204675, 0.292893219, 0.617316568}},
    {Ease::OutSine, 1, kDefaultOvershoot, 0, {0.382683432, 0.707106781, 0.923879533}},
    {Ease::InOutSine, 1, kDefaultOvershoot, 0, {0.146446609, 0.5, 0.853553391}},
    {Ease::InQuad, 1, kDefaultOvershoot, 0, {0.0625, 0.25, 0.5625}},
    {Ease::OutQuad, 1, kDefaultOvershoot, 0, {0.4375, 0.75, 0.9375}},
    {Ease::InOutQuad, 1, kDefaultOvershoot, 0, {0.125, 0.5, 0.875}},
    {Ease::InCubic, 1, kDefaultOvershoot, 0, {0.015625, 0.125, 0.421875}},
    {Ease::OutCubic, 1, kDefaultOvershoot, 0, {0.578125, 0.875, 0.984375}},
    {Ease::InOutCubic, 1, kDefaultOvershoot, 0, {0.0625, 0.5, 0.9375}},
    {Ease::InQuart, 1, kDefaultOvershoot, 0, {0.00390625, 0.0625, 0.31640625}},
    {Ease::OutQuart, 1, kDefaultOvershoot, 0, {0.68359375, 0.9375, 0.99609375}},
    {Ease::InOutQuart, 1, kDefaultOvershoot, 0, {0.03125, 0.5, 0.96875}},
    {Ease::InQuint, 1, kDefaultOvershoot, 0, {0.0009765625, 0.03125, 0.237304688}},
    {Ease::OutQuint, 1, kDefaultOvershoot, 0, {0.762695312, 0.96875, 0.999023438}},
    {Ease::InOutQuint, 1, kDefaultOvershoot, 0, {0.015625, 0.5, 0.984375}},
    {Ease::InExpo, 1, kDefaultOvershoot, 0, {0.00552427173, 0.03125, 0.176776695}},
    {Ease::OutExpo, 1, kDefaultOvershoot, 0, {0.823223305, 0.96875, 0.994475728}},
    {Ease::InOutExpo, 1, kDefaultOvershoot, 0, {0.015625, 0.5, 0.984375}},
    {Ease::InCirc, 1, kDefaultOvershoot, 0, {0.0317541634, 0.133974596, 0.338562172}},
    {Ease::OutCirc, 1, kDefaultOvershoot, 0, {0.661437828, 0.866025404, 0.968245837}},
    {Ease::InOutCirc, 1, kDefaultOvershoot, 0, {0.0669872981, 0.5, 0.933012702}},
    {Ease::InElastic, 1, kDefaultOvershoot, 0, {-0.00552427173, -0.0528837405, -0.122378917}},
    {Ease::OutElastic, 1, kDefaultOvershoot, 0, {0.700844388, 0.97836626, 1.00552427}},
    {Ease::InOutElastic, 1, kDefaultOvershoot, 0, {0.0257966697, 0.5, 1.00185778}},
    {Ease::InBack, 1, kDefaultOvershoot, 0, {-0.0641365625, -0.0876975, 0.182590312}},
    {Ease::OutBack, 1, kDefaultOvershoot, 0, {0.817409688, 1.0876975, 1.06413656}},
    {Ease::InOutBack, 1, kDefaultOvershoot, 0, {-0.0996818437, 0.5, 1.09968184}},
    {Ease::InBounce, 1, kDefaultOvershoot, 0, {0.02734375, 0.234375, 0.52734375}},
    {Ease::OutBounce, 1, kDefaultOvershoot, 0, {0.47265625, 0.765625, 0.97265625}},
    {Ease::InOutBounce, 1, kDefaultOvershoot, 0, {0.1171875, 0.5, 0.8828125}},
    // One flash (the default overshoot truncates to 1) is the step curve itself.
    {Ease::Flash, 1, kDefaultOvershoot, 0, {0.25, 0.5, 0.75}},
    {Ease::InFlash, 1, kDefaultOvershoot, 0, {0.0625, 0.25, 0.5625}},
    {Ease::OutFlash, 1, kDefaultOvershoot, 0, {0.4375, 0.75, 0.9375}},
    {Ease::InOutFlash, 1, kDefaultOvershoot, 0, {0.125, 0.5, 0.875}},
    {Ease::InternalZero, 1, kDefaultOvershoot, 0, {1, 1, 1}},
    {Ease::InternalCustom, 1, kDefaultOvershoot, 0, {0.25, 0.5, 0.75}},
    // The default period follows the duration; a given one is in seconds.
    {Ease::OutElastic, 2, kDefaultOvershoot, 0, {0.700844388, 0.97836626, 1.00552427}},
    {Ease::InElastic, 2, kDefaultOvershoot, 0.7f, {0.00939047493, -0.00948843252, -0.276607718}},
    // An amplitude below 1 counts as 1 with a quarter-period phase.
    {Ease::OutElastic, 2, 0.5f, 0.35f, {1.1592703, 0.980515944, 1.00122927}},
    {Ease::InOutElastic, 2, 3, 0, {0.0403769118, 0.5, 1.01643802}},
    {Ease::OutBack, 1, 3, 0, {1, 1.25, 1.125}},
    {Ease::InOutBack, 1, 2.5f, 0, {-0.17578125, 0.5, 1.17578125}},
    // N flashes: forward, back, forward…; the fraction of the overshoot is dropped.
    {Ease::Flash, 1, 2, 0, {0.5, 1, 0.5}},
    {Ease::InFlash, 1, 3, 0, {0.5625, 0.25, 0.0625}},
    {Ease::OutFlash, 1, 3.9f, 0, {0.9375, 0.75, 0.4375}},
    {Ease::InOutFlash, 1, 2, 0, {0.5, 1, 0.5}},
};

TEST(Ease, MatchesThePublishedEquations) {
    for (const EaseCase& c : kCases) {
        for (int i = 0; i < 3; ++i) {
            // Gives 0.25, 0.5 and 0.75 for a duration of 1, and 0.5, 1 and 1.5 for a duration of
            // 2.
            const float time = c.duration * 0.25f * static_cast<float>(i + 1);
            // The tolerance covers float rounding against constants worked out in double. The
            // message names all parameters because several kinds occur in more than one row.
            EXPECT_NEAR(evaluateEase(c.ease, time, c.duration, c.overshoot, c.period), c.at[i], 2e-6)
                << "ease " << static_cast<int>(c.ease) << " overshoot " << c.overshoot << " period " << c.period
                << " at " << time << " of " << c.duration;
        }
    }
}

// Tweens land on their end values only if every curve is exactly 0 and 1 at its ends.
TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    // The kinds are numbered 0 to 37 without gaps, so a new kind must raise this bound to be
    // covered, here and in the number test below.
    for (int n = 0; n <= 37; ++n) {
        const Ease ease = static_cast<Ease>(n);
        // InternalZero is the one exception, since it is at 1 from the very start.
        EXPECT_EQ(evaluateEase(ease, 0, 0.7f), ease == Ease::InternalZero ? 1.0f : 0.0f) << n;
        EXPECT_EQ(evaluateEase(ease, 0.7f, 0.7f), 1.0f) << n;
        // Time beyond the duration is held at the end, so a long last frame cannot overshoot.
        EXPECT_EQ(evaluateEase(ease, 5, 0.7f), 1.0f) << "past the end " << n;
        // With no duration the curve counts as finished even at time 0, so the result is 1 and not
        // the outcome of 0 divided by 0.
        EXPECT_EQ(evaluateEase(ease, 0, 0), 1.0f) << "no duration " << n;
    }
    // An even number of flashes comes back to the start.
    EXPECT_EQ(evaluateEase(Ease::OutFlash, 1, 1, 4), 0.0f);
}

// The named checks catch a reordered enum, which the round trip alone would miss. The unknown
// numbers include the nearest ones on both sides of the valid range, -1 and 38.
TEST(Ease, NumbersMapOntoKindsAndUnknownOnesFallBackToOutQuad) {
    for (int n = 0; n <= 37; ++n) EXPECT_EQ(static_cast<int>(easeFromNumber(n)), n);
    EXPECT_EQ(easeFromNumber(0), Ease::Unset);
    EXPECT_EQ(easeFromNumber(26), Ease::InBack);
    EXPECT_EQ(easeFromNumber(34), Ease::OutFlash);
    for (int unknown : {-1, 38, 1000}) EXPECT_EQ(easeFromNumber(unknown), Ease::OutQuad) << unknown;
}

}  // namespace
