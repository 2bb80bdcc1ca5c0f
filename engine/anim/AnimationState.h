#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Log.h"

namespace engine {

// One clip on a track, playing or queued. It stays valid while it is on its track; setting or
// clearing the track lets it go, so keep no reference past that.
class TrackEntry {
public:
    TrackEntry(const AnimationClip& clip, int track, bool loop) : loop(loop), clip_(&clip), track_(track) {}

    const AnimationClip& clip() const { return *clip_; }
    const std::string& name() const { return clip_->name; }
    int trackIndex() const { return track_; }
    float duration() const { return clip_->duration; }
    // Seconds played since it started, counting on past the end of a one-shot clip.
    float time() const { return static_cast<float>(time_); }
    // The play head in the clip: wraps while looping, holds at the end once a one-shot clip is done.
    float animationTime() const;
    // Reached the end at least once.
    bool isComplete() const { return completed_; }

    bool loop;
    // Each time the clip reaches its end: every loop of a looping entry, once for a one-shot one.
    std::function<void(TrackEntry&)> onComplete;
    std::function<void(TrackEntry&, const AnimationEvent&)> onEvent;

private:
    friend class AnimationState;

    const AnimationClip* clip_;
    int track_;
    double time_ = 0;
    float wait_ = 0;     // as the current entry: time left before it starts
    float startAt_ = 0;  // as a queued entry: when it replaces the one before, on that one's clock
    bool started_ = false;
    bool completed_ = false;
    uint64_t madeIn_ = 0;  // the state's update count when it was made
};

// The clips a skeleton plays, one per track; the poses of all tracks add up. Handlers are called
// as the play head passes events and clip ends, entry handlers before state-wide ones; they may set,
// queue or clear animations, the entry they are called for included.
class AnimationState {
public:
    AnimationState(std::shared_ptr<const SkeletonData> data, const Log& log);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    const SkeletonData* data() const { return data_.get(); }

    // Plays the clip from its start now, dropping what the track played or had queued. An unknown
    // name (or a negative track) is reported and leaves the track alone; the entry returned then
    // is a stand-alone one that never plays.
    TrackEntry& setAnimation(int track, std::string_view name, bool loop);
    // Queues the clip after the last one of the track: delay > 0 counts from that one's start,
    // delay <= 0 from its end (the end of its current loop when looping). On an empty track it
    // starts after delay.
    TrackEntry& addAnimation(int track, std::string_view name, bool loop, float delay);
    void clearTrack(int track);
    void clearTracks();
    // The entry playing (or waiting to start) on the track, if any.
    TrackEntry* current(int track) const;

    // Multiplies the time every update advances by; 0 freezes the tracks.
    float timeScale = 1;
    void update(float delta);
    Pose pose() const;
    // The parts the clips playing now show, track by track, each with its place in its window (0..1).
    struct ShownPart {
        const ClipPart* part;
        float t;
    };
    std::vector<ShownPart> shownParts() const;

    Signal<TrackEntry&> onComplete;
    Signal<TrackEntry&, const AnimationEvent&> onEvent;

private:
    using EntryPtr = std::shared_ptr<TrackEntry>;
    struct Track {
        EntryPtr current;
        std::deque<EntryPtr> queue;
    };

    const AnimationClip* clipFor(int track, std::string_view name);
    EntryPtr makeEntry(const AnimationClip& clip, int track, bool loop) const;
    TrackEntry& unplayable(int track, bool loop);
    Track& trackAt(int track);
    bool isCurrent(const EntryPtr& entry) const;
    void updateTrack(const EntryPtr& entry, float delta);
    bool advance(const EntryPtr& entry, float delta);
    bool fireEvent(const EntryPtr& entry, const AnimationEvent& event);
    bool fireComplete(const EntryPtr& entry);

    std::shared_ptr<const SkeletonData> data_;
    const Log& log_;
    std::vector<Track> tracks_;
    uint64_t updates_ = 0;
    AnimationClip noClip_;
    TrackEntry unplayable_{noClip_, 0, false};
};

}  // namespace engine
