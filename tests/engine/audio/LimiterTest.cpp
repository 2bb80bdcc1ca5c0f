#include "engine/audio/Limiter.h"

#include "engine/core/Math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr int kRate = 44100;

// Interleaved stereo of one tone on both channels, at an amplitude that changes at the given frames.
std::vector<float> tone(const std::vector<std::pair<int, float>>& amplitudeFrom, int frames) {
    std::vector<float> out(2 * static_cast<std::size_t>(frames));
    float amplitude = 0;
    for (int f = 0; f < frames; ++f) {
        for (const auto& [at, a] : amplitudeFrom)
            if (f == at) amplitude = a;
        out[2 * f] = out[2 * f + 1] = amplitude * std::sin(2 * kPi * 220 * static_cast<float>(f) / kRate);
    }
    return out;
}

std::vector<float> limited(std::vector<float> in) {
    Limiter limiter(kRate);
    // In blocks of many sizes, as a device asks for them.
    for (std::size_t at = 0, block = 1; at < in.size() / 2; at += block, block = block * 3 % 1021 + 1)
        limiter.process(in.data() + 2 * at, static_cast<int>(std::min(block, in.size() / 2 - at)));
    return in;
}

TEST(Limiter, PassesQuietSoundUntouchedAfterItsLookAhead) {
    const std::vector<float> in = tone({{0, 0.8f}}, 2000);
    const std::vector<float> out = limited(in);
    const int latency = Limiter(kRate).latencyFrames();
    EXPECT_GT(latency, 0);
    EXPECT_LT(latency, kRate / 100);  // under 10 ms: no one hears it late
    for (int i = 0; i < 2 * latency; ++i) ASSERT_EQ(out[i], 0) << i;
    for (std::size_t i = 2 * latency; i < out.size(); ++i) ASSERT_EQ(out[i], in[i - 2 * latency]) << i;
}

// A sudden loud sound is turned down before it comes out, never above the ceiling, with a gain that
// glides rather than jumps, and the quiet sound after it comes back to its own level.
TEST(Limiter, KeepsASuddenLoudSoundUnderTheCeilingAndLetsGoAfter) {
    const std::vector<float> in = tone({{0, 0.5f}, {10000, 4.0f}, {20000, 0.5f}}, 60000);
    const std::vector<float> out = limited(in);
    const int latency = Limiter(kRate).latencyFrames();
    const auto gainAt = [&](std::size_t f) { return out[2 * f] / in[2 * (f - latency)]; };
    const auto clear = [&](std::size_t f) { return std::abs(in[2 * (f - latency)]) > 0.1f; };  // of rounding
    float peak = 0, steepest = 0;
    for (std::size_t f = latency + 1; f < out.size() / 2; ++f) {
        peak = std::max(peak, std::abs(out[2 * f]));
        if (clear(f) && clear(f - 1)) steepest = std::max(steepest, std::abs(gainAt(f) - gainAt(f - 1)));
    }
    EXPECT_LE(peak, Limiter::kCeiling);
    EXPECT_LE(steepest, 1.0f / static_cast<float>(latency + 1) + 1e-4f);
    EXPECT_GT(peak, Limiter::kCeiling * 0.99f);  // limited, not silenced
    const std::size_t late = 2 * 59000;          // 0.9 s after the loud part
    EXPECT_NEAR(out[late], in[late - 2 * latency], 1e-3f);
}

}  // namespace
}  // namespace engine
