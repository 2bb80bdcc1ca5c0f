#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/Limiter.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace engine {

using VoiceId = std::uint32_t;
inline constexpr VoiceId kNoVoice = 0;

struct VoiceParams {
    float volume = 1;  // 0..1
    float pitch = 1;   // playback-rate multiplier; 0 holds the voice where it is, silent
    bool loop = false;
};

// Plays clips on voices and mixes them to interleaved stereo. The audio thread calls mix() while the main
// thread starts and changes voices; one mutex guards the voices, so every member may be called from either.
// A voice starts at its volume (its clip shapes its start); a change of volume and a hold (pitch 0) glide
// over kGlideSeconds, so neither clicks.
class Mixer {
public:
    static constexpr double kGlideSeconds = 0.01;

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

    // Overwrites frames × 2 samples with the voices' sum times the master volume, through the limiter
    // (so delayed by latencyFrames()), and moves the voices on.
    void mix(float* interleavedStereo, int frames);
    int latencyFrames() const { return limiter_.latencyFrames(); }
    // Moves the voices on by that many frames without making sound.
    void skip(int frames);

private:
    struct Voice {
        VoiceId id;
        ClipPtr clip;
        double position;  // in clip frames
        VoiceParams params;
        float level;      // the volume it sounds at now, gliding towards its volume (0 while held)
        double heldStep;  // the step it moves on by while it fades out into a hold
    };
    Voice* find(VoiceId id);
    double step(const Voice& voice) const;

    const int sampleRate_;
    const float glideStep_;  // of a voice's level per frame
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = kNoVoice + 1;
    float masterVolume_ = 1;
    Limiter limiter_;  // the audio thread's alone
};

}  // namespace engine
