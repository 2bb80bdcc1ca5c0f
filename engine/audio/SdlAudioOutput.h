#pragma once

#include <SDL_audio.h>

#include "engine/audio/AudioOutput.h"

namespace engine {

// Window mode: an SDL audio device pulls our mix in real time from its audio thread, so advance()
// does nothing. SDL converts the float stereo mix to what the device takes.
class SdlAudioOutput final : public AudioOutput {
public:
    SdlAudioOutput();  // throws std::runtime_error when no audio device can be opened
    ~SdlAudioOutput() override;

    void advance(double) override {}
    bool realTime() const override { return true; }

private:
    struct Device {
        SDL_AudioDeviceID id;
        int sampleRate;
    };
    explicit SdlAudioOutput(Device device);
    // Opened paused: the callback reaches `self` only once it is whole.
    static Device openDevice(SdlAudioOutput* self);
    static void feed(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_;
};

}  // namespace engine
