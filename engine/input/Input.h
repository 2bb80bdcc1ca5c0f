#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/Gestures.h"

namespace engine {

// Not a finger: the id of the swipes that arrow keys make.
inline constexpr TouchId kKeyboardTouchId = -1;

struct KeyEvent {
    int sdlKeycode = 0;
    bool repeat = false;  // sent again by a key held down

    // Escape, or the back key of a phone (SDL's AC Back): close what is on top.
    bool isBack() const;
};

struct WheelEvent {
    Vec2 position;  // of the pointer, screen pixels
    Vec2 amount;    // x to the right, y away from the user, in wheel notches (fractions for touchpads)
};

// The links of the input chain, in the order they see an event.
enum class InputLayer : uint8_t {
    Overlay,       // the debug overlay, store notices
    FullScreenAd,  // a rewarded video covering the game
    Ui,            // the canvases' widgets (UiEventSystem)
    Gestures,      // the touch-gesture recogniser: taps, long taps, swipes (arrow keys are swipes)
};

// One link of the input chain. A handler returns true to consume the event: the links after it do
// not see it. Consuming a touch's Down takes the whole touch: its moves and its end go to that
// listener alone, and a touch whose Down nobody consumed is dropped.
class InputListener {
public:
    virtual ~InputListener() = default;
    virtual bool onTouch(const TouchEvent& /*event*/) { return false; }
    virtual bool onKey(const KeyEvent& /*event*/) { return false; }
    virtual bool onText(const std::string& /*utf8*/) { return false; }
    virtual bool onWheel(const WheelEvent& /*event*/) { return false; }
    // Whether it would take a touch that began at this point (screen pixels) whatever lies there,
    // for those who ask what a tap would reach without tapping.
    virtual bool coversPoint(Vec2 /*screen*/) const { return false; }
};

// Sees every event as the platform queues it, before the chain does: for recording a run.
class InputTap {
public:
    virtual ~InputTap() = default;
    virtual void touch(TouchId id, TouchPhase phase, Vec2 screenPosition) = 0;
    virtual void key(int sdlKeycode, bool repeat) = 0;
    virtual void text(const std::string& utf8) = 0;
    virtual void wheel(Vec2 screenPosition, Vec2 amount) = 0;
};

// The platform's touches (the mouse is touch 0), keys, text and wheel in screen pixels, origin
// bottom left, queued as they arrive and sent down the input chain at the start of the next frame,
// stamped with the real time of that frame. The chain ends in the gesture recogniser.
class Input : public Service {
public:
    explicit Input(Runtime& runtime);

    void touch(TouchId id, TouchPhase phase, Vec2 screenPosition);
    void key(int sdlKeycode, bool repeat = false);
    void text(std::string utf8);
    void wheel(Vec2 screenPosition, Vec2 amount);

    // Null for none; the tap must outlive its use.
    void setTap(InputTap* tap) { tap_ = tap; }

    GestureRecognizer& gestures() { return gestures_; }
    // Listeners of one layer see events in the order they were added. A listener may add or remove
    // listeners while it handles an event; a removed one is not called again, and the touches it
    // owned end unheard.
    void addListener(InputListener& listener, InputLayer layer);
    void removeListener(InputListener& listener);
    bool isTouching() const { return !held_.empty(); }
    // Whether a link before that layer covers the point, so that a touch there never reaches it.
    bool isCoveredAbove(InputLayer layer, Vec2 screen) const;

    void runPhase() override;  // input: the queue down the chain, then long taps

private:
    using Event = std::variant<TouchEvent, KeyEvent, std::string, WheelEvent>;
    struct Link {
        InputListener* listener;
        InputLayer layer;
    };
    struct Owner {
        TouchId touch;
        InputListener* listener;
    };

    // The last link: every touch that reaches it feeds the recogniser; an arrow key pressed (not
    // held) is a swipe from the centre over 30 % of the screen, as the headless driver's swipes are.
    class GestureLink final : public InputListener {
    public:
        explicit GestureLink(Input& input) : input_(input) {}
        bool onTouch(const TouchEvent& event) override;
        bool onKey(const KeyEvent& event) override;

    private:
        Input& input_;
    };

    bool isListening(const InputListener* listener) const;
    void deliverTouch(const TouchEvent& touch);
    // Offers the event to each link in turn until one consumes it; returns that link or nullptr.
    template <class E>
    InputListener* offer(const E& event);

    Runtime& runtime_;
    GestureRecognizer gestures_;
    GestureLink gestureLink_{*this};
    std::vector<Link> links_;  // by layer
    std::vector<Owner> owners_;
    std::vector<Event> queue_;
    std::vector<TouchId> held_;
    InputTap* tap_ = nullptr;
};

}  // namespace engine
