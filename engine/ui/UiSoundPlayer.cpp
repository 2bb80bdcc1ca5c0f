#include "engine/ui/UiSoundPlayer.h"

#include <algorithm>

namespace engine {

namespace {

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const auto begin = text.find_first_not_of(kSpace);
    if (begin == std::string_view::npos) return {};
    return text.substr(begin, text.find_last_not_of(kSpace) - begin + 1);
}

}  // namespace

UiSoundPlayer::UiSoundPlayer(Runtime& runtime) : runtime_(runtime) {}

void UiSoundPlayer::play(std::string_view name, float volume) {
    if (trimmed(name).empty() || name == kNoSound) return;
    if (ClipPtr clip = runtime_.service<AudioSystem>().sounds().get(name)) {
        play(std::move(clip), volume);
    } else if (reportedUnknown_.emplace(name).second) {
        runtime_.log().warning("UiSoundPlayer: no sound named \"" + std::string(name) + "\"");
    }
}

void UiSoundPlayer::play(ClipPtr clip, float volume, float pitch) {
    voices_.play(runtime_.service<AudioSystem>().mixer(), std::move(clip),
                 {.volume = volume * masterVolume_, .pitch = pitch});
}

void UiSoundPlayer::setMasterVolume(float volume) { masterVolume_ = std::clamp(volume, 0.0f, 1.0f); }

}  // namespace engine
