#pragma once

#include "engine/audio/AudioOutput.h"

namespace engine {

// Window mode: the SDL_mixer device pulls our mix in real time from its audio thread, so advance() does
// nothing. SDL_mixer has one device per process, hence at most one of these at a time.
class SdlMixerOutput final : public AudioOutput {
public:
    SdlMixerOutput();  // throws std::runtime_error when no audio device can be opened
    ~SdlMixerOutput() override;

    void advance(double) override {}
    bool realTime() const override { return true; }

private:
    static int openDevice();  // returns the device's sample rate
    static void feed(void* self, unsigned char* stream, int bytes);
};

}  // namespace engine
