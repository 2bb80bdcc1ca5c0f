#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Signal.h"

namespace engine {

// Positions are screen pixels with the origin at the bottom left (y up); times are seconds of
// real time supplied by the caller, so recognition is deterministic.

using TouchId = std::int64_t;
// The app feeds the mouse as one more finger.
inline constexpr TouchId kMouseTouchId = 0;

struct GestureSettings {
    float minSwipeLength = 50.0f;  // pixels
    float longTapDuration = 0.5f;  // seconds
    bool eightDirections = false;
};

enum class SwipeDirection { Up, Down, Left, Right, UpLeft, UpRight, DownLeft, DownRight };

const char* directionName(SwipeDirection direction);
// The direction of a movement: the nearest of 4 or 8 compass sectors.
SwipeDirection swipeDirection(Vec2 delta, bool eightDirections);

// A tap or a long tap; for a long tap endPosition and duration are those of the moment it fired.
struct TapGesture {
    TouchId touchId = 0;
    Vec2 position;
    Vec2 endPosition;
    float duration = 0;
};

struct SwipeGesture {
    TouchId touchId = 0;
    Vec2 position;
    Vec2 endPosition;
    float duration = 0;
    SwipeDirection direction = SwipeDirection::Up;
};

enum class TouchPhase { Down, Move, Up, Cancel };

// One raw touch as the app layer converts it from a mouse or finger event.
struct TouchEvent {
    TouchId id = 0;
    TouchPhase phase = TouchPhase::Down;
    Vec2 position;
    double time = 0;
};

// Tracks each touch by id on its own and reports taps, long taps and swipes to their subscribers.
// Call update() every frame: long taps fire from it while the touch is still held.
class GestureRecognizer {
public:
    explicit GestureRecognizer(GestureSettings settings = {}) : settings_(settings) {}

    const GestureSettings& settings() const { return settings_; }
    void setSettings(const GestureSettings& settings) { settings_ = settings; }

    // A second touchDown for an id that is already down restarts that touch.
    void touchDown(TouchId id, Vec2 position, double time);
    void touchMove(TouchId id, Vec2 position, double time);
    void touchUp(TouchId id, Vec2 position, double time);
    // Counts exactly as an ended touch.
    void touchCancel(TouchId id, Vec2 position, double time);
    void feed(const TouchEvent& event);
    void update(double time);

    std::size_t activeTouchCount() const { return touches_.size(); }

    Signal<const TapGesture&> onTap;
    Signal<const TapGesture&> onLongTap;
    Signal<const SwipeGesture&> onSwipe;

private:
    struct Touch {
        TouchId id;
        Vec2 start;
        Vec2 current;
        double startTime;
        float farthest = 0;  // longest distance from the start so far
        bool longTapFired = false;
    };

    Touch* find(TouchId id);
    void moveTo(Touch& touch, Vec2 position);
    void finish(TouchId id, Vec2 position, double time);

    GestureSettings settings_;
    std::vector<Touch> touches_;  // a handful at most: a linear search beats a map
};

}  // namespace engine
