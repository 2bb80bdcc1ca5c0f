#include "engine/audio/SdlAudioOutput.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace engine {

namespace {

constexpr int kChannels = 2;
constexpr int kDeviceFrames = 1024;  // about 23 ms at 44.1 kHz: low latency for taps without dropouts

}  // namespace

SdlAudioOutput::SdlAudioOutput() : SdlAudioOutput(openDevice(this)) {}

SdlAudioOutput::SdlAudioOutput(Device device) : AudioOutput(device.sampleRate), device_(device.id) {
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
    SDL_CloseAudioDevice(device_);  // waits for a running callback, so the mixer outlives its last use
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlAudioOutput::Device SdlAudioOutput::openDevice(SdlAudioOutput* self) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw std::runtime_error(std::string("SDL audio: ") + SDL_GetError());
    // Float stereo is what the callback writes; the rate may differ, the mixer resamples.
    SDL_AudioSpec wanted{};
    wanted.freq = kClipSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kChannels;
    wanted.samples = kDeviceFrames;
    wanted.callback = &SdlAudioOutput::feed;
    wanted.userdata = self;
    SDL_AudioSpec obtained{};
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("cannot open an audio device: " + error);
    }
    return {device, obtained.freq};
}

void SdlAudioOutput::feed(void* self, Uint8* stream, int bytes) {
    const int frames = bytes / static_cast<int>(kChannels * sizeof(float));
    static_cast<SdlAudioOutput*>(self)->mixer().mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine
