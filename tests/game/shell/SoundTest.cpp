/*
 * Tests the game's sound by what is really heard as well as by state. SoundScene sends the audio
 * system's output to a WAV file; a test triggers sounds, calls recorded to run a few frames and
 * close the file, then measures peak or frequency in the samples. The music tests skip the
 * recording and look at the AudioSource's clip, volume and pitch while time advances. Options are
 * changed either through Func, which stores and applies them, or directly in the data, which only
 * stores them. The last tests cover components that play sounds or apply settings when they become
 * active or are created.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tests/engine/audio/Signal.h"
#include "content/GameSounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavFileOutput.h"
#include "engine/core/Operations.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSoundPlayer.h"
#include "game/shell/EffectSoundScript.h"
#include "game/shell/OptionScript.h"
#include "game/shell/SoundNames.h"
#include "tests/game/GameTestScene.h"

namespace {

using gametest::GameTestScene;
using Setup = std::function<void(engine::Scene&, GameTestScene&)>;

// The scene's constructor, its destructor and recorded each call this and must get the same path.
// The name depends only on the test and the process, so two SoundScenes alive in one test would
// write to the same file; the loops below therefore create theirs inside the body.
std::filesystem::path wavPath() {
    // The process id keeps builds that run the same test at once apart.
    return std::filesystem::path(testing::TempDir()) /
           ("sound-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
            std::to_string(getpid()) + ".wav");
}

// Uses absolute values, so a negative swing counts as much as a positive one. An empty span gives
// 0, the same as silence.
float peakOf(std::span<const float> samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

// Made before the scene, which fills them while it is built.
struct SoundSceneParts {
    engine::Button* button = nullptr;
    std::vector<std::string> log;
};

// The main scene with its sound going to a WAV file, option buttons (button 3 left out, button 5
// missing) and a button with a click sound. The music is off unless the test wants it, so effects are
// heard alone.
struct SoundScene : SoundSceneParts, GameTestScene {
    // setup runs last, so it can replace anything prepared here, including the stored music
    // option. It still runs during construction, before the stored options are applied, which is
    // how a test chooses the state the game starts from.
    explicit SoundScene(bool music = false, Setup setup = {})
        : GameTestScene([this, music, setup](engine::Scene& s, GameTestScene& g) {
              auto& audio = g.runtime.service<engine::AudioSystem>();
              content::addGameSounds(audio.sounds());
              audio.setOutput(std::make_unique<engine::WavFileOutput>(wavPath()));
              g.runtime.log().setSink([this](std::string_view line) { log.emplace_back(line); });
              g.data->setIsOnBgmSound(music);
              for (int i = 0; i < 5; ++i)
                  g.func->listOptBtns.push_back(
                      i == 3 ? nullptr : &s.createObject("opt" + std::to_string(i)).addComponent<engine::Button>());
              button = &s.createObject("button").addComponent<engine::Button>();
              button->clickSound = "BtnClick";
              if (setup) setup(s, g);
          }) {}
    // The output is dropped first so that the file is closed before it is removed. After recorded
    // this is a second reset, which changes nothing. The body runs before the base is destroyed,
    // so runtime is still alive here.
    ~SoundScene() {
        runtime.service<engine::AudioSystem>().setOutput(nullptr);
        std::filesystem::remove(wavPath());
    }

    engine::UiSoundPlayer& player() { return runtime.service<engine::UiSoundPlayer>(); }
    // Track 0 is the forge music and 1 to 4 are the raid tracks. at throws for an index outside
    // kMusic.
    engine::ClipPtr music(int track) {
        return runtime.service<engine::AudioSystem>().sounds().get(game::soundname::kMusic.at(static_cast<size_t>(track)));
    }
    int logged(std::string_view line) const { return static_cast<int>(std::ranges::count(log, line)); }

    // The left channel of a quarter of a second from now; the recording ends here.
    std::vector<float> recorded() {
        // 15 frames at 60 a second make the quarter of a second.
        frames(15);
        runtime.service<engine::AudioSystem>().setOutput(nullptr);  // closes the file
        return engine::test::wavLeftChannel(wavPath());
    }
};

// The gain of 0.5 sets the peak at 0.5, the figure that the expected levels in the pitch test
// start from.
engine::ClipPtr sine(float hz) { return engine::Sound::tone(engine::Wave::Sine, hz, 1).gain(0.5f).clip("sine"); }

// From the sign changes over 0.1 s after the sound starts.
float frequencyOf(const std::vector<float>& samples) {
    // Skips the silence before the sound. If all samples are 0, onset equals the size, the loop
    // below does not run and the result is 0 Hz.
    const auto onset = std::ranges::find_if(samples, [](float s) { return s != 0; }) - samples.begin();
    const auto end = std::min<std::ptrdiff_t>(std::ssize(samples), onset + engine::kClipSampleRate / 10);
    int changes = 0;
    // A full wave changes sign twice. A 700 Hz tone gives about 140 changes in 0.1 s, and 140 / 2
    // / 0.1 is 700 again. One change is worth 5 Hz, so the tolerance of 15 Hz used below allows
    // for about three miscounted changes.
    for (auto i = onset + 1; i < end; ++i) changes += (samples[i - 1] < 0) != (samples[i] < 0);
    return changes / 2.0f / 0.1f;
}

TEST(SoundOptions, EffectSoundOffSilencesEveryPathAndOnLetsItSound) {
    struct Path {
        const char* name;
        std::function<void(SoundScene&)> play;
    };
    const Path paths[] = {
        {"ForgeSoundOneShotRandom", [](SoundScene& g) { g.sound->ForgeSoundOneShotRandom(); }},
        {"HitSoundOneShotRandom", [](SoundScene& g) { g.sound->HitSoundOneShotRandom(); }},
        {"GetCoinSound", [](SoundScene& g) { g.sound->GetCoinSound(); }},
        {"GetGemSound", [](SoundScene& g) { g.sound->GetGemSound(); }},
        {"AppearCoinSound", [](SoundScene& g) { g.sound->AppearCoinSound(); }},
        {"LvUpSuccess", [](SoundScene& g) { g.sound->LvUpSuccess(); }},
        {"MonsterClear", [](SoundScene& g) { g.sound->MonsterClear(); }},
        {"PassiveSkillUpSound", [](SoundScene& g) { g.sound->PassiveSkillUpSound(); }},
        {"NotEnoughMedalSound", [](SoundScene& g) { g.sound->NotEnoughMedalSound(); }},
        {"named sound with a volume", [](SoundScene& g) { g.player().play("potion", 0.5f); }},
        {"named sound at the master volume", [](SoundScene& g) { g.player().play("candy touch"); }},
        {"clip", [](SoundScene& g) { g.player().play(sine(440)); }},
        {"clip with a volume", [](SoundScene& g) { g.player().play(sine(440), 0.7f); }},
        {"button click", [](SoundScene& g) { ASSERT_TRUE(g.button->simulateClick()); }},
    };
    for (const Path& path : paths) {
        for (bool isOn : {false, true}) {
            SCOPED_TRACE(testing::Message() << path.name << (isOn ? ", effects on" : ", effects off"));
            // A new scene for each run gives each path its own recording and keeps one path's
            // sound out of the next.
            SoundScene g;
            g.func->OptionEffectSoundOnOff(isOn);
            path.play(g);
            const float peak = peakOf(g.recorded());
            if (isOn) EXPECT_GT(peak, 0.01f);
            else EXPECT_EQ(peak, 0);
        }
    }
}

// The option gates what is played with a volume and every clip; a named sound without a volume
// answers to the master volume alone, which only OptionEffectSoundOnOff turns down.
TEST(SoundOptions, TheStoredOptionGatesVolumesAndClipsButNotTheMasterVolume) {
    struct Case {
        const char* name;
        std::function<void(SoundScene&)> play;
        bool heard;
    };
    // The first two cases play the same sound, and a volume of 1 would not make it quieter. What
    // decides is whether a volume is passed at all, not how large it is. The blank and "~No
    // Sound~" names are silent whatever the option says.
    const Case cases[] = {
        {"named sound without a volume", [](SoundScene& g) { g.player().play("BtnClick"); }, true},
        {"named sound with a volume", [](SoundScene& g) { g.player().play("BtnClick", 1); }, false},
        {"clip", [](SoundScene& g) { g.player().play(sine(440)); }, false},
        {"refusal", [](SoundScene& g) { g.sound->NotEnoughMedalSound(); }, false},
        {"blank and no-sound names",
         [](SoundScene& g) {
             g.player().play(" ");
             g.player().play("~No Sound~");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundScene g;
        // Has to come after construction. Stored from setup, the option would be applied at start
        // and bring the master volume to 0, as StoredOptionsAreAppliedAtStart shows, and the first
        // case would then be silent too.
        g.data->setIsOnEffectSound(false);  // the master volume stays at 1
        c.play(g);
        EXPECT_EQ(peakOf(g.recorded()) > 0, c.heard);
    }
}

TEST(SoundOptions, AClipWithoutAVolumeIsPitchedDownAndOneWithAVolumeIsNot) {
    struct Case {
        const char* name;
        std::function<void(engine::UiSoundPlayer&)> play;
        float hz, peak;
    };
    // Without a volume the 1000 Hz tone plays at pitch 0.7, so 700 Hz at its own peak of 0.5. With
    // volume 0.5 it stays at 1000 Hz and the peak is 0.5 * 0.5 = 0.25. The player's mix level
    // scales both, which the check below multiplies in.
    const Case cases[] = {
        {"without a volume", [](engine::UiSoundPlayer& p) { p.play(sine(1000)); }, 700, 0.5f},
        {"with a volume", [](engine::UiSoundPlayer& p) { p.play(sine(1000), 0.5f); }, 1000, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundScene g;
        c.play(g.player());
        const std::vector<float> left = g.recorded();
        EXPECT_NEAR(frequencyOf(left), c.hz, 15);
        EXPECT_NEAR(peakOf(left), c.peak * engine::UiSoundPlayer::kMixLevel, 0.01f);
    }
}

TEST(SoundOptions, AFreshInstallPlaysMusicAndEffectsAndLetsTheScreenSleep) {
    // The store is emptied after the constructor has written the music option, so the true passed
    // here is erased as well and the values read below are the defaults.
    SoundScene g(true, [](engine::Scene&, GameTestScene& s) { s.runtime.store().deleteAll(); });
    EXPECT_TRUE(g.data->isOnBgmSound());
    EXPECT_TRUE(g.data->isOnEffectSound());
    EXPECT_FALSE(g.data->isOnKeepScreen());
    EXPECT_TRUE(g.sound->audioSource->isPlaying());
    EXPECT_EQ(g.player().masterVolume(), 1);
    EXPECT_EQ(g.runtime.screenSleepTimeout(), engine::Runtime::kSystemSleepSetting);
}

TEST(SoundOptions, StoredOptionsAreAppliedAtStart) {
    SoundScene g(false, [](engine::Scene&, GameTestScene& s) {
        s.data->setIsOnEffectSound(false);
        s.data->setIsOnKeepScreen(true);
    });
    EXPECT_FALSE(g.sound->audioSource->isPlaying());
    EXPECT_EQ(g.player().masterVolume(), 0);
    EXPECT_EQ(g.runtime.screenSleepTimeout(), engine::Runtime::kNeverSleep);
}

// Each option writes its key, applies itself and sets its pair of buttons; the scene left out
// button 3 and has no button 5.
TEST(SoundOptions, EachOptionWritesItsKeyAppliesItselfAndSetsItsButtons) {
    // firstButton is the button that is interactable while the option is on; the one after it
    // takes the opposite state. The pairs are 0 and 1, 2 and 3, 4 and 5.
    struct Option {
        const char* name;
        std::size_t firstButton;
        std::function<void(game::Func&, bool)> set;
        std::function<bool(SoundScene&)> stored, applied;
    };
    const Option options[] = {
        {"music", 0, &game::Func::OptionBgmOnOff, [](SoundScene& g) { return g.data->isOnBgmSound(); },
         [](SoundScene& g) { return g.sound->audioSource->isPlaying(); }},
        {"effect sounds", 2, &game::Func::OptionEffectSoundOnOff, [](SoundScene& g) { return g.data->isOnEffectSound(); },
         [](SoundScene& g) { return g.player().masterVolume() == 1; }},
        {"keep screen on", 4, &game::Func::OptionKeepScreen, [](SoundScene& g) { return g.data->isOnKeepScreen(); },
         [](SoundScene& g) { return g.runtime.screenSleepTimeout() == engine::Runtime::kNeverSleep; }},
    };
    SoundScene g;
    for (const Option& option : options) {
        // Starting and ending with true covers switching in both directions, whatever state the
        // scene began in.
        for (bool isOn : {true, false, true}) {
            SCOPED_TRACE(testing::Message() << option.name << (isOn ? " on" : " off"));
            option.set(*g.func, isOn);
            EXPECT_EQ(option.stored(g), isOn);
            EXPECT_EQ(option.applied(g), isOn);
            const auto& buttons = g.func->listOptBtns;
            EXPECT_EQ(buttons[option.firstButton]->interactable(), isOn);
            // The size is tested before the element is read: for the pair 4 and 5, index 5 is past
            // the end of the list, while index 3 is inside it but null.
            if (option.firstButton + 1 < buttons.size() && buttons[option.firstButton + 1]) {
                EXPECT_EQ(buttons[option.firstButton + 1]->interactable(), !isOn);
            }
        }
    }
}

TEST(SoundMusic, TheForgeMusicStartsOnTheFirstFrameAndFadesInOverFiveSeconds) {
    SoundScene g(true);
    engine::AudioSource& source = *g.sound->audioSource;
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(source.loop());
    EXPECT_EQ(source.clip(), g.music(0));
    // A small bound rather than 0, since the fade may already have moved on by the time
    // construction ends.
    EXPECT_LT(source.volume(), 0.05f);
    g.seconds(2.5);
    EXPECT_GT(source.volume(), 0.2f);
    EXPECT_LT(source.volume(), 1);
    // 2.5 + 2.6 = 5.1 seconds, just past the end of the fade, where the volume must be exactly 1.
    // The midway bounds are loose and do not fix the shape of the curve.
    g.seconds(2.6);
    EXPECT_EQ(source.volume(), 1);
}

TEST(SoundMusic, MusicOffStopsAtOnceAndOnAtTheBossFadesInARaidTrack) {
    SoundScene g(true);
    engine::AudioSource& source = *g.sound->audioSource;
    g.func->OptionBgmOnOff(false);
    EXPECT_FALSE(source.isPlaying());
    // A refresh must respect the stored option and not start the music again while it is off.
    g.sound->SoundVolumeRefresh();
    EXPECT_FALSE(source.isPlaying());  // stays silent

    // The camera mode is set before the music is switched on, because the track is picked at that
    // moment.
    g.func->currentCamMode = game::Func::CAMMODE::CAMBOSS;
    g.func->OptionBgmOnOff(true);
    EXPECT_TRUE(source.isPlaying());
    const std::set<engine::ClipPtr> raid{g.music(1), g.music(2), g.music(3), g.music(4)};
    EXPECT_TRUE(raid.contains(source.clip()));
    // Exactly 0, as no frame has run since the music was switched on.
    EXPECT_EQ(source.volume(), 0);
    g.seconds(2.5);
    EXPECT_GT(source.volume(), 0.2f);
    EXPECT_LT(source.volume(), 1);
    g.seconds(2.6);
    EXPECT_EQ(source.volume(), 1);
}

TEST(SoundMusic, OpeningTheOptionsKeepsTheTrackPlayingOnlyAChangeRestartsIt) {
    SoundScene g(true);
    engine::AudioSource& source = *g.sound->audioSource;
    // Lets the fade finish. At full volume a restart shows up at once, because it would drop the
    // volume to 0.
    g.seconds(6);
    g.func->currentCamMode = game::Func::CAMMODE::CAMBOSS;  // where a restart would pick a raid track
    g.ui->PageLoadUiRefresh(game::refresh::Options);
    // The music is already on, so this changes nothing and must not restart the track. Off and
    // then on, further down, is a real change and does.
    g.func->OptionBgmOnOff(true);
    EXPECT_EQ(source.clip(), g.music(0));
    EXPECT_EQ(source.volume(), 1);
    g.func->OptionBgmOnOff(false);
    g.func->OptionBgmOnOff(true);
    EXPECT_NE(source.clip(), g.music(0));
    EXPECT_EQ(source.volume(), 0);
}

TEST(SoundMusic, ARaidTrackIsAnyOfTheFourAndNeverTheForge) {
    SoundScene g(true);
    std::set<engine::ClipPtr> played;
    // The track is random, so it is drawn often enough to see all four. With even, independent
    // draws, 40 of them miss at least one track about 4 times in 100,000.
    for (int i = 0; i < 40; ++i) {
        g.sound->PlayRaidRandomBgm();
        played.insert(g.sound->audioSource->clip());
    }
    EXPECT_EQ(played, (std::set<engine::ClipPtr>{g.music(1), g.music(2), g.music(3), g.music(4)}));
}

TEST(SoundMusic, TheSceneClipsComeFirstAndMissingOnesAreFilledIn) {
    const engine::ClipPtr forge = sine(300), refusal = sine(200);
    // The scene supplies only the first music clip and the refusal clip. Both are created outside
    // the callback so that the checks can compare the very same pointers afterwards.
    SoundScene g(true, [&](engine::Scene&, GameTestScene& s) {
        s.sound->clipBGM = {forge};
        s.sound->clipNotEnoughMedal = refusal;
    });
    EXPECT_EQ(g.sound->audioSource->clip(), forge);
    EXPECT_EQ(g.sound->clipNotEnoughMedal, refusal);
    g.func->currentCamMode = game::Func::CAMMODE::CAMBOSS;
    // In boss mode the refresh moves on to a raid track. The scene supplied none, so a clip that
    // is neither null nor forge must be one that was filled in.
    g.sound->SoundVolumeRefresh();
    ASSERT_EQ(g.sound->clipBGM.size(), 5u);
    EXPECT_NE(g.sound->audioSource->clip(), nullptr);
    EXPECT_NE(g.sound->audioSource->clip(), forge);
}

TEST(SoundMusic, PausingFreezesTheMusicAndTheGameAndResumingRestoresBoth) {
    SoundScene g(true);
    auto& ops = g.runtime.service<engine::Operations>();
    // Called by its operation name, with the argument in a list: false pauses and true resumes.
    // The log lines are compared whole, so their text is part of what is tested.
    ops.call("SoundManager.PitchAndTimeScaleOnOff", {false});
    EXPECT_EQ(g.runtime.timeScale(), 0);
    EXPECT_EQ(g.sound->audioSource->pitch(), 0);
    EXPECT_EQ(g.logged("10152 audioSource.pitch = Time.timeScale = 0;"), 1);
    ops.call("SoundManager.PitchAndTimeScaleOnOff", {true});
    EXPECT_EQ(g.runtime.timeScale(), 1);
    EXPECT_EQ(g.sound->audioSource->pitch(), 1);
    EXPECT_EQ(g.logged("10152 audioSource.pitch = Time.timeScale = 1;"), 1);
}

TEST(EffectSoundScript, EveryActivationButTheFirstPlaysItsKindOfSound) {
    using game::EffectSoundScript;
    struct Case {
        EffectSoundScript::SOUNDTYPE type;
        const char* line;
    };
    // The value 7 takes the Default branch, which must log its own line and still make a sound.
    for (const Case& c : {Case{EffectSoundScript::SOUNDTYPE::HIT, "09172 HIT"},
                          Case{EffectSoundScript::SOUNDTYPE::FORGE, "09172 FORGE"},
                          Case{static_cast<EffectSoundScript::SOUNDTYPE>(7), "09172 Default"}}) {
        SCOPED_TRACE(c.line);
        engine::GameObject* effect = nullptr;
        SoundScene g(false, [&](engine::Scene& s, GameTestScene&) {
            // Created while the scene is built, so its first activation is over when the
            // constructor returns. That is the one that must stay silent, hence the count of 0
            // below.
            effect = &s.createObject("effect");
            effect->addComponent<EffectSoundScript>().soundType = c.type;
        });
        // Hidden first, so that the setActive(true) below is a new activation.
        effect->setActive(false);
        EXPECT_EQ(g.logged(c.line), 0);
        effect->setActive(true);
        EXPECT_EQ(g.logged(c.line), 1);
        EXPECT_GT(peakOf(g.recorded()), 0.01f);
    }
}

TEST(OptionScript, SetsLoggingTheFrameRateAndTheVersionWhenCreated) {
    game::OptionScript* options = nullptr;
    SoundScene g(false, [&](engine::Scene& s, GameTestScene&) {
        engine::GameObject& o = s.createObject("OptionScript");
        // The fields are filled in after addComponent returns, yet the checks expect them to take
        // effect, so the component must read them later than its own construction.
        options = &o.addComponent<game::OptionScript>();
        options->useLog = false;
        options->targetFrameRate = 30;
        options->txtVersion = &o.addComponent<engine::Text>();
    });
    EXPECT_EQ(g.runtime.scene().instance<game::OptionScript>(), options);
    EXPECT_FALSE(g.runtime.log().enabled());
    EXPECT_EQ(g.runtime.targetFrameRate(), 30);
    EXPECT_EQ(options->txtVersion->text(), "Version " + g.runtime.version());
}

}  // namespace
