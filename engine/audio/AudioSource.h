#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

#include <utility>
#include <vector>

namespace engine {

class AudioSystem;

// Plays a clip from a scene object, as the mainstream engine's audio source: volume, pitch and mute
// apply to what is playing at once, and everything it plays stops when its object is deactivated or
// destroyed. Like there, an inactive source plays nothing.
class AudioSource final : public Component {
public:
    ClipPtr clip() const { return clip_; }
    // Takes effect at the next play().
    void setClip(ClipPtr clip) { clip_ = std::move(clip); }

    float volume() const { return volume_; }
    void setVolume(float volume);  // clamped to [0, 1]
    float pitch() const { return pitch_; }
    void setPitch(float pitch);  // 0 holds the sound where it is
    bool mute() const { return mute_; }
    void setMute(bool mute);
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }  // takes effect at the next play()
    // Plays the clip each time the source becomes active; on by default.
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }

    // Starts the clip from the beginning, replacing what play() started before.
    void play();
    // Stops the clip and the one-shots.
    void stop();
    // Holds everything where it is until unPause() or play().
    void pause();
    void unPause();
    // The clip started by play() is sounding: not ended, stopped or paused.
    bool isPlaying() const;
    // Plays over whatever is playing, at the source's volume times the scale, on the shared effect
    // voices; play() leaves it alone, stop() and deactivation end it.
    void playOneShot(ClipPtr clip, float volumeScale = 1);

    // A tween of the volume, replacing an earlier fade: scaled time unless set to real time on the
    // returned tween.
    TweenRef fadeVolume(float to, float seconds);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    struct Voice {
        VoiceId id;
        float volumeScale;
    };
    bool hasVoices() const { return clipVoice_ != kNoVoice || !oneShots_.empty(); }
    Mixer& mixer() const;
    AudioSystem& audio() const;
    VoiceParams paramsFor(float volumeScale) const;
    // Brings every voice still sounding in line with the source's values.
    void refreshVoices();

    ClipPtr clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool mute_ = false;
    bool loop_ = false;
    bool playOnAwake_ = true;
    bool paused_ = false;
    VoiceId clipVoice_ = kNoVoice;
    std::vector<Voice> oneShots_;
    TweenRef fade_;
};

}  // namespace engine
