/*
 * Holds the playing voices and advances them, either adding their samples to a stereo buffer or
 * only moving their positions. Positions are fractional clip frames, so pitch and differing sample
 * rates come down to the size of one step. Voices that reach their end without looping are erased
 * during that pass, which is why an id that is no longer found counts as ended. The public members
 * that touch voices or master volume take the mutex themselves; the private helpers expect it to
 * be held already.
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
    // The remainder handles an overshoot of several lengths: position 250.5 in a clip of 100
    // frames becomes 50.5.
    position = std::fmod(position, frames);
    return true;
}

// Linear below the knee, then bends smoothly towards ±1, so loud moments saturate instead of cracking.
float softClip(float x) {
    constexpr float kKnee = 0.75f;
    const float magnitude = std::abs(x);
    if (magnitude <= kKnee) return x;
    // The curve leaves the knee with slope 1, so there is no corner: 0.75 stays 0.75, while 1.0
    // becomes about 0.94.
    return std::copysign(kKnee + (1 - kKnee) * std::tanh((magnitude - kKnee) / (1 - kKnee)), x);
}

}  // namespace

Mixer::Mixer(int sampleRate) : sampleRate_(sampleRate) {}

VoiceId Mixer::play(ClipPtr clip, VoiceParams params) {
    // A clip that is not ready is accepted without asking for its length, since its samples may
    // still be in the making.
    if (!clip || (clip->ready() && clip->frames() == 0)) return kNoVoice;
    params.volume = std::clamp(params.volume, 0.0f, 1.0f);
    params.pitch = std::max(params.pitch, 0.0f);
    std::lock_guard lock(mutex_);
    voices_.push_back({nextId_, std::move(clip), 0.0, params});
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
    // Both mutexes are taken together, so two mixers cannot deadlock over the order. The other
    // mixer must not be this one.
    std::scoped_lock lock(mutex_, from.mutex_);
    voices_ = std::move(from.voices_);
    from.voices_.clear();
    // Continuing from the higher counter keeps new ids distinct from those either mixer has handed
    // out.
    nextId_ = std::max(nextId_, from.nextId_);
    masterVolume_ = from.masterVolume_;
}

bool Mixer::isPlaying(VoiceId id) const {
    std::lock_guard lock(mutex_);
    return std::ranges::any_of(voices_, [id](const Voice& v) { return v.id == id; });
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
    std::erase_if(voices_, [&](Voice& voice) {
        // An unmade clip keeps its voice and position, so it plays from its beginning once it is
        // ready.
        if (!voice.clip->ready()) return false;
        const std::span<const float> samples = voice.clip->samples();
        const double advance = step(voice);
        // A voice at pitch 0 (the paused game's music) holds its place in silence: repeating the
        // sample it stopped on would be a constant offset, not a pause.
        if (advance <= 0) return false;
        for (int f = 0; f < frames; ++f) {
            const auto index = static_cast<std::size_t>(voice.position);
            const float t = static_cast<float>(voice.position - static_cast<double>(index));
            // Past the last sample, a loop blends into its first sample and other clips blend
            // towards silence. Between samples 0.4 and 0.8, a position a quarter of the way gives
            // 0.5.
            const float next = index + 1 < samples.size() ? samples[index + 1] : voice.params.loop ? samples[0] : 0.0f;
            const float value = (samples[index] + (next - samples[index]) * t) * voice.params.volume;
            interleavedStereo[2 * f] += value;
            interleavedStereo[2 * f + 1] += value;
            voice.position += advance;
            if (!wrapAround(voice.position, *voice.clip, voice.params.loop)) return true;
        }
        return false;
    });
    for (int i = 0; i < 2 * frames; ++i) interleavedStereo[i] = softClip(interleavedStereo[i] * masterVolume_);
}

void Mixer::skip(int frames) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [&](Voice& voice) {
        if (!voice.clip->ready()) return false;
        voice.position += step(voice) * std::max(frames, 0);
        return !wrapAround(voice.position, *voice.clip, voice.params.loop);
    });
}

// The pointer holds only while the mutex does, as adding or erasing voices can move them.
Mixer::Voice* Mixer::find(VoiceId id) {
    auto it = std::ranges::find(voices_, id, &Voice::id);
    return it == voices_.end() ? nullptr : &*it;
}

// On an output at twice the clip rate, pitch 1 moves half a clip frame per output frame.
double Mixer::step(const Voice& voice) const {
    return static_cast<double>(voice.params.pitch) * kClipSampleRate / sampleRate_;
}

}  // namespace engine
