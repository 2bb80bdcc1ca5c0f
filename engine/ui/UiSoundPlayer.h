#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneCheck.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace engine {

// Interface sounds (button clicks, refusals) on a small pool of their own voices, all scaled by one
// master volume that the options control. When every voice is busy the oldest sound gives way.
//
// A game may install a gate for its effect-sound option: it silences what is played with an explicit
// volume and every clip, while a named sound without a volume (what buttons play) answers to the
// master volume alone.
class UiSoundPlayer final : public Service {
public:
    static constexpr int kVoices = 8;
    // Scene data uses this name for "no sound here".
    static constexpr std::string_view kNoSound = "~No Sound~";
    // What a clip played without a volume is pitched at.
    static constexpr float kClipPitch = 0.7f;
    // Every sound of this player sits 6 dB under its own volume, so effects, clicks and the music
    // together keep their peaks clear of full scale.
    static constexpr float kMixLevel = 0.5f;

    explicit UiSoundPlayer(Runtime& runtime);

    // A sound of the sound library by name at the master volume, whatever the gate says; a blank name
    // or kNoSound plays nothing, and an unknown name is reported once and otherwise ignored.
    void play(std::string_view name);
    // The same at that volume (times the master volume), and only while the gate allows effects.
    void play(std::string_view name, float volume);
    // A clip at the master volume and kClipPitch, only while the gate allows effects.
    void play(ClipPtr clip);
    // A clip at that volume (times the master volume), only while the gate allows effects.
    void play(ClipPtr clip, float volume, float pitch = 1);

    float masterVolume() const { return masterVolume_; }
    // Clamped to [0, 1]; applies to the sounds played from then on.
    void setMasterVolume(float volume);

    // A name play() plays or knows as silence.
    bool knows(std::string_view name) const;

    // Asked before every gated sound; null (the default) allows them all.
    void setEffectsAllowed(std::function<bool()> allowed) { effectsAllowed_ = std::move(allowed); }

private:
    bool effectsAllowed() const { return !effectsAllowed_ || effectsAllowed_(); }
    ClipPtr named(std::string_view name);
    void start(ClipPtr clip, float volume, float pitch);

    Runtime& runtime_;
    VoicePool voices_{kVoices};
    float masterVolume_ = 1;
    std::function<bool()> effectsAllowed_;
    std::set<std::string, std::less<>> reportedUnknown_;
};

// Reports a sound name the owner plays that the sound player does not know.
void requireSound(SceneCheck& check, const Component& owner, std::string_view name);

}  // namespace engine
