/*
 * Keeps a list of voices, each a clip with a place, a pitch and a level, and sums them into stereo
 * output. play() adds a voice and the setters change only its targets; mix() then moves the level
 * towards them frame by frame, resamples the clip by step() and drops the voice once wrapAround()
 * reports its end. skip() advances the voices in the same way without sound. The methods here that
 * touch the list lock mutex_ first, except find(), which relies on its caller for that.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Brings a voice that ran past its clip's end back to the start when it loops; false when it has ended.
bool wrapAround(double& position, const AudioClip& clip, bool loop) {
    const double frames = clip.frames();
    if (position < frames) return true;
    if (!loop) return false;
    // The remainder keeps the fraction and copes with an overrun of several lengths, as after a
    // long skip(): 250.5 in a clip of 100 frames becomes 50.5.
    position = std::fmod(position, frames);
    return true;
}

}  // namespace

Mixer::Mixer(int sampleRate)
    : sampleRate_(sampleRate), glideStep_(static_cast<float>(1 / (kGlideSeconds * sampleRate))), limiter_(sampleRate) {}

VoiceId Mixer::play(ClipPtr clip, VoiceParams params) {
    // A clip that is not ready is accepted whatever its length; its voice waits at its place until
    // mix() or skip() finds it ready.
    if (!clip || (clip->ready() && clip->frames() == 0)) return kNoVoice;
    params.volume = std::clamp(params.volume, 0.0f, 1.0f);
    params.pitch = std::max(params.pitch, 0.0f);
    std::lock_guard lock(mutex_);
    Voice voice{nextId_, std::move(clip), 0.0, params, 0, 0};
    voice.heldStep = step(voice);
    // A voice started at pitch 0 begins at level 0, so it fades in when its pitch is raised.
    voice.level = voice.heldStep > 0 ? params.volume : 0;
    voices_.push_back(std::move(voice));
    return nextId_++;
}

void Mixer::stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void Mixer::stopAll() {
    std::lock_guard lock(mutex_);
    voices_.clear();
}

void Mixer::takeVoices(Mixer& from) {
    std::scoped_lock lock(mutex_, from.mutex_);
    voices_ = std::move(from.voices_);
    from.voices_.clear();
    // Taking the larger counter keeps new ids clear of those either mixer has given out.
    nextId_ = std::max(nextId_, from.nextId_);
    masterVolume_ = from.masterVolume_;
}

bool Mixer::isPlaying(VoiceId id) const {
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
}

void Mixer::setVolume(VoiceId id, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* voice = find(id)) voice->params.volume = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::setPitch(VoiceId id, float pitch) {
    std::lock_guard lock(mutex_);
    if (Voice* voice = find(id)) voice->params.pitch = std::max(pitch, 0.0f);
}

float Mixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return masterVolume_;
}

void Mixer::setMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::mix(float* interleavedStereo, int frames) {
    std::fill(interleavedStereo, interleavedStereo + 2 * std::max(frames, 0), 0.0f);
    std::lock_guard lock(mutex_);
    // The predicate does the mixing itself: returning true removes the voice, false keeps it for
    // the next call.
    std::erase_if(voices_, [&](Voice& voice) {
        if (!voice.clip->ready()) return false;
        const std::span<const float> samples = voice.clip->samples();
        // A voice at pitch 0 (the paused game's music) holds its place in silence: repeating the
        // sample it stopped on would be a constant offset, not a pause. It plays on at its last step
        // while it fades out, and fades in again when it moves on.
        const double moving = step(voice);
        if (moving > 0) voice.heldStep = moving;
        const float target = moving > 0 ? voice.params.volume : 0;
        for (int f = 0; f < frames; ++f) {
            // The min and max stop the level exactly on its target. At 48000 Hz a step is 1/480,
            // so going from 0 to 0.5 takes 240 frames.
            voice.level = voice.level < target ? std::min(target, voice.level + glideStep_)
                                               : std::max(target, voice.level - glideStep_);
            // The fade into a hold is over, so the position stays put from here until the pitch
            // rises.
            if (moving <= 0 && voice.level == 0) return false;
            const auto index = static_cast<std::size_t>(voice.position);
            // Interpolates between neighbours: position 10.25 gives three quarters of sample 10
            // and one quarter of sample 11. After the last sample comes the first one in a loop,
            // or silence.
            const float t = static_cast<float>(voice.position - static_cast<double>(index));
            const float next = index + 1 < samples.size() ? samples[index + 1] : voice.params.loop ? samples[0] : 0.0f;
            const float value = (samples[index] + (next - samples[index]) * t) * voice.level;
            interleavedStereo[2 * f] += value;
            interleavedStereo[2 * f + 1] += value;
            voice.position += moving > 0 ? moving : voice.heldStep;
            if (!wrapAround(voice.position, *voice.clip, voice.params.loop)) return true;
        }
        return false;
    });
    for (int i = 0; i < 2 * frames; ++i) interleavedStereo[i] *= masterVolume_;
    limiter_.process(interleavedStereo, frames);
}

void Mixer::skip(int frames) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [&](Voice& voice) {
        if (!voice.clip->ready()) return false;
        const double moving = step(voice);
        voice.level = moving > 0 ? voice.params.volume : 0;  // nothing is heard to glide
        voice.position += moving * std::max(frames, 0);
        return !wrapAround(voice.position, *voice.clip, voice.params.loop);
    });
}

Mixer::Voice* Mixer::find(VoiceId id) {
    // The caller must hold mutex_, and the pointer is good only until voices_ changes.
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    return it == voices_.end() ? nullptr : &*it;
}

// Clip frames to advance per output frame: pitch 1 at an output rate of twice kClipSampleRate
// gives 0.5.
double Mixer::step(const Voice& voice) const {
    return static_cast<double>(voice.params.pitch) * kClipSampleRate / sampleRate_;
}

}  // namespace engine
