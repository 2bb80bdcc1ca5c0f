/*
 * Checks the game's generated clips by measuring their samples, with no playback. Each test fills
 * its own library and looks clips up by name, so a missing name fails as well as a bad waveform.
 * The measures are length, peak level, mean offset, difference from the other effects and, for
 * music, the seam where the loop restarts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/GameSounds.h"
#include "engine/audio/SoundLibrary.h"
#include "game/shell/SoundNames.h"

namespace {

// The largest distance from zero in either direction; an empty span gives 0 and so fails the lower
// limits below.
float peakOf(std::span<const float> samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

TEST(GameSounds, EveryNamedSoundIsShortUnclippedAndItsOwn) {
    engine::SoundLibrary library;
    content::addGameSounds(library);
    std::vector<engine::ClipPtr> clips;
    for (const char* name :
         {"Forge01", "Forge02", "Forge03", "Punch 1", "Punch 2", "Punch 3", "Punch 4", "GetCoin", "Cash Register",
          "SuccessSound", "BuySkill", "ChangeScene", "BtnClick", "potion", "rage_charge", "rage_attack", "arrow",
          "hammer", "hammer_01", "hammer_02", "koon", "star_01", "feed", "levelup", "Evolution", "bat", "bat_hit",
          "bat_out", "box", "box_click", "box_out", "candy touch", "candy get", "up", "down", "left", "right",
          "yabbi"}) {
        SCOPED_TRACE(name);
        const engine::ClipPtr clip = library.get(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->duration(), 0.03);
        EXPECT_LT(clip->duration(), 2.0);
        EXPECT_GT(peakOf(clip->samples()), 0.3f);
        EXPECT_LT(peakOf(clip->samples()), 1.0f);
        // Compares with the clips already passed, which covers each pair once by the end of the
        // list.
        for (const engine::ClipPtr& other : clips)
            EXPECT_FALSE(std::ranges::equal(clip->samples(), other->samples())) << "same as " << other->name();
        clips.push_back(clip);
    }
}

// Sounds that do not add up to zero shift the whole mix off centre where many overlap (the raid's
// punches did, by +0.018 at many taps a second).
TEST(GameSounds, NoSoundCarriesAnOffset) {
    engine::SoundLibrary library;
    engine::addBasicSounds(library);
    content::addGameSounds(library);
    for (const std::string& name : library.names()) {
        const std::span<const float> samples = library.get(name)->samples();
        // Summed in double, because rounding in a float total over many samples could hide or
        // imitate an offset this small.
        double sum = 0;
        for (float s : samples) sum += s;
        // The limit is on the mean, so a clip's length does not matter. An empty clip divides 0 by
        // 0, and the comparison with NaN fails.
        EXPECT_LT(std::abs(sum) / static_cast<double>(samples.size()), 1e-5) << name;
    }
}

TEST(GameSounds, EveryMusicTrackIsAShortTuneThatLoopsWithoutAClick) {
    engine::SoundLibrary library;
    content::addGameSounds(library);
    for (std::string_view track : game::soundname::kMusic) {
        SCOPED_TRACE(track);
        const engine::ClipPtr clip = library.get(track);
        ASSERT_NE(clip, nullptr);
        EXPECT_GE(clip->duration(), 15);
        EXPECT_LE(clip->duration(), 30);
        const std::span<const float> s = clip->samples();
        EXPECT_GT(peakOf(s), 0.3f);
        EXPECT_LT(peakOf(s), 0.95f);
        // Going round, the step from the last sample to the first is no bigger than the steps around it.
        float around = 0;
        // Takes the largest of 199 steps at each end of the clip: s[1]-s[0] up to s[199]-s[198],
        // and the same number counted back from the last sample.
        for (std::size_t i = 1; i < 200; ++i)
            around = std::max({around, std::abs(s[i] - s[i - 1]), std::abs(s[s.size() - i] - s[s.size() - i - 1])});
        EXPECT_LE(std::abs(s.front() - s.back()), around);
    }
}

}  // namespace
