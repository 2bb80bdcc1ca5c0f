#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"

#include <set>
#include <string>
#include <string_view>

namespace engine {

// Interface sounds (button clicks, refusals) on a small pool of their own voices, all scaled by one
// master volume that the options control. When every voice is busy the oldest sound gives way.
class UiSoundPlayer final : public Service {
public:
    static constexpr int kVoices = 8;
    // Scene data uses this name for "no sound here".
    static constexpr std::string_view kNoSound = "~No Sound~";

    explicit UiSoundPlayer(Runtime& runtime);

    // A sound of the sound library by name; a blank name or kNoSound plays nothing, and an unknown
    // name is reported once and otherwise ignored.
    void play(std::string_view name, float volume = 1);
    void play(ClipPtr clip, float volume = 1, float pitch = 1);

    float masterVolume() const { return masterVolume_; }
    // Clamped to [0, 1]; applies to the sounds played from then on.
    void setMasterVolume(float volume);

private:
    Runtime& runtime_;
    VoicePool voices_{kVoices};
    float masterVolume_ = 1;
    std::set<std::string, std::less<>> reportedUnknown_;
};

}  // namespace engine
