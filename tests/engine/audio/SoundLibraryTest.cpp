#include "engine/audio/SoundLibrary.h"

#include "tests/engine/audio/Signal.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SoundLibrary, BasicSoundsAreShortCleanAndAudible) {
    SoundLibrary library;
    addBasicSounds(library);
    EXPECT_EQ(library.names(), (std::vector<std::string>{"clang", "click", "coin", "error"}));
    for (const std::string& name : library.names()) {
        SCOPED_TRACE(name);
        ClipPtr clip = library.get(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), name);
        EXPECT_GT(clip->duration(), 0.02);
        EXPECT_LT(clip->duration(), 1.5);
        const auto s = clip->samples();
        for (float x : s) ASSERT_LE(std::abs(x), 1.0f);
        // Starting and ending near silence keeps them free of clicks.
        EXPECT_LT(std::abs(s.front()), 0.05f);
        EXPECT_LT(std::abs(s.back()), 0.05f);
        EXPECT_GT(test::rms(s, 0, clip->duration()), 0.02);
    }
}

TEST(SoundLibrary, MakesEachClipOnceWhenFirstAskedAndAgainAfterAReplace) {
    SoundLibrary library;
    int made = 0;
    library.add("beep", [&made] { ++made; return Sound::tone(Wave::Sine, 1000, 0.1f); });
    EXPECT_EQ(made, 0);
    ClipPtr first = library.get("beep");
    EXPECT_EQ(library.get("beep"), first);
    EXPECT_EQ(made, 1);

    // Replacing a sound also drops its finished clip, so the next get() runs the new function and
    // the count reaches 2.
    library.add("beep", [&made] { ++made; return Sound::tone(Wave::Sine, 500, 0.2f); });
    ClipPtr replaced = library.get("beep");
    EXPECT_EQ(made, 2);
    EXPECT_DOUBLE_EQ(replaced->duration(), 0.2);
    EXPECT_DOUBLE_EQ(first->duration(), 0.1);  // a clip already handed out stays as it was
}

// A library started again takes the clips the last one made instead of making them again; tunes
// made later are not passed on.
TEST(SoundLibrary, ReusesTheClipsAnotherMadeOnFirstUse) {
    int made = 0;
    const auto fill = [&made](SoundLibrary& library) {
        library.add("beep", [&made] {
            ++made;
            return Sound::tone(Wave::Sine, 1000, 0.1f);
        });
        library.add("boop", [&made] {
            ++made;
            return Sound::tone(Wave::Sine, 500, 0.1f);
        });
        library.add(
            "tune", [] { return Sound::tone(Wave::Sine, 440, 0.5f); }, SoundLibrary::Making::Later);
    };
    SoundLibrary first;
    fill(first);
    const ClipPtr beep = first.get("beep");
    first.get("tune");
    const SoundLibrary::Made kept = first.madeOnFirstUse();
    EXPECT_EQ(kept.size(), 1u);

    SoundLibrary second;
    fill(second);
    second.reuse(kept);
    EXPECT_EQ(second.get("beep"), beep);
    EXPECT_EQ(made, 1);
    second.get("boop");  // not made before: made now
    EXPECT_EQ(made, 2);
}

TEST(SoundLibrary, LaterClipsAreMadeAsTheOutputNeeds) {
    const auto tune = [] { return Sound::tone(Wave::Sine, 440, 0.5f); };
    {
        SoundLibrary library;  // nothing heard: made only if someone reads it
        library.add("tune", tune, SoundLibrary::Making::Later);
        ClipPtr clip = library.get("tune");
        EXPECT_EQ(clip->name(), "tune");
        EXPECT_FALSE(clip->ready());
        // Asking for the length makes the samples, while asking for the name above did not.
        EXPECT_DOUBLE_EQ(clip->duration(), 0.5);
        EXPECT_TRUE(clip->ready());
    }
    {
        SoundLibrary library;  // a file: at once, so it misses nothing
        library.add("tune", tune, SoundLibrary::Making::Later);
        ClipPtr early = library.get("tune");
        // The mode changes after the clip was handed out, so the switch must also make clips that
        // are still waiting.
        library.setLaterMaking(SoundLibrary::LaterMaking::AtOnce);
        EXPECT_TRUE(early->ready());
    }
    SoundLibrary library;  // a device: on a worker, joined at the latest when the library goes
    library.setLaterMaking(SoundLibrary::LaterMaking::OnWorker);
    library.add("tune", tune, SoundLibrary::Making::Later);
    ClipPtr clip = library.get("tune");
    EXPECT_EQ(library.get("tune"), clip);
    // ready() is not checked in this mode, as the worker may or may not be done; frames() must
    // give the full half second either way.
    EXPECT_EQ(clip->frames(), kClipSampleRate / 2);
}

TEST(SoundLibrary, UnknownNamesHaveNoClip) {
    SoundLibrary library;
    EXPECT_FALSE(library.has("nothing"));
    EXPECT_EQ(library.get("nothing"), nullptr);
    library.add("something", [] { return Sound::silence(0.1f); });
    EXPECT_TRUE(library.has("something"));
    // A part of a stored name is no match.
    EXPECT_FALSE(library.has("some"));
}

}  // namespace
}  // namespace engine
