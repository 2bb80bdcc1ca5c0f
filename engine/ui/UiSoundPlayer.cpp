/*
 * Plays interface sounds through a shared voice pool. The play() overloads settle clip, volume and
 * pitch, asking the gate first where it applies, and start() adds the master volume and mix level.
 * Names go through named(), which treats silence and unknown names alike by returning no clip.
 */
#include "engine/ui/UiSoundPlayer.h"

#include <algorithm>

namespace engine {

namespace {

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const auto begin = text.find_first_not_of(kSpace);
    if (begin == std::string_view::npos) return {};
    // For " a b " begin is 1 and the last kept character is at 3, so the length is 3 and inner
    // spaces stay.
    return text.substr(begin, text.find_last_not_of(kSpace) - begin + 1);
}

bool isSilence(std::string_view name) { return trimmed(name).empty() || name == UiSoundPlayer::kNoSound; }

}  // namespace

UiSoundPlayer::UiSoundPlayer(Runtime& runtime) : runtime_(runtime) {}

void UiSoundPlayer::play(std::string_view name) { start(named(name), 1, 1); }

void UiSoundPlayer::play(std::string_view name, float volume) {
    // The gate is asked before the lookup, so an unknown name is not reported while effects are
    // off.
    if (effectsAllowed()) start(named(name), volume, 1);
}

void UiSoundPlayer::play(ClipPtr clip) {
    if (effectsAllowed()) start(std::move(clip), 1, kClipPitch);
}

void UiSoundPlayer::play(ClipPtr clip, float volume, float pitch) {
    if (effectsAllowed()) start(std::move(clip), volume, pitch);
}

void UiSoundPlayer::setMasterVolume(float volume) { masterVolume_ = std::clamp(volume, 0.0f, 1.0f); }

ClipPtr UiSoundPlayer::named(std::string_view name) {
    if (isSilence(name)) return nullptr;
    ClipPtr clip = runtime_.service<AudioSystem>().sounds().get(name);
    // emplace() returns true only for a name not yet in the set, which keeps a repeated sound from
    // filling the log.
    if (!clip && reportedUnknown_.emplace(name).second)
        runtime_.log().warning("UiSoundPlayer: no sound named \"" + std::string(name) + "\"");
    return clip;
}

bool UiSoundPlayer::knows(std::string_view name) const {
    return isSilence(name) || runtime_.service<AudioSystem>().sounds().has(name);
}

void requireSound(SceneCheck& check, const Component& owner, std::string_view name) {
    if (!check.runtime().service<UiSoundPlayer>().knows(name))
        check.fail(owner, "plays the sound \"" + std::string(name) + "\", which does not exist");
}

void UiSoundPlayer::start(ClipPtr clip, float volume, float pitch) {
    // A volume of 0.8 at master volume 0.5 reaches the mixer as 0.8 * 0.5 * 0.5 = 0.2.
    voices_.play(runtime_.service<AudioSystem>().mixer(), std::move(clip),
                 {.volume = volume * masterVolume_ * kMixLevel, .pitch = pitch});
}

}  // namespace engine
