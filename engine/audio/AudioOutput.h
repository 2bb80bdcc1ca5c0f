#pragma once

#include "engine/audio/Mixer.h"

#include <cstdint>

namespace engine {

// Where the mixed sound goes. The output owns the mixer that the game plays its voices on; the main loop
// calls advance() on it once per frame with that frame's real time.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    Mixer& mixer() { return mixer_; }
    virtual void advance(double seconds) = 0;
    // Whether anyone hears the mix, and whether it plays as time passes (a device) rather than
    // being written as the frames come (a file).
    virtual bool heard() const { return true; }
    virtual bool realTime() const { return false; }

protected:
    explicit AudioOutput(int sampleRate) : mixer_(sampleRate) {}
    // The frames that `seconds` more of real time brings, rounded so no fraction is lost over many frames.
    std::int64_t framesFor(double seconds);

private:
    Mixer mixer_;
    double seconds_ = 0;
    std::int64_t frames_ = 0;
};

// No sound at all, but voices still move on in real time, so a clip ends when it would have ended aloud.
class SilentOutput final : public AudioOutput {
public:
    SilentOutput() : AudioOutput(kClipSampleRate) {}
    void advance(double seconds) override;
    bool heard() const override { return false; }
};

}  // namespace engine
