/*
 * Feeds small clips of known values to a Mixer and checks the exact frames that come out and the
 * frame on which each voice ends. Output is interleaved stereo and passes through the limiter,
 * which delays it: mixFrames() returns it raw, while heard() drops the delay so that index 0 is
 * the first new frame. Both move the voices on, as does skip(), which makes no sound, so the frame
 * counts in a test add up across calls. Levels are mostly picked so that a sum shows which voices
 * took part.
 */
#include "engine/audio/Mixer.h"

#include "tests/engine/audio/Signal.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

using test::clipOf;

ClipPtr level(int frames, float value) { return clipOf(std::vector<float>(frames, value)); }

std::vector<float> mixFrames(Mixer& mixer, int frames) {
    std::vector<float> out(2 * frames, -7.0f);  // mix() must overwrite, not add
    mixer.mix(out.data(), frames);
    return out;
}

// What is heard of the voices' next frames: the limiter gives them out after its look-ahead, so the
// voices move on by that much more.
std::vector<float> heard(Mixer& mixer, int frames) {
    std::vector<float> out = mixFrames(mixer, frames + mixer.latencyFrames());
    out.erase(out.begin(), out.begin() + 2 * mixer.latencyFrames());
    return out;
}

// Length in frames of the mixer's glide, the ramp that spreads a change of volume or pitch hold.
int glideFrames(const Mixer& mixer) { return static_cast<int>(std::lround(Mixer::kGlideSeconds * mixer.sampleRate())); }

struct LifetimeCase {
    const char* name;
    int mixerRate;
    float pitch;
    // Clip frames used per output frame are the pitch times 44100 over the mixer's rate: pitch 0.5
    // needs 200 frames, while a 22050 Hz mixer needs only 50.
    int framesPlayed;  // of a 100-frame clip
};

class VoiceLifetime : public testing::TestWithParam<std::tuple<LifetimeCase, bool>> {};

// Mixing and skipping must end a voice on the same frame.
TEST_P(VoiceLifetime, EndsAfterItsClipAtItsRate) {
    const auto& [c, skipping] = GetParam();
    Mixer mixer(c.mixerRate);
    VoiceId id = mixer.play(level(100, 0.5f), {.pitch = c.pitch});
    // Both arms of the conditional must be void, so the vector from mixFrames() is cast away.
    auto run = [&](int frames) { skipping ? mixer.skip(frames) : void(mixFrames(mixer, frames)); };
    run(c.framesPlayed - 1);
    EXPECT_TRUE(mixer.isPlaying(id));
    run(1);
    EXPECT_FALSE(mixer.isPlaying(id));
}

// Test names may hold only letters and digits and must differ, hence a suffix such as "HalfSkip"
// for the second parameter.
std::string lifetimeName(const testing::TestParamInfo<VoiceLifetime::ParamType>& info) {
    const auto& [c, skipping] = info.param;
    return std::string(c.name) + (skipping ? "Skip" : "Mix");
}

INSTANTIATE_TEST_SUITE_P(Mixer, VoiceLifetime,
                         testing::Combine(testing::Values(LifetimeCase{"Normal", 44100, 1, 100},
                                                          LifetimeCase{"Double", 44100, 2, 50},
                                                          LifetimeCase{"Half", 44100, 0.5f, 200},
                                                          LifetimeCase{"HalfRateDevice", 22050, 1, 50}),
                                          testing::Bool()),
                         lifetimeName);

TEST(Mixer, LoopsKeepPlayingAndPitchZeroHoldsInSilence) {
    Mixer mixer;
    VoiceId looped = mixer.play(level(100, 0.25f), {.loop = true});
    VoiceId held = mixer.play(level(100, 0.25f), {.pitch = 0});
    // Ten and a half passes of the looped clip, so the mix that follows begins in the middle of
    // one.
    mixer.skip(1050);
    std::vector<float> out = heard(mixer, 1000);
    EXPECT_TRUE(mixer.isPlaying(looped));
    EXPECT_TRUE(mixer.isPlaying(held));
    EXPECT_FLOAT_EQ(out.back(), 0.25f);  // the held voice adds no constant level
    mixer.stop(looped);
    for (float sample : heard(mixer, 100)) EXPECT_EQ(sample, 0);

    looped = mixer.play(level(100, 0.25f), {.loop = true});
    mixer.setPitch(held, 1);
    // Exactly one clip length: the held voice, now moving, reaches its end, while the looped one
    // wraps round.
    mixFrames(mixer, 100);
    EXPECT_FALSE(mixer.isPlaying(held));
    EXPECT_TRUE(mixer.isPlaying(looped));
}

TEST(Mixer, StopSilencesOnlyThatVoice) {
    Mixer mixer;
    // The two levels differ, so the 0.125 heard below can only be the second voice.
    VoiceId a = mixer.play(level(1000, 0.25f));
    VoiceId b = mixer.play(level(1000, 0.125f));
    mixer.stop(a);
    EXPECT_FALSE(mixer.isPlaying(a));
    EXPECT_TRUE(mixer.isPlaying(b));
    EXPECT_FLOAT_EQ(heard(mixer, 10)[0], 0.125f);
    mixer.stopAll();
    EXPECT_FALSE(mixer.isPlaying(b));
    for (float s : heard(mixer, 10)) EXPECT_EQ(s, 0.0f);
}

