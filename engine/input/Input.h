#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/Gestures.h"

namespace engine {

// Receives touches (the mouse is touch 0) and text in screen pixels, origin bottom left.
class TouchListener {
public:
    virtual ~TouchListener() = default;
    virtual void onTouch(const TouchEvent& event) = 0;
    virtual void onText(const std::string& /*utf8*/) {}
    virtual void onKey(int /*sdlKeycode*/) {}
};

// The touches of the platform, queued as they arrive and delivered at the start of the next frame
// to the UI first and then to the gesture recogniser, stamped with the real time of that frame.
class Input : public Service {
public:
    explicit Input(Runtime& runtime) : runtime_(runtime) {}

    void touch(TouchId id, TouchPhase phase, Vec2 screenPosition);
    void text(std::string utf8);
    void key(int sdlKeycode);

    GestureRecognizer& gestures() { return gestures_; }
    // Decides which touches the gestures see (the UI keeps those that began on it).
    void setGestureFilter(std::function<bool(const TouchEvent&)> allow) { gestureFilter_ = std::move(allow); }
    void addListener(TouchListener& listener);
    void removeListener(TouchListener& listener);
    bool isTouching() const { return !held_.empty(); }

    void beginFrame() override;
    void lateUpdate() override;

private:
    struct Pending {
        enum class Kind { Touch, Text, Key } kind;
        TouchEvent touch;
        std::string text;
        int key = 0;
    };

    Runtime& runtime_;
    GestureRecognizer gestures_;
    std::function<bool(const TouchEvent&)> gestureFilter_;
    std::vector<TouchListener*> listeners_;
    std::vector<Pending> queue_;
    std::vector<TouchId> held_;
};

}  // namespace engine
