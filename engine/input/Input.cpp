#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

void Input::touch(TouchId id, TouchPhase phase, Vec2 screenPosition) {
    Pending p{Pending::Kind::Touch, {}, {}, 0};
    p.touch.id = id;
    p.touch.phase = phase;
    p.touch.position = screenPosition;
    queue_.push_back(std::move(p));
    if (phase == TouchPhase::Down) {
        if (std::find(held_.begin(), held_.end(), id) == held_.end()) held_.push_back(id);
    } else if (phase == TouchPhase::Up || phase == TouchPhase::Cancel) {
        std::erase(held_, id);
    }
}

void Input::text(std::string utf8) { queue_.push_back({Pending::Kind::Text, {}, std::move(utf8), 0}); }

void Input::key(int sdlKeycode) { queue_.push_back({Pending::Kind::Key, {}, {}, sdlKeycode}); }

void Input::addListener(TouchListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) listeners_.push_back(&listener);
}

void Input::removeListener(TouchListener& listener) { std::erase(listeners_, &listener); }

void Input::beginFrame() {
    const double now = runtime_.realtimeSinceStartup();
    std::vector<Pending> events = std::exchange(queue_, {});
    for (Pending& e : events) {
        e.touch.time = now;
        const std::vector<TouchListener*> listeners = listeners_;
        for (TouchListener* l : listeners) {
            switch (e.kind) {
                case Pending::Kind::Touch: l->onTouch(e.touch); break;
                case Pending::Kind::Text: l->onText(e.text); break;
                case Pending::Kind::Key: l->onKey(e.key); break;
            }
        }
        if (e.kind == Pending::Kind::Touch && (!gestureFilter_ || gestureFilter_(e.touch))) gestures_.feed(e.touch);
    }
}

void Input::lateUpdate() { gestures_.update(runtime_.realtimeSinceStartup()); }

}  // namespace engine
