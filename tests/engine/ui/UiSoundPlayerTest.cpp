/*
 * Checks the loudness, voice limit and name handling of the UI sound player by measuring what it
 * really puts out. Each test builds a Recording, plays sounds through its player, then calls
 * recorded(), which runs the game, closes the WAV file and returns samples to compare. Sounds must
 * be started before recorded(), since nothing is captured after it.
 */
#include "tests/engine/audio/Signal.h"
#include "engine/ui/UiSoundPlayer.h"

#include "engine/audio/WavFileOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {
namespace {

// Every sample has the same value, so overlapping voices add up to a level that can be worked out
// by hand.
ClipPtr constant(float value) { return std::make_shared<const AudioClip>("test", std::vector<float>(44100, value)); }

// Takes the largest magnitude of either sign; an empty span gives 0.
float peakOf(std::span<const float> samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

// A game whose sound goes to a WAV file, read back once it has run a quarter of a second.
class Recording {
public:
    Runtime runtime;
    // Must stay declared after runtime, which its initializer uses.
    UiSoundPlayer& player = runtime.service<UiSoundPlayer>();
    std::vector<std::string> logged;

    Recording() {
        runtime.service<AudioSystem>().setOutput(std::make_unique<WavFileOutput>(path_));
        runtime.log().setSink([this](std::string_view line) { logged.emplace_back(line); });
    }
    ~Recording() { std::filesystem::remove(path_); }

    float clickPeak() { return peakOf(runtime.service<AudioSystem>().sounds().get("click")->samples()); }

    // The left channel.
    std::vector<float> recorded() {
        for (int frame = 0; frame < 15; ++frame) runtime.tick(1.0 / 60);
        runtime.service<AudioSystem>().setOutput(nullptr);  // closes the file
        return engine::test::wavLeftChannel(path_);
    }

private:
    // Named after the running test, so a Recording can only be built inside one. Cases looping
    // within one test share the name, which works because each Recording removes its file before
    // the next begins.
    std::filesystem::path path_ = std::filesystem::path(testing::TempDir()) /
                                  (std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".wav");
};

TEST(UiSoundPlayer, PlaysAtItsVolumeTimesTheMasterVolumeUnderItsMixLevel) {
    struct Case {
        float master, volume;
    };
    for (const Case& c : {Case{1, 1}, Case{0.5f, 1}, Case{1, 0.3f}, Case{0.5f, 0.5f}, Case{2, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << "master " << c.master << ", volume " << c.volume);
        Recording game;
        game.player.setMasterVolume(c.master);
        game.player.play("click", c.volume);
        // The case with master 2 must act as 1, so with volume 0.5 it expects half the click's
        // peak times kMixLevel.
        const float master = std::clamp(c.master, 0.0f, 1.0f);
        EXPECT_EQ(game.player.masterVolume(), master);
        EXPECT_NEAR(peakOf(game.recorded()), game.clickPeak() * master * c.volume * UiSoundPlayer::kMixLevel, 2e-4);
    }
}

TEST(UiSoundPlayer, MasterVolumeZeroIsSilence) {
    Recording game;
    game.player.setMasterVolume(0);
    game.player.play("click");
    game.player.play("coin", 1);
    game.player.play(constant(0.5f), 1, 0.7f);
    EXPECT_EQ(peakOf(game.recorded()), 0);
}

TEST(UiSoundPlayer, WhenAllVoicesAreBusyTheOldestGivesWay) {
    Recording game;
    game.player.play(constant(0.1f));  // the oldest, and louder than the rest
    for (int i = 0; i < UiSoundPlayer::kVoices; ++i) game.player.play(constant(0.03f));
    const std::vector<float> left = game.recorded();
    // kVoices + 1 sounds were started. Had a quiet one given way instead, the loud clip would
    // still be sounding and the sum would be 0.07 * kMixLevel higher.
    EXPECT_NEAR(left.at(100), 0.03f * UiSoundPlayer::kVoices * UiSoundPlayer::kMixLevel, 1e-3);
}

TEST(UiSoundPlayer, UnknownAndEmptyNamesAreHarmless) {
    Recording game;
    // The unknown name comes twice to show that its report is not repeated; the other three names
    // must add no line to the log.
    for (const char* name : {"no such sound", "no such sound", "", "  ", "~No Sound~"}) game.player.play(name);
    EXPECT_EQ(peakOf(game.recorded()), 0);
    ASSERT_EQ(game.logged.size(), 1u);  // reported once
    EXPECT_NE(game.logged[0].find("no such sound"), std::string::npos);
}

}  // namespace
}  // namespace engine
