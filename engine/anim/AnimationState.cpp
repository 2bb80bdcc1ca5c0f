/*
 * Plays named clips on numbered tracks, each with one current entry and a queue of followers.
 * update() moves the play heads, hands over to queued entries at their start times and calls
 * handlers along the way; pose() and shownParts() only read the result, lower tracks first.
 * Handlers may set, queue or clear animations in the middle of an update, so entries are held by
 * shared pointer and the code checks that an entry is still current before going on with it.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

// When an entry queued after `last` with no delay starts, on last's clock.
float endOf(const TrackEntry& last) {
    const float duration = last.duration();
    if (duration <= 0) return last.time();
    // The end of the pass now playing: with a duration of 2 and a time of 5 that is 6.
    if (last.loop) return duration * (1 + std::floor(last.time() / duration));
    return std::max(duration, last.time());
}

}  // namespace

float TrackEntry::animationTime() const {
    const double duration = clip_->duration;
    if (duration <= 0) return 0;
    return static_cast<float>(loop ? std::fmod(time_, duration) : std::min(time_, duration));
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data, const Log& log)
    : data_(std::move(data)), log_(log) {
    noClip_.duration = 0;
}

const AnimationClip* AnimationState::clipFor(int track, std::string_view name) {
    const std::string skeleton = data_ ? data_->name : std::string("(no data)");
    if (track < 0) {
        log_.warning("skeleton \"" + skeleton + "\": no track " + std::to_string(track));
        return nullptr;
    }
    const AnimationClip* clip = data_ ? data_->findClip(name) : nullptr;
    if (!clip) log_.warning("skeleton \"" + skeleton + "\": no animation \"" + std::string(name) + "\"");
    return clip;
}

AnimationState::EntryPtr AnimationState::makeEntry(const AnimationClip& clip, int track, bool loop) const {
    auto entry = std::make_shared<TrackEntry>(clip, track, loop);
    entry->madeIn_ = updates_;
    return entry;
}

// Gives callers an entry they can set up without a check for failure; it sits on no track, so it
// never moves. The next failed call overwrites it.
TrackEntry& AnimationState::unplayable(int track, bool loop) {
    unplayable_ = TrackEntry(noClip_, track, loop);
    return unplayable_;
}

// Grows the list up to this index and leaves the tracks between empty. Needs a track that
// clipFor() has let through, since a negative one would turn into a huge index.
AnimationState::Track& AnimationState::trackAt(int track) {
    const auto index = static_cast<size_t>(track);
    if (index >= tracks_.size()) tracks_.resize(index + 1);
    return tracks_[index];
}

bool AnimationState::isCurrent(const EntryPtr& entry) const {
    const auto index = static_cast<size_t>(entry->track_);
    return index < tracks_.size() && tracks_[index].current == entry;
}

TrackEntry& AnimationState::setAnimation(int track, std::string_view name, bool loop) {
    const AnimationClip* clip = clipFor(track, name);
    // A bad name leaves the track as it was: the current entry and its queue play on.
    if (!clip) return unplayable(track, loop);
    Track& slot = trackAt(track);
    slot.queue.clear();
    slot.current = makeEntry(*clip, track, loop);
    return *slot.current;
}

TrackEntry& AnimationState::addAnimation(int track, std::string_view name, bool loop, float delay) {
    const AnimationClip* clip = clipFor(track, name);
    if (!clip) return unplayable(track, loop);
    Track& slot = trackAt(track);
    EntryPtr entry = makeEntry(*clip, track, loop);
    if (!slot.current) {
        entry->wait_ = std::max(0.0f, delay);
        slot.current = entry;
    } else {
        const TrackEntry& last = slot.queue.empty() ? *slot.current : *slot.queue.back();
        // A positive delay is a time on the previous entry's own clock. Otherwise it counts from
        // that entry's end, so -0.5 after a fresh clip of 2 seconds starts at 1.5. The result is
        // fixed here and not worked out again later.
        entry->startAt_ = delay > 0 ? delay : endOf(last) + delay;
        slot.queue.push_back(entry);
    }
    return *entry;
}

void AnimationState::clearTrack(int track) {
    if (track >= 0 && static_cast<size_t>(track) < tracks_.size()) tracks_[static_cast<size_t>(track)] = {};
}

void AnimationState::clearTracks() { tracks_.clear(); }

TrackEntry* AnimationState::current(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(track)].current.get();
}

void AnimationState::update(float delta) {
    const float step = delta * timeScale;
    if (step <= 0) return;
    ++updates_;
    for (size_t i = 0; i < tracks_.size(); ++i) {
        const EntryPtr entry = tracks_[i].current;
        // Entries the handlers set during this update first move in the next one.
        if (entry && entry->madeIn_ != updates_) updateTrack(entry, step);
    }
}

void AnimationState::updateTrack(const EntryPtr& first, float step) {
    EntryPtr entry = first;
    if (entry->wait_ > 0) {
        entry->wait_ -= step;
        if (entry->wait_ > 0) return;
        // Time left over from the wait goes into playing: a wait of 0.3 and a step of 0.5 leave
        // 0.2.
        step = -entry->wait_;
        entry->wait_ = 0;
    }
    for (;;) {
        const auto index = static_cast<size_t>(entry->track_);
        const EntryPtr next = tracks_[index].queue.empty() ? nullptr : tracks_[index].queue.front();
        if (!next || entry->time_ + step < next->startAt_) {
            advance(entry, step);
            return;
        }
        // Plays the old entry just up to the handover, so that its last events fire before the
        // next one begins. At time 1.8 with a start at 2, a step of 0.5 splits into 0.2 and 0.3,
        // and that rest may reach further queued entries.
        const float before = std::max(0.0f, next->startAt_ - entry->time());
        if (!advance(entry, before)) return;
        // The handlers may have cleared the queue; what is left of the step goes to the next entry.
        std::deque<EntryPtr>& queue = tracks_[index].queue;
        if (queue.empty() || queue.front() != next) return;
        queue.pop_front();
        tracks_[index].current = next;
        step -= before;
        entry = next;
    }
}

// Moves the play head on by step and calls the handlers of every event and clip end it passes,
// pass by pass when a looping clip wraps more than once. An event at the very start fires when the
// entry first moves; one at the end fires before the completion. False when the handlers took
// the entry off its track.
bool AnimationState::advance(const EntryPtr& entry, float step) {
    TrackEntry& e = *entry;
    const bool first = !e.started_;
    // A first call goes on even with a step of 0, so that events at time 0 fire.
    if (!first && step <= 0) return true;
    e.started_ = true;
    const double from = e.time_, to = from + step;
    e.time_ = to;
    const double duration = e.duration();
    const auto& events = e.clip().events;
    if (duration <= 0) {  // no length: ends at once, and again with every update while looping
        if (e.completed_ && !e.loop) return true;
        for (const AnimationEvent& event : events)
            if (!fireEvent(entry, event)) return false;
        return fireComplete(entry);
    }
    // Starts at the pass the old time lies in. Moving a looping clip of length 2 from 1.5 to 4.5
    // visits the passes at 0, 2 and 4 and completes at 2 and 4; without looping there is one pass,
    // at 0.
    const double firstPass = e.loop ? std::floor(from / duration) * duration : 0;
    const double lastPass = e.loop ? to : 0;
    for (double start = firstPass; start <= lastPass; start += duration) {
        for (const AnimationEvent& event : events) {
            const double at = start + event.time;
            // The old time is left out and the new one included, so an event on the border between
            // two steps fires once.
            const bool reached = at > from || (first && at >= from);
            if (reached && at <= to && !fireEvent(entry, event)) return false;
        }
        const double end = start + duration;
        if (end > from && end <= to && !fireComplete(entry)) return false;
    }
    return true;
}

// Every listener hears of what happened, even after an earlier one replaced the entry.
bool AnimationState::fireEvent(const EntryPtr& entry, const AnimationEvent& event) {
    if (entry->onEvent) {
        const auto handler = entry->onEvent;  // the handler may replace itself
        handler(*entry, event);
    }
    onEvent.emit(*entry, event);
    return isCurrent(entry);
}

bool AnimationState::fireComplete(const EntryPtr& entry) {
    entry->completed_ = true;
    if (entry->onComplete) {
        const auto handler = entry->onComplete;
        handler(*entry);
    }
    onComplete.emit(*entry);
    return isCurrent(entry);
}

Pose AnimationState::pose() const {
    Pose pose;
    for (const Track& track : tracks_) {
        const TrackEntry* entry = track.current.get();
        // An entry still waiting out its delay adds nothing yet. Clips without length are taken at
        // their end.
        if (!entry || !entry->started_) continue;
        const float duration = entry->duration();
        pose = pose.combined(poseAt(entry->clip().motion, duration > 0 ? entry->animationTime() / duration : 1));
    }
    return pose;
}

std::vector<AnimationState::ShownPart> AnimationState::shownParts() const {
    std::vector<ShownPart> shown;
    for (const Track& track : tracks_) {
        const TrackEntry* entry = track.current.get();
        if (!entry || !entry->started_) continue;
        const float duration = entry->duration();
        const float t = duration > 0 ? entry->animationTime() / duration : 1;
        for (const ClipPart& part : entry->clip().parts) {
            // Both ends count, so parts that meet at one point both show there. Progress is
            // measured within the part's own window: from 0.25 to 0.75, a t of 0.375 gives 0.25.
            if (t < part.from || t > part.to) continue;
            const float window = part.to - part.from;
            shown.push_back({&part, window > 0 ? (t - part.from) / window : 1});
        }
    }
    return shown;
}

}  // namespace engine
