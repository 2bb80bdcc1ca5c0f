#include "engine/audio/SdlMixerOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <stdexcept>
#include <string>

namespace engine {

namespace {

constexpr int kChannels = 2;
constexpr int kDeviceFrames = 1024;  // about 23 ms at 44.1 kHz: low latency for taps without dropouts

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

}  // namespace

SdlMixerOutput::SdlMixerOutput() : AudioOutput(openDevice()) {
    // The music hook hands us the whole stream, already silent, before SDL_mixer adds any chunks.
    Mix_HookMusic(&SdlMixerOutput::feed, this);
}

SdlMixerOutput::~SdlMixerOutput() {
    Mix_HookMusic(nullptr, nullptr);  // waits for a running callback, so the mixer outlives its last use
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlMixerOutput::openDevice() {
    if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) throw std::runtime_error("the audio device is already open");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) fail("SDL audio");
    // Float stereo is fixed, as the hook writes it directly; the rate may differ and the mixer resamples.
    if (Mix_OpenAudioDevice(kClipSampleRate, AUDIO_F32SYS, kChannels, kDeviceFrames, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        fail("SDL_mixer");
    }
    int frequency = 0;
    Mix_QuerySpec(&frequency, nullptr, nullptr);
    return frequency;
}

void SdlMixerOutput::feed(void* self, unsigned char* stream, int bytes) {
    const int frames = bytes / static_cast<int>(kChannels * sizeof(float));
    static_cast<SdlMixerOutput*>(self)->mixer().mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine
