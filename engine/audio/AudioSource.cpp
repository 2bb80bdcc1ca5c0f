/*
 * Keeps the voices started by a scene object in step with its volume, pitch, mute and pause state.
 * The setters for these store the new value and push it through refreshVoices(), which works out
 * each voice's parameters with paramsFor(). The clip has a single voice that each play() replaces,
 * while one-shots are listed with their own scale so that later changes reach them too.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine {

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    refreshVoices();
}

void AudioSource::setPitch(float pitch) {
    pitch_ = std::max(pitch, 0.0f);
    refreshVoices();
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    refreshVoices();
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) return;
    mixer().stop(clipVoice_);
    paused_ = false;
    // With paused_ already cleared, this also resumes one-shots that pause() was holding.
    refreshVoices();
    VoiceParams params = paramsFor(1);
    params.loop = loop_;
    clipVoice_ = mixer().play(clip_, params);
}

void AudioSource::stop() {
    paused_ = false;
    if (!hasVoices()) return;  // a source that never played need not make the audio system, even at shutdown
    mixer().stop(clipVoice_);
    clipVoice_ = kNoVoice;
    for (const Voice& voice : oneShots_) mixer().stop(voice.id);
    oneShots_.clear();
}

void AudioSource::pause() {
    paused_ = true;
    refreshVoices();
}

void AudioSource::unPause() {
    paused_ = false;
    refreshVoices();
}

bool AudioSource::isPlaying() const { return !paused_ && mixer().isPlaying(clipVoice_); }

void AudioSource::playOneShot(ClipPtr clip, float volumeScale) {
    if (!isActiveAndEnabled()) return;
    const VoiceParams params = paramsFor(volumeScale);
    const VoiceId id = audio().playOneShot(std::move(clip), params.volume, params.pitch);
    if (id != kNoVoice) oneShots_.push_back({id, volumeScale});
}

TweenRef AudioSource::fadeVolume(float to, float seconds) {
    // Two live fades would both write the volume, so the earlier one ends first.
    fade_.kill();
    return fade_ = runtime().service<TweenManager>().tweenFloat(
        gameObject(), [this] { return volume_; }, [this](float volume) { setVolume(volume); }, to, seconds);
}

void AudioSource::onEnable() {
    if (playOnAwake_) play();
}

void AudioSource::onDisable() { stop(); }

Mixer& AudioSource::mixer() const { return audio().mixer(); }

AudioSystem& AudioSource::audio() const { return runtime().service<AudioSystem>(); }

// Volume 0.5 with scale 0.5 gives 0.25. The loop flag stays false here, so play() sets it for the
// clip alone.
VoiceParams AudioSource::paramsFor(float volumeScale) const {
    // A held voice still sounds its current sample, so a paused one is silenced as well.
    return {.volume = mute_ || paused_ ? 0 : volume_ * volumeScale, .pitch = paused_ ? 0 : pitch_};
}

void AudioSource::refreshVoices() {
    if (!hasVoices()) return;
    Mixer& voices = mixer();
    // Ended voices leave the list here; ids are not reused, so a stale one cannot match a newer
    // sound.
    std::erase_if(oneShots_, [&](const Voice& voice) { return !voices.isPlaying(voice.id); });
    const auto apply = [&](VoiceId id, float volumeScale) {
        const VoiceParams params = paramsFor(volumeScale);
        voices.setVolume(id, params.volume);
        voices.setPitch(id, params.pitch);
    };
    apply(clipVoice_, 1);
    for (const Voice& voice : oneShots_) apply(voice.id, voice.volumeScale);
}

}  // namespace engine