TEST(Mixer, VolumesScaleTheVoiceAndTheWhole) {
    Mixer mixer;
    VoiceId id = mixer.play(level(10000, 0.4f), {.volume = 0.5f});
    EXPECT_FLOAT_EQ(heard(mixer, 1)[0], 0.2f);
    mixer.setVolume(id, 1);
    mixer.setMasterVolume(0.5f);
    // 0.4 × 1 × 0.5 gives 0.2 again. The last frame is read because the voice's own volume needs
    // the whole glide to get there.
    EXPECT_FLOAT_EQ(heard(mixer, glideFrames(mixer)).back(), 0.2f);
    mixer.setMasterVolume(0);
    for (float s : heard(mixer, 100)) EXPECT_EQ(s, 0.0f);
    EXPECT_TRUE(mixer.isPlaying(id));  // silent, yet still moving on
}

TEST(Mixer, SlowPitchInterpolatesBetweenSamplesOnBothChannels) {
    Mixer mixer;
    mixer.play(clipOf({0.0f, 0.2f, 0.4f}), {.pitch = 0.5f});
    std::vector<float> out = heard(mixer, 7);
    // Half a sample per frame reads the clip at 0, 0.5, 1 and so on. Frame 5 stands at 2.5, midway
    // between the last 0.4 and silence, hence 0.2; frame 6 is past the end and is checked below
    // for an exact zero.
    const float expected[] = {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.2f, 0};  // fades to silence past the last sample
    for (int f = 0; f < 6; ++f) {
        EXPECT_FLOAT_EQ(out[2 * f], expected[f]) << f;
        EXPECT_EQ(out[2 * f], out[2 * f + 1]);
    }
    EXPECT_EQ(out[12], 0.0f);
}

// The pause of a voice (pitch 0) and its resumption glide, out as well as in: neither clicks.
TEST(Mixer, AHoldFadesOutAndBackIn) {
    Mixer mixer;
    const VoiceId id = mixer.play(level(44100, 0.5f), {.loop = true});
    heard(mixer, 100);
    // Going between 0 and 0.5 evenly over the glide allows this much change per frame, with 1% for
    // rounding. The clip is a constant level, so a larger step could only come from the mixer.
    const float most = 0.5f / static_cast<float>(glideFrames(mixer)) * 1.01f;  // a step of the glide
    const auto expectGlide = [&](const std::vector<float>& out, float from, float to) {
        EXPECT_NEAR(out[0], from, most);
        for (std::size_t i = 2; i < out.size(); i += 2) ASSERT_LE(std::abs(out[i] - out[i - 2]), most) << i / 2;
        EXPECT_EQ(out.back(), to);
    };
    mixer.setPitch(id, 0);
    // The 10 extra frames let the glide finish, since the last one must match its target exactly.
    expectGlide(heard(mixer, glideFrames(mixer) + 10), 0.5f, 0);
    mixer.setPitch(id, 1);
    expectGlide(heard(mixer, glideFrames(mixer) + 10), 0, 0.5f);
}

TEST(Mixer, LoudSumsStayUnderTheLimitersCeiling) {
    Mixer mixer;
    // Eight voices of 0.3 add up to 2.4, far above the ceiling. The end of the mix must sit right
    // at the ceiling, so the sum is limited and not merely made quiet.
    for (int voices = 1; voices <= 8; ++voices) mixer.play(level(4000, 0.3f));
    const std::vector<float> out = mixFrames(mixer, 4000);
    for (float s : out) ASSERT_LE(std::abs(s), Limiter::kCeiling);
    EXPECT_NEAR(out.back(), Limiter::kCeiling, 1e-4f);
}

TEST(Mixer, AClipNotMadeYetWaitsSilentAtItsStart) {
    Mixer mixer(kClipSampleRate);
    auto clip = std::make_shared<const AudioClip>("later", [] { return std::vector<float>(100, 0.5f); });
    const VoiceId id = mixer.play(clip, {});
    ASSERT_NE(id, kNoVoice);
    EXPECT_EQ(mixFrames(mixer, 10), std::vector<float>(20, 0.0f));
    // Ten times the clip's length, yet the voice neither ends nor moves while the samples are not
    // there.
    mixer.skip(1000);
    EXPECT_TRUE(mixer.isPlaying(id));
    clip->make();
    const std::vector<float> out = heard(mixer, 10);
    EXPECT_NEAR(out[0], 0.5f, 1e-6f);  // from its first sample
    // heard() moved the voice by 10 frames plus the look-ahead; this adds the rest of its 100, so
    // it ends here only if it began at its first sample.
    mixer.skip(90 - mixer.latencyFrames());
    EXPECT_FALSE(mixer.isPlaying(id));
}

TEST(Mixer, TakesVoicesOverWithTheirIdsPlacesAndVolume) {
    Mixer silent(kClipSampleRate), device(kClipSampleRate);
    silent.setMasterVolume(0.5f);
    const VoiceId id = silent.play(level(100, 1), {.volume = 0.5f});
    silent.skip(90);
    device.takeVoices(silent);
    EXPECT_FALSE(silent.isPlaying(id));
    EXPECT_TRUE(device.isPlaying(id));
    EXPECT_FLOAT_EQ(device.masterVolume(), 0.5f);
    EXPECT_GT(device.play(level(10, 1), {}), id);  // new ids never repeat a carried one
    // The voice had played 90 of its 100 frames in the other mixer, so it ends after 10 only if
    // its place came along.
    device.skip(10);
    EXPECT_FALSE(device.isPlaying(id));
}

TEST(Mixer, NothingToPlayGivesNoVoice) {
    Mixer mixer;
    EXPECT_EQ(mixer.play(nullptr), kNoVoice);
    // Looping makes no exception for an empty clip, which has no frame to repeat.
    EXPECT_EQ(mixer.play(clipOf({}), {.loop = true}), kNoVoice);
    EXPECT_FALSE(mixer.isPlaying(kNoVoice));
}

}  // namespace
}  // namespace engine
