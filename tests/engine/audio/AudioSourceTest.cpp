/*
 * Plays clips through an AudioSource in a real scene and judges them by the sound that comes out.
 * The fixture gives the AudioSystem a RecordingOutput, so each runtime tick mixes the voices and
 * appends the left channel to a buffer, and loudnessOver() measures the stretch it has just run.
 * Because the clips are constant levels, loudness is simply clip level times volume, and sums show
 * which voices sound. The AudioSystem tests at the end use a bare runtime and ask its mixer
 * directly which voices are alive.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"

#include "tests/engine/audio/Signal.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace engine {
namespace {

using test::clipOf;

// Keeps what the mixer makes (the left channel), so a test can hear what was played.
class RecordingOutput final : public AudioOutput {
public:
    // Mixing at the clips' own rate means that pitch 1 takes one clip sample per output frame.
    RecordingOutput() : AudioOutput(kClipSampleRate) {}

    void advance(double seconds) override {
        const auto frames = static_cast<int>(framesFor(seconds));
        std::vector<float> stereo(2 * static_cast<std::size_t>(frames));
        mixer().mix(stereo.data(), frames);
        for (int f = 0; f < frames; ++f) left.push_back(stereo[2 * static_cast<std::size_t>(f)]);
    }

    std::vector<float> left;
};

// A constant level has an RMS equal to itself, so a measured 0.25 reads directly as this 0.5 at
// half volume.
ClipPtr constant(double seconds, float value = 0.5f) {
    return clipOf(std::vector<float>(test::frameAt(seconds), value));
}

struct AudioSourceTest : testing::Test {
    Runtime runtime;
    // These three only point at things the runtime's audio system and scene own; they stay valid
    // as long as the output is not replaced and the object not destroyed.
    RecordingOutput* output = nullptr;
    GameObject* speakerObject = nullptr;
    AudioSource* speaker = nullptr;

    void SetUp() override {
        auto recording = std::make_unique<RecordingOutput>();
        // Taken before the move, after which the unique_ptr is empty.
        output = recording.get();
        runtime.service<AudioSystem>().setOutput(std::move(recording));
        runtime.addScene("Test", [](Scene&) {});
        runtime.loadSceneNow("Test");
        speakerObject = &runtime.scene().createObject("Speaker");
        speaker = &speakerObject->addComponent<AudioSource>();
    }

    void run(double seconds) {
        for (int frame = 0; frame < static_cast<int>(std::lround(seconds * 60)); ++frame) runtime.tick(1.0 / 60);
    }
    // The loudness of what plays over the next `seconds`, once a change made before has glided in and
    // come through the limiter's look-ahead.
    double loudnessOver(double seconds) {
        // Kept as an index, not a pointer: running appends to the buffer and may reallocate it, so
        // the span is made only afterwards. The time asked for must be longer than the glide and
        // the look-ahead together, or nothing is left to measure.
        const std::size_t from = output->left.size();
        run(seconds);
        const double settled = Mixer::kGlideSeconds + double(output->mixer().latencyFrames()) / kClipSampleRate;
        return test::rms(std::span(output->left).subspan(from), settled, seconds);
    }
};

TEST_F(AudioSourceTest, AClipEndsAfterItsLengthOverThePitch) {
    struct Case {
        float pitch;
        bool loop;
        double stillPlayingAt, endedBy;
    };
    // The 0.5 s clip takes 0.5 s at pitch 1, 0.25 s at pitch 2 and 1 s at pitch 0.5, and each pair
    // of times brackets that end. A negative endedBy marks the looped case, which must still play
    // after six passes.
    for (const Case& c : {Case{1, false, 0.45, 0.55}, Case{2, false, 0.2, 0.3}, Case{0.5, false, 0.95, 1.05},
                          Case{1, true, 3.0, -1}}) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << (c.loop ? " looped" : ""));
        speaker->setClip(constant(0.5));
        speaker->setPitch(c.pitch);
        speaker->setLoop(c.loop);
        speaker->play();
        run(c.stillPlayingAt);
        EXPECT_TRUE(speaker->isPlaying());
        if (c.endedBy < 0) continue;
        run(c.endedBy - c.stillPlayingAt);
        EXPECT_FALSE(speaker->isPlaying());
    }
}

TEST_F(AudioSourceTest, ChangesApplyToThePlayingClipWithinAGlide) {
    speaker->setClip(constant(10));
    speaker->play();
    EXPECT_NEAR(loudnessOver(0.1), 0.5, 1e-4);
    speaker->setVolume(0.5f);
    EXPECT_NEAR(loudnessOver(0.1), 0.25, 1e-4);
    // Muting leaves the volume alone: the level returns to 0.25 after it, not to 0.5.
    speaker->setMute(true);
    EXPECT_EQ(loudnessOver(0.1), 0);
    speaker->setMute(false);
    EXPECT_NEAR(loudnessOver(0.1), 0.25, 1e-4);

    // 9.7 s of the clip are left: at pitch 10 they take 0.97 s.
    speaker->setPitch(10);
    // At pitch 10 this uses up about 9 s of the clip, and the next 0.1 s about one more, which is
    // past its end.
    run(0.9);
    EXPECT_TRUE(speaker->isPlaying());
    run(0.1);
    EXPECT_FALSE(speaker->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsTheClipWhereItIs) {
    speaker->setClip(constant(0.5));
    speaker->play();
    run(0.25);
    speaker->pause();
    EXPECT_FALSE(speaker->isPlaying());
    // The pause lasts far longer than the 0.25 s still to play. Afterwards 0.2 s brings the clip
    // to 0.45 s, still inside it, and 0.1 s more takes it past 0.5 s.
    EXPECT_EQ(loudnessOver(2), 0);
    speaker->unPause();
    run(0.2);
    EXPECT_TRUE(speaker->isPlaying());
    run(0.1);
    EXPECT_FALSE(speaker->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAtTheScaledVolume) {
    speaker->setClip(constant(10));
    speaker->setVolume(0.5f);
    speaker->play();
    speaker->playOneShot(constant(10), 0.5f);
    // The clip gives 0.5 × 0.5 = 0.25; the one-shot is scaled by the source's volume and its own,
    // 0.5 × 0.5 × 0.5 = 0.125.
    EXPECT_NEAR(loudnessOver(0.1), 0.25 + 0.125, 1e-4);
    // The sum tells the outcomes apart: 0.25 would mean the one-shot was cut, 0.625 that the old
    // clip went on under the new one.
    speaker->play();  // restarts the clip, leaves the one-shot
    EXPECT_NEAR(loudnessOver(0.1), 0.25 + 0.125, 1e-4);
    // Reaches the one-shot that is already sounding too, which keeps its own scale of 0.5.
    speaker->setVolume(1);
    EXPECT_NEAR(loudnessOver(0.1), 0.5 + 0.25, 1e-3);
    speaker->stop();
    EXPECT_EQ(loudnessOver(0.1), 0);
}

TEST_F(AudioSourceTest, EverythingStopsWhenTheSourceGoesAway) {
    struct Case {
        const char* name;
        std::function<void(AudioSourceTest&)> leave;
    };
    const std::vector<Case> cases = {
        {"object deactivated", [](AudioSourceTest& t) { t.speakerObject->setActive(false); }},
        {"parent deactivated",
         [](AudioSourceTest& t) {
             GameObject& parent = t.runtime.scene().createObject("Parent");
             t.speakerObject->setParent(&parent);
             parent.setActive(false);
         }},
        {"component disabled", [](AudioSourceTest& t) { t.speaker->setEnabled(false); }},
        {"object destroyed", [](AudioSourceTest& t) { t.runtime.scene().destroy(*t.speakerObject); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case leaves its speaker silenced or destroyed, so the next needs a new one. Both
        // sounds last 10 s, so silence can only come from the way the source went.
        speakerObject = &runtime.scene().createObject("Speaker");
        speaker = &speakerObject->addComponent<AudioSource>();
        speaker->setClip(constant(10));
        speaker->setLoop(true);
        speaker->play();
        speaker->playOneShot(constant(10));
        c.leave(*this);
        run(1.0 / 60);  // a destroyed object goes at the end of the frame
        EXPECT_EQ(loudnessOver(0.1), 0);
    }
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipAtEachActivation) {
    speakerObject->setActive(false);
    speaker->setClip(constant(0.1));
    speakerObject->setActive(true);
    EXPECT_TRUE(speaker->isPlaying());
    // Outlasts the 0.1 s clip, so that the second activation has to start it again rather than
    // find it running.
    run(0.2);
    speakerObject->setActive(false);
    speakerObject->setActive(true);
    EXPECT_TRUE(speaker->isPlaying());

    speaker->setPlayOnAwake(false);
    speakerObject->setActive(false);
    speakerObject->setActive(true);
    EXPECT_FALSE(speaker->isPlaying());
}

TEST_F(AudioSourceTest, FadeReachesItsVolumeInScaledTimeUnlessReal) {
    struct Case {
        float timeScale;
        bool realTime;
        float volumeAfter;
    };
    // The last case also replaces the stalled fade of the one before.
    for (const Case& c : {Case{1, false, 0.25f}, Case{0, false, 1}, Case{0, true, 0.25f}}) {
        SCOPED_TRACE(testing::Message() << "time scale " << c.timeScale << (c.realTime ? " real time" : ""));
        runtime.setTimeScale(c.timeScale);
        speaker->setVolume(1);
        speaker->setClip(constant(10));
        speaker->play();
        speaker->fadeVolume(0.25f, 1).setUpdate(c.realTime);
        run(0.5);
        // A fade held by time scale 0 never leaves 1, so only the moving ones are checked halfway.
        // The two runs add up to 1.1 s, just over the fade's length.
        if (c.volumeAfter != 1) {
            EXPECT_LT(speaker->volume(), 1);
        }
        run(0.6);
        EXPECT_FLOAT_EQ(speaker->volume(), c.volumeAfter);
        // With the time scale at 0 the clip is still heard at its full 0.5: the scale holds the
        // fade, not the sound.
        EXPECT_NEAR(loudnessOver(0.1), 0.5 * c.volumeAfter, 1e-4);
    }
}

TEST(AudioSystem, OneShotsTakeAFreeVoiceOrTheOldest) {
    Runtime runtime;
    AudioSystem& audio = runtime.service<AudioSystem>();
    const VoiceId brief = audio.playOneShot(constant(0.05));
    std::vector<VoiceId> long_;
    // Starts at 1 because the brief sound already holds a voice; together they fill all
    // kEffectVoices. The tick then outlasts the brief one and frees its voice.
    for (int i = 1; i < AudioSystem::kEffectVoices; ++i) long_.push_back(audio.playOneShot(constant(10)));
    runtime.tick(0.1);
    ASSERT_FALSE(audio.mixer().isPlaying(brief));

    const VoiceId intoTheFreeVoice = audio.playOneShot(constant(10));
    for (VoiceId id : long_) EXPECT_TRUE(audio.mixer().isPlaying(id));
    // The voices are full again, so this one has to take the place of the longest-running sound,
    // the first in the list.
    const VoiceId stealing = audio.playOneShot(constant(10));
    EXPECT_FALSE(audio.mixer().isPlaying(long_.front()));
    for (VoiceId id : {long_.back(), intoTheFreeVoice, stealing}) EXPECT_TRUE(audio.mixer().isPlaying(id));
}

TEST(AudioSystem, PlaysNamedSoundsAndIgnoresUnknownOnes) {
    Runtime runtime;
    AudioSystem& audio = runtime.service<AudioSystem>();
    EXPECT_TRUE(audio.mixer().isPlaying(audio.playOneShot("click")));
    EXPECT_EQ(audio.playOneShot("no such sound"), kNoVoice);
}

}  // namespace
}  // namespace engine
