#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "apps/anvil/Game.h"
#include "apps/anvil/HeadlessDriver.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavFileOutput.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/WavLevels.h"

// What a player hears (the --audio-out recording) in the game's loudest and quietest moments.
namespace {

using testsupport::levelsOf;
using testsupport::WavLevels;

// A headless game from the main scene with the developers' cheats, recorded; the samples heard.
std::vector<float> record(const std::string& script) {
    anvil::Options options;
    options.headless = true;
    options.memoryStore = true;
    options.seeded = true;
    options.seed = 1;
    options.startScene = "Main";
    options.debugOverlay = true;
    testsupport::ScratchDir dir;
    const auto wav = dir / "heard.wav";
    {
        anvil::Game game(options);
        game.runtime().setScreenSize({720, 1280});
        auto& audio = game.runtime().service<engine::AudioSystem>();
        audio.setOutput(std::make_unique<engine::WavFileOutput>(wav));
        game.start();
        std::istringstream in("press \"Tutorial Close\"\n" + script);
        std::ostringstream out, errors;
        anvil::HeadlessDriver driver(game, out);
        EXPECT_EQ(driver.run(in, errors), 0) << errors.str();
        audio.setOutput(nullptr);
    }
    return testsupport::wavSamples(wav);
}

// Taps at a rate that wanders between the given ones, for that long.
std::string taps(const char* at, std::vector<int> perSecond, double seconds) {
    std::string lines;
    std::size_t i = 0;
    for (double t = 0; t < seconds; t += 1.0 / perSecond[i++ % perSecond.size()])
        lines += std::string("tap ") + at + "\nwait " + std::to_string(1.0 / perSecond[i % perSecond.size()]) + "\n";
    return lines;
}

std::span<const float> secondsOf(const std::vector<float>& stereo, double from, double to) {
    const auto frame = [&](double s) {
        return std::min(stereo.size(), 2 * std::size_t(std::lround(s * engine::kClipSampleRate)));
    };
    return std::span(stereo).subspan(frame(from), frame(to) - frame(from));
}

struct Scene {
    const char* name;
    std::string script;
};

class LoudestMoments : public testing::TestWithParam<Scene> {};

// However many sounds overlap, the mix stays under -1 dBFS and centred.
TEST_P(LoudestMoments, StayUnderMinus1DbfsWithNoOffset) {
    const std::vector<float> heard = record(GetParam().script);
    const WavLevels levels = levelsOf(heard);
    std::cout << GetParam().name << ": " << levels << '\n';
    EXPECT_LE(levels.peakDbfs, -1);
    EXPECT_EQ(levels.aboveMinus1Dbfs, 0u);
    EXPECT_LT(std::abs(levels.dcOffset), 0.002);
    EXPECT_GT(levels.rmsDbfs, -20);  // limited, not silenced
}

INSTANTIATE_TEST_SUITE_P(
    MixLevels, LoudestMoments,
    testing::Values(Scene{"LateRaid",
                          "wait 1\ncall GuiScript.SetStage29Sword40\nset __isBuySpirit_1 1\n"
                          "set __isBuySpirit_2 1\nset __isBuySpirit_3 1\npress \"Page Button Raid\"\n"
                          "wait 1\n" +
                              taps("0.5 0.5", {6, 8, 10, 7, 9}, 30)},
                    // Off the cheat buttons that the overlay lays over the middle of the forge.
                    // Left of the cheat buttons that the overlay lays over the middle of the forge.
                    Scene{"Forge", "wait 1\n" + taps("0.3 0.45", {20}, 30)}),
    [](const testing::TestParamInfo<Scene>& scene) { return std::string(scene.param.name); });

// Under a full-screen video the music rests, and it comes back when the video closes.
TEST(MixLevels, TheMusicRestsUnderAVideo) {
    const std::vector<float> heard = record(
        "wait 6\npress btnRewardBuff\npress \"Buff Watch\"\nwait 20\n"
        "press \"Popup Video Reward Buff 10 Min Receive\"\nwait 3\n");
    // The script starts a frame into the game; the video opens about 6 s in and closes 16.5 s later.
    EXPECT_GT(levelsOf(secondsOf(heard, 4, 6)).rmsDbfs, -40);
    EXPECT_LT(levelsOf(secondsOf(heard, 8, 20)).rmsDbfs, -80);
    EXPECT_GT(levelsOf(secondsOf(heard, 24, 26)).rmsDbfs, -40);
}

}  // namespace
