/*
 * Tells taps, long taps and swipes apart by how far and how long each touch travels. A touch down
 * opens a record, moves update it, and the end of the touch removes it and chooses between tap,
 * swipe and nothing; long taps come from update() while the record is still open. A touch yields
 * at most one gesture. Event times are subtracted from one another, so the times given to
 * touchDown(), touchUp() and update() must come from the same clock.
 */
#include "engine/input/Gestures.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

const char* directionName(SwipeDirection direction) {
    switch (direction) {
        case SwipeDirection::Up: return "Up";
        case SwipeDirection::Down: return "Down";
        case SwipeDirection::Left: return "Left";
        case SwipeDirection::Right: return "Right";
        case SwipeDirection::UpLeft: return "UpLeft";
        case SwipeDirection::UpRight: return "UpRight";
        case SwipeDirection::DownLeft: return "DownLeft";
        case SwipeDirection::DownRight: return "DownRight";
    }
    return "";
}

SwipeDirection swipeDirection(Vec2 delta, bool eightDirections) {
    using enum SwipeDirection;
    // Counter-clockwise from +x, each direction owning the sector centred on it.
    static constexpr std::array kFour{Right, Up, Left, Down};
    static constexpr std::array kEight{Right, UpRight, Up, UpLeft, Left, DownLeft, Down, DownRight};
    const int sectors = eightDirections ? 8 : 4;
    const float sectorAngle = 2 * kPi / static_cast<float>(sectors);
    // For example, (-1, -1) with eight sectors is -135 degrees, so nearest is -3 and the index (-3
    // + 8) % 8 = 5, DownLeft. Straight left may come out as +180 or -180 degrees; with four
    // sectors these are 2 and -2, and the modulo brings both to index 2.
    const long nearest = std::lround(std::atan2(delta.y, delta.x) / sectorAngle);
    const auto index = static_cast<std::size_t>((nearest + sectors) % sectors);
    return eightDirections ? kEight[index] : kFour[index];
}

// The pointer leads into touches_, so it holds only until a touch is added or erased.
GestureRecognizer::Touch* GestureRecognizer::find(TouchId id) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.id == id; });
    return it == touches_.end() ? nullptr : &*it;
}

void GestureRecognizer::moveTo(Touch& touch, Vec2 position) {
    touch.current = position;
    // The maximum never shrinks: a finger that goes 60 pixels out and comes back still counts as
    // having moved 60, which rules out a tap and a long tap at the default 50.
    touch.farthest = std::max(touch.farthest, (position - touch.start).length());
}

void GestureRecognizer::touchDown(TouchId id, Vec2 position, double time) {
    // The distance and the long-tap flag start from their defaults, so a restarted touch carries
    // nothing over and the one it replaces reports no gesture.
    const Touch fresh{id, position, position, time};
    if (Touch* touch = find(id)) {
        *touch = fresh;
    } else {
        touches_.push_back(fresh);
    }
}

void GestureRecognizer::touchMove(TouchId id, Vec2 position, double /*time*/) {
    if (Touch* touch = find(id)) moveTo(*touch, position);
}

void GestureRecognizer::touchUp(TouchId id, Vec2 position, double time) { finish(id, position, time); }

void GestureRecognizer::touchCancel(TouchId id, Vec2 position, double time) { finish(id, position, time); }

void GestureRecognizer::finish(TouchId id, Vec2 position, double time) {
    Touch* found = find(id);
    if (!found) return;
    moveTo(*found, position);
    // Forget the touch before calling out, so a handler may start new touches.
    const Touch touch = *found;
    touches_.erase(touches_.begin() + (found - touches_.data()));

    // update() has already reported this touch as a long tap, so its end adds neither a tap nor a
    // swipe, however far it moved since.
    if (touch.longTapFired) return;
    const auto duration = static_cast<float>(time - touch.startTime);
    if (duration < settings_.longTapDuration && touch.farthest < settings_.minSwipeLength) {
        onTap.emit({touch.id, touch.start, touch.current, duration});
        return;
    }
    // A swipe is judged by the net movement, not by the farthest point, and has no time limit.
    const Vec2 delta = touch.current - touch.start;
    if (delta.length() >= settings_.minSwipeLength) {
        onSwipe.emit(
            {touch.id, touch.start, touch.current, duration, swipeDirection(delta, settings_.eightDirections)});
    }
}

void GestureRecognizer::feed(const TouchEvent& event) {
    switch (event.phase) {
        case TouchPhase::Down: touchDown(event.id, event.position, event.time); break;
        case TouchPhase::Move: touchMove(event.id, event.position, event.time); break;
        case TouchPhase::Up: touchUp(event.id, event.position, event.time); break;
        case TouchPhase::Cancel: touchCancel(event.id, event.position, event.time); break;
    }
}

void GestureRecognizer::update(double time) {
    // Collect first: a handler may add or end touches, which would invalidate the iteration.
    std::vector<TapGesture> longTaps;
    for (Touch& touch : touches_) {
        const auto held = static_cast<float>(time - touch.startTime);
        if (touch.longTapFired || held < settings_.longTapDuration || touch.farthest >= settings_.minSwipeLength) {
            continue;
        }
        // Set before any handler runs, so the next update() does not report the touch again and a
        // handler that ends it gets no second gesture.
        touch.longTapFired = true;
        longTaps.push_back({touch.id, touch.start, touch.current, held});
    }
    for (const TapGesture& tap : longTaps) onLongTap.emit(tap);
}

}  // namespace engine
