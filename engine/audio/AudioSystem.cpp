/*
 * Passes real time to the current output each frame and starts one-shot effects on a fixed set of
 * voices. Named sounds are looked up first, then take the same path as clips. Swapping the output
 * carries its voices over and resets when the library makes later sounds.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

namespace engine {

VoiceId VoicePool::play(Mixer& mixer, ClipPtr clip, VoiceParams params) {
    if (!clip) return kNoVoice;
    // Ids only grow, so the smallest busy one is the oldest.
    auto slot = std::find_if(voices_.begin(), voices_.end(), [&](VoiceId id) { return !mixer.isPlaying(id); });
    if (slot == voices_.end()) {
        slot = std::min_element(voices_.begin(), voices_.end());
        // Stopped before its slot is overwritten, which would lose the pool's id for it.
        mixer.stop(*slot);
    }
    *slot = mixer.play(std::move(clip), params);
    return *slot;
}

AudioSystem::AudioSystem(Runtime& runtime)
    : Service(FramePhase::Input),
      runtime_(runtime),
      output_(std::make_unique<SilentOutput>()),
      advancedTo_(runtime.realtimeSinceStartup()) {
    addBasicSounds(sounds_);
}

void AudioSystem::setOutput(std::unique_ptr<AudioOutput> output) {
    std::unique_ptr<AudioOutput> previous = std::move(output_);
    output_ = output ? std::move(output) : std::make_unique<SilentOutput>();
    // The old output lives until this function returns, so its mixer can still be read here.
    if (previous) output_->mixer().takeVoices(previous->mixer());
    using LaterMaking = SoundLibrary::LaterMaking;
#ifdef __EMSCRIPTEN__
    constexpr LaterMaking kRealTimeMaking = LaterMaking::AtOnce;  // the browser build has no threads
#else
    constexpr LaterMaking kRealTimeMaking = LaterMaking::OnWorker;
#endif
    // Output written frame by frame cannot wait for a worker: a voice on an unready clip stays
    // silent.
    sounds_.setLaterMaking(!output_->heard()     ? LaterMaking::WhenRead
                           : output_->realTime() ? kRealTimeMaking
                                                 : LaterMaking::AtOnce);
}

VoiceId AudioSystem::playOneShot(ClipPtr clip, float volume, float pitch) {
    return effects_.play(mixer(), std::move(clip), {.volume = volume, .pitch = pitch});
}

VoiceId AudioSystem::playOneShot(std::string_view name, float volume, float pitch) {
    return playOneShot(sounds_.get(name), volume, pitch);
}

void AudioSystem::runPhase() {
    const double now = runtime_.realtimeSinceStartup();
    // Passes only the time since the last call: 2.50 after 2.48 advances 0.02 seconds.
    output_->advance(now - advancedTo_);
    advancedTo_ = now;
}

}  // namespace engine
