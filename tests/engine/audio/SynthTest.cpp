/*
 * Renders short sounds with Sound's generators and checks them by measuring: rms for level,
 * signChanges for pitch, and single samples where the arithmetic is exact. The checks go from one
 * generator or filter, through mixing and appending, to note names, note lists and whole melodies.
 * A melody takes the notes parseNotes read, a tempo and a callback that makes the sound of one
 * note, so the last tests rest on what the earlier ones establish. Effects such as lowPass, mix
 * and centre change the sound they are called on, so a test that compares before and after has to
 * measure or copy first.
 */
#include "engine/audio/Synth.h"

#include "tests/engine/audio/Signal.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace engine {
namespace {

using test::rms;
using test::signChanges;

// The saw runs from 0.05 s to 0.15 s, inside the 0.2 s of noise, so the length stays 0.2 s for the
// rms check.
Sound recipe(std::uint32_t seed) {
    return Sound::noise(0.2f, seed).lowPass({8000, 300}).mix(Sound::tone(Wave::Saw, 220, 0.1f), 0.05f).envelope({});
}

TEST(Synth, RecipesAreDeterministicAndSeedsDiffer) {
    EXPECT_EQ(recipe(3).samples(), recipe(3).samples());
    EXPECT_NE(recipe(3).samples(), recipe(4).samples());
    EXPECT_GT(rms(recipe(3).samples(), 0, 0.2), 0.05);
}

// A struck low tone's first half-cycle outweighs the rest: centred, it adds up to nothing, and its
// start and end stay where they were, so nothing clicks.
TEST(Synth, CentreTakesOutTheOffsetAndKeepsTheEnds) {
    // Summed in double, since thousands of float additions could drift by more than the 1e-3
    // allowed below.
    const auto sum = [](const Sound& sound) {
        double total = 0;
        for (float s : sound.samples()) total += s;
        return total;
    };
    Sound thump = Sound::tone(Wave::Sine, {150, 45}, 0.2f).envelope({.attack = 0.001f, .decay = 0.2f, .sustain = 0});
    const Sound before = thump;
    // Makes sure there is an offset to take out; without one the check after centring would prove
    // nothing.
    ASSERT_GT(sum(before), 10);
    thump.centre();
    EXPECT_NEAR(sum(thump), 0, 1e-3);
    EXPECT_EQ(thump.samples().front(), before.samples().front());
    EXPECT_NEAR(thump.samples().back(), before.samples().back(), 1e-6f);
    // The difference is signed, so only a rise in level fails; losing the offset may lower it.
    EXPECT_LT(rms(thump.samples(), 0, 0.2) - rms(before.samples(), 0, 0.2), 0.01);
}

class EveryWave : public testing::TestWithParam<Wave> {};

TEST_P(EveryWave, OscillatesAtItsFrequency) {
    Sound tone = Sound::tone(GetParam(), 440, 1);
    EXPECT_EQ(tone.samples().size(), 44100u);
    // Two sign changes a cycle make 880 for 440 cycles; the slack of 2 covers crossings at the
    // edges of the window.
    EXPECT_NEAR(signChanges(tone.samples(), 0, 1), 880, 2);
    for (float s : tone.samples()) ASSERT_LE(std::abs(s), 1.0f);
}

TEST_P(EveryWave, EnvelopeRisesHoldsTheSustainAndFallsToSilence) {
    // The attack ends at 0.05 s, the decay at 0.15 s, and the release fills the last 0.1 s from
    // 0.4 s on.
    Sound tone = Sound::tone(GetParam(), 300, 0.5f).envelope({.attack = 0.05f, .decay = 0.1f, .sustain = 0.6f, .release = 0.1f});
    const auto& s = tone.samples();
    EXPECT_LT(rms(s, 0, 0.002), 0.05);
    EXPECT_LT(rms(s, 0.498, 0.5), 0.05);
    EXPECT_GT(rms(s, 0.05, 0.4), 0.3);
    // The peak is compared because the rms of the four shapes differs at the same amplitude. The
    // window from 0.2 s to 0.35 s lies clear of decay and release.
    float sustainPeak = 0;
    for (std::size_t i = test::frameAt(0.2); i < test::frameAt(0.35); ++i) sustainPeak = std::max(sustainPeak, std::abs(s[i]));
    EXPECT_NEAR(sustainPeak, 0.6f, 0.01f);
    EXPECT_EQ(s.back(), 0.0f);
}

std::string waveName(const testing::TestParamInfo<Wave>& info) {
    // Indexed by the enum's value, so the names must stand in the order of Wave, and a wave added
    // to the suite needs its name here.
    constexpr const char* kNames[] = {"Sine", "Square", "Triangle", "Saw"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Synth, EveryWave, testing::Values(Wave::Sine, Wave::Square, Wave::Triangle, Wave::Saw),
                         waveName);

TEST(Synth, PulseWidthSetsTheHighPartOfASquare) {
    // At 100 Hz a cycle is 441 frames, of which a width of 0.25 keeps about 110 high.
    Sound pulse = Sound::tone(Wave::Square, 100, 1, 0.25f);
    std::size_t high = 0;
    for (float s : pulse.samples()) high += s > 0;
    EXPECT_NEAR(double(high) / pulse.samples().size(), 0.25, 0.01);
}

TEST(Synth, PitchSweepsExponentially) {
    Sound sweep = Sound::tone(Wave::Sine, {200, 800}, 1);
    // 200 · 4^t Hz: about 21 cycles in the first tenth of a second and 75 in the last.
    EXPECT_NEAR(signChanges(sweep.samples(), 0, 0.1), 43, 3);
    // This end tells the curve from a straight sweep, which would give about 154 changes here but
    // only about 46 in the first tenth.
    EXPECT_NEAR(signChanges(sweep.samples(), 0.9, 1), 150, 3);
}

// The tones lie at least six times above or below the cutoff, so the cases hold for gentle slopes
// and say nothing about the level at the cutoff itself.
struct FilterCase {
    const char* name;
    bool lowPass;
    float cutoffHz, toneHz;
    bool passes;
};

class Filters : public testing::TestWithParam<FilterCase> {};

TEST_P(Filters, PassOrCutByFrequency) {
    const FilterCase& c = GetParam();
    Sound tone = Sound::tone(Wave::Sine, c.toneHz, 0.5f);
    // Only the second half is measured, which leaves the filter time to settle, and it is measured
    // now because the filter overwrites the tone.
    const double before = rms(tone.samples(), 0.25, 0.5);
    c.lowPass ? tone.lowPass(c.cutoffHz) : tone.highPass(c.cutoffHz);
    const double ratio = rms(tone.samples(), 0.25, 0.5) / before;
    if (c.passes) EXPECT_GT(ratio, 0.9);
    else EXPECT_LT(ratio, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Synth, Filters,
                         testing::Values(FilterCase{"LowKeepsLow", true, 1000, 100, true},
                                         FilterCase{"LowCutsHigh", true, 1000, 8000, false},
                                         FilterCase{"HighCutsLow", false, 2000, 150, false},
                                         FilterCase{"HighKeepsHigh", false, 2000, 12000, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Synth, MixAddsAtAnOffsetAndGrowsAppendConcatenates) {
    auto level = [](float seconds) { return Sound::tone(Wave::Square, 0, seconds); };  // 0 Hz holds +1
    Sound mixed = level(0.1f);
    mixed.mix(level(0.1f).gain(0.5f), 0.05f);
    const auto& s = mixed.samples();
    // 2205 frames of offset and 4410 of added sound make 6615, so the sound grew from 4410.
    ASSERT_EQ(s.size(), test::frameAt(0.05) + test::frameAt(0.1));
    EXPECT_EQ(s[test::frameAt(0.05) - 1], 1.0f);
    // 1 + 0.5 where the two overlap: mixing does not clamp to 1.
    EXPECT_EQ(s[test::frameAt(0.05)], 1.5f);
    EXPECT_EQ(s.back(), 0.5f);

    Sound appended = level(0.1f).append(Sound::silence(0.2f));
    ASSERT_EQ(appended.samples().size(), test::frameAt(0.1) + test::frameAt(0.2));
    EXPECT_EQ(appended.samples()[test::frameAt(0.1) - 1], 1.0f);
    EXPECT_EQ(appended.samples()[test::frameAt(0.1)], 0.0f);
}

TEST(Synth, NoteNames) {
    EXPECT_FLOAT_EQ(midiToHz(69), 440);
    EXPECT_FLOAT_EQ(midiToHz(81), 880);
    // An octave starts at C, so C4 is 12 · (4 + 1) = 60, and B#3 is 59 + 1, the same key. C-1 and
    // G9 are the ends of the MIDI range.
    for (auto [name, midi] : {std::pair{"A4", 69}, {"C4", 60}, {"C#4", 61}, {"Db4", 61}, {"B#3", 60}, {"C-1", 0}, {"G9", 127}})
        EXPECT_EQ(noteNumber(name), midi) << name;
    // Cb-1 would be -1 and G#9 would be 128, both just outside 0 to 127.
    for (const char* bad : {"", "H4", "C", "C#", "a4", "A4x", "Cb-1", "G#9"})
        EXPECT_THROW(noteNumber(bad), std::invalid_argument) << bad;
}

TEST(Synth, NoteListsParse) {
    // A rest is stored as midi -1, a missing length means one beat, and a bare number is taken as
    // the MIDI note itself.
    const std::vector<Note> notes = parseNotes("  E5:0.5 R\t72:2\n");
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].midi, 76);
    EXPECT_EQ(notes[0].beats, 0.5f);
    EXPECT_EQ(notes[1].midi, -1);
    EXPECT_EQ(notes[1].beats, 1.0f);
    EXPECT_EQ(notes[2].midi, 72);
    EXPECT_EQ(notes[2].beats, 2.0f);
    EXPECT_TRUE(parseNotes(" ").empty());
    for (const char* bad : {"E5:", "E5:0", "E5:-1", "E5:x", "200", "R:", "X"})
        EXPECT_THROW(parseNotes(bad), std::invalid_argument) << bad;
}

TEST(Synth, MelodyPlacesNotesOnTheBeat) {
    auto sine = [](float hz, float seconds) { return Sound::tone(Wave::Sine, hz, seconds); };
    // At 120 beats a minute a beat is 0.5 s: A4 until 0.5 s, the rest until 1 s, and A5 until 2 s.
    Sound tune = Sound::melody(parseNotes("A4 R A5:2"), 120, sine);
    const auto& s = tune.samples();
    ASSERT_EQ(s.size(), test::frameAt(2));
    EXPECT_NEAR(signChanges(s, 0, 0.5), 440, 2);
    EXPECT_EQ(rms(s, 0.5, 1), 0);
    EXPECT_NEAR(signChanges(s, 1, 2), 1760, 2);
    EXPECT_THROW(Sound::melody(parseNotes("A4"), 0, sine), std::invalid_argument);
}

TEST(Synth, LoopingMelodyFoldsItsTailOntoTheStart) {
    // Each note rings for twice its length, so the last one rings past the end of the tune.
    auto ringing = [](float hz, float seconds) { return Sound::tone(Wave::Triangle, hz, 2 * seconds).envelope({}); };
    // The tune is 1 s long, but E5 starts at 0.5 s and rings for 1 s, which leaves a tail of 0.5 s
    // to fold.
    const std::vector<Note> notes = parseNotes("A4 E5");
    Sound ring = Sound::melody(notes, 120, ringing);
    Sound loop = Sound::melody(notes, 120, ringing, Sound::Ending::Loop);
    const std::size_t bar = test::frameAt(1);
    ASSERT_EQ(ring.samples().size(), test::frameAt(1.5));
    ASSERT_EQ(loop.samples().size(), bar);
    for (std::size_t i = 0; i < bar; ++i) {
        const float tail = i + bar < ring.samples().size() ? ring.samples()[i + bar] : 0.0f;
        ASSERT_FLOAT_EQ(loop.samples()[i], ring.samples()[i] + tail) << i;
    }
}

}  // namespace
}  // namespace engine
