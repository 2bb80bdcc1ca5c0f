/*
 * Checks three ways of driving a mixer: into a WAV file, into nothing, and through an SDL device.
 * The first two move only when advance() is called, so their tests count frames exactly; the SDL
 * one is pulled by the device, so its test has to wait in real time. The WAV tests write a file,
 * let the output finish it, then read the bytes back through Wav.
 */
#include "engine/audio/AudioOutput.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/audio/WavFileOutput.h"

#include "tests/engine/audio/Signal.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace engine {
namespace {

using test::clipOf;

// Reads a finished file as little-endian fields, with the samples starting at byte 44. Offsets are
// not checked, so a test asserts the size before it looks inside.
struct Wav {
    std::vector<unsigned char> bytes;

    std::uint32_t u32(std::size_t at) const {
        // The top byte is widened to unsigned first; as a plain int, a value of 128 or more would
        // be shifted into the sign bit.
        return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::uint32_t(bytes[at + 3]) << 24;
    }
    std::uint16_t u16(std::size_t at) const { return std::uint16_t(bytes[at] | bytes[at + 1] << 8); }
    std::string tag(std::size_t at) const { return std::string(bytes.begin() + at, bytes.begin() + at + 4); }
    // Counts left and right separately: index 3 is the right sample of the second frame, at byte
    // 50.
    std::int16_t sample(std::size_t index) const { return std::int16_t(u16(44 + 2 * index)); }
    std::size_t samples() const { return (bytes.size() - 44) / 2; }
};

class WavOutput : public testing::Test {
protected:
    // Named after the running test, so tests sharing the temporary folder don't overwrite each
    // other's file.
    std::filesystem::path path = std::filesystem::path(testing::TempDir()) /
                                 (std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".wav");

    // Removing a file that was never made is no error, which the test of the uncreatable file
    // relies on.
    void TearDown() override { std::filesystem::remove(path); }

    Wav read() const {
        std::ifstream in(path, std::ios::binary);
        return {std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {})};
    }

    // Half a second of 60 fps frames: 22050 stereo frames of 16 bits.
    static void runHalfASecond(AudioOutput& output) {
        // Each step is 44100 / 60 = 735 frames, so 30 of them make exactly 22050.
        for (int frame = 0; frame < 30; ++frame) output.advance(1.0 / 60);
    }
};

TEST_F(WavOutput, WritesAValidHeaderAndThePlayedClip) {
    // Kept outside the block because the output, and its mixer, are gone by the time the samples
    // are checked.
    std::size_t latency = 0;
    {
        WavFileOutput output(path);
        latency = static_cast<std::size_t>(output.mixer().latencyFrames());
        output.mixer().play(clipOf(std::vector<float>(test::frameAt(0.25), 0.5f)));
        runHalfASecond(output);
    }  // the destructor finishes the header
    const Wav wav = read();
    ASSERT_EQ(wav.bytes.size(), 44u + 22050 * 4);
    EXPECT_EQ(wav.tag(0), "RIFF");
    // The RIFF size leaves out the tag and the size field itself, 8 bytes.
    EXPECT_EQ(wav.u32(4), wav.bytes.size() - 8);
    EXPECT_EQ(wav.tag(8), "WAVE");
    EXPECT_EQ(wav.tag(12), "fmt ");
    EXPECT_EQ(wav.u32(16), 16u);
    EXPECT_EQ(wav.u16(20), 1);      // PCM
    EXPECT_EQ(wav.u16(22), 2);      // stereo
    EXPECT_EQ(wav.u32(24), 44100u);
    EXPECT_EQ(wav.u32(28), 44100u * 4);
    EXPECT_EQ(wav.u16(32), 4);
    EXPECT_EQ(wav.u16(34), 16);
    EXPECT_EQ(wav.tag(36), "data");
    EXPECT_EQ(wav.u32(40), 22050u * 4);

    // The clip comes out after the limiter's look-ahead.
    const std::size_t clipStart = 2 * latency, clipEnd = clipStart + 2 * test::frameAt(0.25);
    EXPECT_EQ(wav.sample(clipStart - 1), 0);
    // Half of the 16-bit range, 0.5 × 32768. The clip has one value per frame, so the right sample
    // after it must be the same.
    EXPECT_EQ(wav.sample(clipStart), 16384);
    EXPECT_EQ(wav.sample(clipStart + 1), 16384);
    EXPECT_EQ(wav.sample(clipEnd - 1), 16384);
    EXPECT_EQ(wav.sample(clipEnd), 0);
}

TEST_F(WavOutput, NothingPlayedIsSilence) {
    WavFileOutput output(path);
    runHalfASecond(output);
    output.close();
    output.close();  // a second close changes nothing
    const Wav wav = read();
    ASSERT_EQ(wav.samples(), 22050u * 2);
    EXPECT_EQ(wav.u32(40), 22050u * 4);
    for (std::size_t i = 0; i < wav.samples(); ++i) ASSERT_EQ(wav.sample(i), 0) << i;
}

TEST_F(WavOutput, AnUncreatableFileThrows) {
    EXPECT_THROW(WavFileOutput(path / "no" / "such" / "folder.wav"), std::runtime_error);
}

TEST(SilentOutput, VoicesEndInRealTime) {
    SilentOutput output;
    // The clip lasts six frames of 1/60 s: after five, 0.083 s, it must still play, and the sixth
    // ends it.
    VoiceId once = output.mixer().play(clipOf(std::vector<float>(test::frameAt(0.1), 0.5f)));
    VoiceId looped = output.mixer().play(clipOf(std::vector<float>(test::frameAt(0.1), 0.5f)), {.loop = true});
    for (int frame = 0; frame < 5; ++frame) output.advance(1.0 / 60);
    EXPECT_TRUE(output.mixer().isPlaying(once));
    output.advance(1.0 / 60);  // 0.1 s in all
    EXPECT_FALSE(output.mixer().isPlaying(once));
    output.advance(10);
    EXPECT_TRUE(output.mixer().isPlaying(looped));
}

TEST(SdlAudioOutput, OpensOnTheDummyDriverAndPullsTheMix) {
    // Has to be set before the output is made, since SDL picks its driver when audio is
    // initialised. The last argument replaces a value already in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<SdlAudioOutput> output;
    try {
        output = std::make_unique<SdlAudioOutput>();
    } catch (const std::runtime_error& e) {
        GTEST_SKIP() << "no audio device: " << e.what();
    }
    EXPECT_GT(output->mixer().sampleRate(), 0);

    VoiceId id = output->mixer().play(clipOf(std::vector<float>(test::frameAt(0.05), 0.1f)));
    // Nothing here calls advance(), so the test can only poll. The deadline turns a device that
    // never pulls into a failed check instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (output->mixer().isPlaying(id) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(output->mixer().isPlaying(id));
}

}  // namespace
}  // namespace engine
