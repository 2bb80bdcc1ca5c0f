#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace engine {

using VoiceId = std::uint32_t;
inline constexpr VoiceId kNoVoice = 0;

struct VoiceParams {
    float volume = 1;  // 0..1
    float pitch = 1;   // playback-rate multiplier; 0 holds the voice where it is
    bool loop = false;
};

// Plays clips on voices and mixes them to interleaved stereo. The audio thread calls mix() while the main
// thread starts and changes voices; one mutex guards the voices, so every member may be called from either.
class Mixer {
public:
    explicit Mixer(int sampleRate = kClipSampleRate);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int sampleRate() const { return sampleRate_; }

    // kNoVoice for a null or empty clip, which would have nothing to play.
    VoiceId play(ClipPtr clip, VoiceParams params = {});
    void stop(VoiceId id);
    void stopAll();
    // Carries another mixer's voices (ids and places kept) and master volume over to this one.
    void takeVoices(Mixer& from);
    // False once the voice has ended or was stopped; ids are never reused.
    bool isPlaying(VoiceId id) const;
    void setVolume(VoiceId id, float volume);
    void setPitch(VoiceId id, float pitch);

    float masterVolume() const;
    void setMasterVolume(float volume);

    // Overwrites frames × 2 samples with the voices' sum times the master volume, softly clipped into
    // [-1, 1], and moves the voices on.
    void mix(float* interleavedStereo, int frames);
    // Moves the voices on by that many frames without making sound.
    void skip(int frames);

private:
    struct Voice {
        VoiceId id;
        ClipPtr clip;
        double position;  // in clip frames
        VoiceParams params;
    };
    Voice* find(VoiceId id);
    double step(const Voice& voice) const;

    const int sampleRate_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = kNoVoice + 1;
    float masterVolume_ = 1;
};

}  // namespace engine
