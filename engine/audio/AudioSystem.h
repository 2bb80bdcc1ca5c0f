#pragma once

#include "engine/audio/AudioOutput.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Runtime.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

// A fixed number of voices on a mixer: a new sound takes a free one, or the oldest when all are busy.
class VoicePool {
public:
    explicit VoicePool(int voices) : voices_(static_cast<std::size_t>(voices), kNoVoice) {}

    VoiceId play(Mixer& mixer, ClipPtr clip, VoiceParams params);
    const std::vector<VoiceId>& voices() const { return voices_; }

private:
    std::vector<VoiceId> voices_;
};

// The sound of a Runtime: its one output, the named sounds, and one-shot effects on a pool of voices.
// The time of each frame reaches the output before the frame's game code runs, so a sound started in a
// frame starts at that frame's instant.
class AudioSystem final : public Service {
public:
    static constexpr int kEffectVoices = 16;

    explicit AudioSystem(Runtime& runtime);

    // Silent until told otherwise; null goes back to silence, which closes a file or device at shutdown.
    // What plays carries over to the new output, so a device opened after the first frame still
    // plays the music that started with the scene.
    void setOutput(std::unique_ptr<AudioOutput> output);
    AudioOutput& output() { return *output_; }
    Mixer& mixer() { return output_->mixer(); }
    // Holds the engine's basic sounds from the start; the game adds its own.
    SoundLibrary& sounds() { return sounds_; }

    // kNoVoice for a null clip or an unknown name.
    VoiceId playOneShot(ClipPtr clip, float volume = 1, float pitch = 1);
    VoiceId playOneShot(std::string_view name, float volume = 1, float pitch = 1);

    void runPhase() override;  // first in the frame: the output catches up with real time

private:
    Runtime& runtime_;
    std::unique_ptr<AudioOutput> output_;
    SoundLibrary sounds_;
    VoicePool effects_{kEffectVoices};
    double advancedTo_;  // the real time the output has been given
};

}  // namespace engine
