/*
 * Plays music on one audio source and short effect sounds through the engine's UI sound player,
 * both ruled by options read from DataManager. awake has to run before any track starts, because
 * it supplies the source and sizes clipBGM; start then begins the forge track. A music request
 * stops the source first and fades a track in only if the music option is on, so
 * SoundVolumeRefresh both applies a changed option and picks the track for the current camera.
 * Effects read their option at the moment they are played, so a change counts from the next sound.
 */
#include "game/shell/SoundManager.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneCheck.h"
#include "engine/ui/UiSoundPlayer.h"
#include "game/Func.h"
#include "game/data/DataManager.h"
#include "game/shell/RefusalFeedback.h"
#include "game/shell/SoundNames.h"

namespace game {

namespace {

constexpr float kMusicFadeSeconds = 5;
constexpr std::array<std::string_view, 3> kForgeSounds{"Forge01", "Forge02", "Forge03"};
constexpr std::array<std::string_view, 4> kHitSounds{"Punch 1", "Punch 2", "Punch 3", "Punch 4"};
constexpr std::string_view kCoinSound = "GetCoin", kCoinAppearSound = "Cash Register", kSuccessSound = "SuccessSound",
                           kSkillSound = "BuySkill";

engine::UiSoundPlayer& player(SoundManager& sound) { return sound.runtime().service<engine::UiSoundPlayer>(); }
const engine::SoundLibrary& library(SoundManager& sound) {
    return sound.runtime().service<engine::AudioSystem>().sounds();
}

// Taken when the manager is created; a scene that adds the player state after it is still served.
DataManager& playerState(SoundManager& sound) {
    // The lookup is repeated on each call until it finds one, and the result is then kept in dm.
    if (!sound.dm) sound.dm = sound.scene().instance<DataManager>();
    // Without the player state no option can be read, so the call throws instead of assuming on or
    // off.
    if (!sound.dm) throw std::logic_error("the scene has no DataManager for SoundManager");
    return *sound.dm;
}

bool effectSoundOn(SoundManager& sound) { return playerState(sound).isOnEffectSound(); }

// Effect sounds at the master volume, which the effect-sound option sets.
void playEffect(SoundManager& sound, std::string_view name) {
    if (effectSoundOn(sound)) player(sound).play(name);
}

void playEffect(SoundManager& sound, std::string_view name, float volume) {
    if (effectSoundOn(sound)) player(sound).play(name, volume);
}

template <std::size_t N>
std::string_view oneOf(SoundManager& sound, const std::array<std::string_view, N>& names) {
    // Relies on range leaving out its upper bound: three names give index 0, 1 or 2.
    return names[static_cast<std::size_t>(sound.runtime().random().range(0, static_cast<int>(N)))];
}

// The scene's clip of that track, or ours where it gave none.
engine::ClipPtr trackClip(SoundManager& sound, int track) {
    // A reference, so a clip taken from the library is stored in clipBGM and looked up once per
    // track. The track must lie inside both clipBGM and kMusic.
    engine::ClipPtr& clip = sound.clipBGM[static_cast<std::size_t>(track)];
    if (!clip) clip = library(sound).get(soundname::kMusic[static_cast<std::size_t>(track)]);
    return clip;
}

// Stops the music; true when the music option lets a track start again.
bool stopMusic(SoundManager& sound) {
    // Stops before the option is read, so with music off the request still ends in silence.
    sound.audioSource->stop();
    return playerState(sound).isOnBgmSound();
}

void fadeInMusic(SoundManager& sound, int track) {
    engine::AudioSource& source = *sound.audioSource;
    source.setClip(trackClip(sound, track));
    // Silent before play, so the new track does not begin at the volume the last one had reached.
    source.setVolume(0);
    source.play();
    source.fadeVolume(1, kMusicFadeSeconds);
}

}  // namespace

void SoundManager::awake() {
    scene().registerInstance(*this);
    dm = scene().instance<DataManager>();
    // A source given by the scene keeps its own settings; only one created here is set to loop and
    // not to play on awake.
    if (!audioSource) {
        audioSource = &gameObject().addComponent<engine::AudioSource>();
        audioSource->setPlayOnAwake(false);
        audioSource->setLoop(true);
    }
    // Only ever grows the list: longer scene lists stay whole, and added entries are empty until
    // trackClip fills them.
    clipBGM.resize(std::max<std::size_t>(clipBGM.size(), soundname::kMusicTracks));
    if (!clipNotEnoughMedal) clipNotEnoughMedal = library(*this).get(soundname::kNotEnoughMedal);

    // Once this manager is gone there is no option to obey.
    player(*this).setEffectsAllowed(
        [this, life = gameObject().lifetime()] { return life.expired() || effectSoundOn(*this); });

    // The operation names are plain text, separate from the method names, so renaming a method
    // does not rename its operation.
    auto& ops = runtime().service<engine::Operations>();
    ops.add(*this, "SoundManager.SoundVolumeRefresh", [this] { SoundVolumeRefresh(); });
    ops.add(*this, "SoundManager.PlayDefauldBgm", [this] { PlayDefauldBgm(); });
    ops.add(*this, "SoundManager.PlayRaidRandomBgm", [this] { PlayRaidRandomBgm(); });
    ops.add<bool>(*this, "SoundManager.PitchAndTimeScaleOnOff", [this](bool isOn) { PitchAndTimeScaleOnOff(isOn); });
    ops.add(*this, "SoundManager.ForgeSoundOneShotRandom", [this] { ForgeSoundOneShotRandom(); });
    ops.add(*this, "SoundManager.HitSoundOneShotRandom", [this] { HitSoundOneShotRandom(); });
    ops.add(*this, "SoundManager.GetCoinSound", [this] { GetCoinSound(); });
    ops.add(*this, "SoundManager.GetGemSound", [this] { GetGemSound(); });
    ops.add(*this, "SoundManager.AppearCoinSound", [this] { AppearCoinSound(); });
    ops.add(*this, "SoundManager.LvUpSuccess", [this] { LvUpSuccess(); });
    ops.add(*this, "SoundManager.MonsterClear", [this] { MonsterClear(); });
    ops.add(*this, "SoundManager.PassiveSkillUpSound", [this] { PassiveSkillUpSound(); });
    ops.add(*this, "SoundManager.NotEnoughMedalSound", [this] { NotEnoughMedalSound(); });
}

void SoundManager::start() { PlayDefauldBgm(); }

// Does not assume that awake has resized clipBGM: a scene with clips for tracks 0 and 1 only needs
// library sounds for tracks 2 to 4.
void SoundManager::checkScene(engine::SceneCheck& check) const {
    check.require(*this, "audioSource", audioSource);
    check.require(*this, "clipNotEnoughMedal", clipNotEnoughMedal.get());
    check.require(*this, "dm", dm);
    for (std::string_view name : kForgeSounds) engine::requireSound(check, *this, name);
    for (std::string_view name : kHitSounds) engine::requireSound(check, *this, name);
    for (std::string_view name : {kCoinSound, kCoinAppearSound, kSuccessSound, kSkillSound})
        engine::requireSound(check, *this, name);
    // A track the scene gave no clip for is ours.
    for (std::size_t track = 0; track < soundname::kMusic.size(); ++track)
        if (track >= clipBGM.size() || !clipBGM[track]) engine::requireSound(check, *this, soundname::kMusic[track]);
}

// Starts the music anew even if the right track was playing, and in the boss view may draw another
// raid track. Without a Func the forge track plays.
void SoundManager::SoundVolumeRefresh() {
    const Func* func = scene().instance<Func>();
    if (func && func->currentCamMode == Func::CAMMODE::CAMBOSS) PlayRaidRandomBgm();
    else PlayDefauldBgm();
}

void SoundManager::PlayDefauldBgm() {
    if (stopMusic(*this)) fadeInMusic(*this, 0);
}

void SoundManager::PlayRaidRandomBgm() {
    // Starts at 1 to leave out the forge track, giving 1 to 4; the same track can come twice
    // running.
    if (stopMusic(*this)) fadeInMusic(*this, runtime().random().range(1, soundname::kMusicTracks));
}

// The source is neither stopped nor restarted here, so switching back on begins no new track and
// no new fade.
void SoundManager::PitchAndTimeScaleOnOff(bool isOn) {
    const float scale = isOn ? 1 : 0;
    runtime().setTimeScale(scale);
    audioSource->setPitch(scale);
    runtime().log().tagged("10152", isOn ? "audioSource.pitch = Time.timeScale = 1;"
                                         : "audioSource.pitch = Time.timeScale = 0;");
}

void SoundManager::ForgeSoundOneShotRandom() {
    // The option is tested first, so with effects off no random number is drawn.
    if (effectSoundOn(*this)) player(*this).play(oneOf(*this, kForgeSounds));
}

void SoundManager::HitSoundOneShotRandom() {
    if (effectSoundOn(*this)) player(*this).play(oneOf(*this, kHitSounds));
}

void SoundManager::GetCoinSound() { playEffect(*this, kCoinSound, 0.5f); }

void SoundManager::GetGemSound() { playEffect(*this, kCoinSound, 0.5f); }

void SoundManager::AppearCoinSound() { playEffect(*this, kCoinAppearSound, 0.3f); }

void SoundManager::LvUpSuccess() { playEffect(*this, kSuccessSound, 0.3f); }

// The same sound as LvUpSuccess, but with no volume given it plays at the master volume instead of
// 0.3.
void SoundManager::MonsterClear() { playEffect(*this, kSuccessSound); }

void SoundManager::PassiveSkillUpSound() { playEffect(*this, kSkillSound); }

void SoundManager::NotEnoughMedalSound() {
    // Every refused action comes here: it is seen as well as heard.
    runtime().service<RefusalFeedback>().show();
    // Only the sound obeys the option; the visible feedback has been shown by now even with
    // effects off.
    if (effectSoundOn(*this)) player(*this).play(clipNotEnoughMedal);
}

}  // namespace game
