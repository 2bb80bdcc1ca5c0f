/*
 * Queues platform events as they arrive and hands them out once a frame, in runPhase. Each event
 * is offered to the listeners in layer order until one takes it. The listener that takes a touch's
 * Down owns that touch and gets the rest of it directly, without another offer. Gesture
 * recognition is itself a listener in this chain, so it hears only touches that nobody before it
 * took.
 */
#include "engine/input/Input.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <optional>

namespace engine {

// Android's back button arrives as SDLK_AC_BACK; Escape does the same on a keyboard.
bool KeyEvent::isBack() const { return sdlKeycode == SDLK_ESCAPE || sdlKeycode == SDLK_AC_BACK; }

namespace {

bool dispatch(InputListener& listener, const TouchEvent& e) { return listener.onTouch(e); }
bool dispatch(InputListener& listener, const KeyEvent& e) { return listener.onKey(e); }
bool dispatch(InputListener& listener, const std::string& e) { return listener.onText(e); }
bool dispatch(InputListener& listener, const WheelEvent& e) { return listener.onWheel(e); }

struct ArrowSwipe {
    SwipeDirection direction;
    Vec2 unit;
};

std::optional<ArrowSwipe> arrowSwipe(int sdlKeycode) {
    switch (sdlKeycode) {
        case SDLK_UP: return ArrowSwipe{SwipeDirection::Up, {0, 1}};
        case SDLK_DOWN: return ArrowSwipe{SwipeDirection::Down, {0, -1}};
        case SDLK_LEFT: return ArrowSwipe{SwipeDirection::Left, {-1, 0}};
        case SDLK_RIGHT: return ArrowSwipe{SwipeDirection::Right, {1, 0}};
        default: return std::nullopt;
    }
}

}  // namespace

Input::Input(Runtime& runtime) : Service(FramePhase::Input), runtime_(runtime) {
    addListener(gestureLink_, InputLayer::Gestures);
}

void Input::touch(TouchId id, TouchPhase phase, Vec2 screenPosition) {
    if (tap_) tap_->touch(id, phase, screenPosition);
    // The time is filled in by runPhase.
    queue_.emplace_back(TouchEvent{id, phase, screenPosition, 0});
    // held_ follows arrival, not delivery: it already counts a finger whose Down is still queued.
    if (phase == TouchPhase::Down) {
        if (std::find(held_.begin(), held_.end(), id) == held_.end()) held_.push_back(id);
    } else if (phase == TouchPhase::Up || phase == TouchPhase::Cancel) {
        std::erase(held_, id);
    }
}

void Input::key(int sdlKeycode, bool repeat) {
    if (tap_) tap_->key(sdlKeycode, repeat);
    queue_.emplace_back(KeyEvent{sdlKeycode, repeat});
}

void Input::text(std::string utf8) {
    // Must come before the move below, which empties the string.
    if (tap_) tap_->text(utf8);
    queue_.emplace_back(std::move(utf8));
}

void Input::wheel(Vec2 screenPosition, Vec2 amount) {
    if (tap_) tap_->wheel(screenPosition, amount);
    queue_.emplace_back(WheelEvent{screenPosition, amount});
}

void Input::addListener(InputListener& listener, InputLayer layer) {
    if (isListening(&listener)) return;
    // upper_bound puts a newcomer behind its equals, so listeners of one layer keep their order of
    // registration: layer 1 added to 0, 1, 1, 2 lands just before the 2.
    const auto after = std::upper_bound(links_.begin(), links_.end(), layer,
                                        [](InputLayer l, const Link& link) { return l < link.layer; });
    links_.insert(after, {&listener, layer});
}

void Input::removeListener(InputListener& listener) {
    std::erase_if(links_, [&](const Link& link) { return link.listener == &listener; });
    // Touches the listener owned lose their owner, so the rest of their events are dropped instead
    // of reaching it.
    std::erase_if(owners_, [&](const Owner& owner) { return owner.listener == &listener; });
}

bool Input::isListening(const InputListener* listener) const {
    return std::any_of(links_.begin(), links_.end(), [&](const Link& link) { return link.listener == listener; });
}

bool Input::isCoveredAbove(InputLayer layer, Vec2 screen) const {
    // Strictly less: listeners in the same layer do not count as above.
    return std::any_of(links_.begin(), links_.end(),
                       [&](const Link& link) { return link.layer < layer && link.listener->coversPoint(screen); });
}

template <class E>
InputListener* Input::offer(const E& event) {
    // A copy: a handler may change the chain. Each link is checked again before its turn.
    const std::vector<Link> links = links_;
    // isListening comes first because a listener removed by an earlier handler may no longer
    // exist; its pointer is only compared, not followed.
    for (const Link& link : links)
        if (isListening(link.listener) && dispatch(*link.listener, event)) return link.listener;
    return nullptr;
}

void Input::deliverTouch(const TouchEvent& touch) {
    auto owner = std::find_if(owners_.begin(), owners_.end(), [&](const Owner& o) { return o.touch == touch.id; });
    if (touch.phase != TouchPhase::Down) {
        // Nobody took this touch's Down, or its owner has been removed.
        if (owner == owners_.end()) return;
        InputListener* listener = owner->listener;
        // Erased before the call: the handler may change owners_, which would invalidate the
        // iterator.
        if (touch.phase != TouchPhase::Move) owners_.erase(owner);
        listener->onTouch(touch);
        return;
    }
    // A second Down for a held id restarts the touch: its owner first hears it end.
    if (owner != owners_.end()) {
        InputListener* previous = owner->listener;
        owners_.erase(owner);
        previous->onTouch({touch.id, TouchPhase::Cancel, touch.position, touch.time});
    }
    InputListener* taker = offer(touch);
    // The taker may have removed itself while handling the Down, and must not be recorded then.
    if (taker && isListening(taker)) owners_.push_back({touch.id, taker});
}

void Input::runPhase() {
    const double now = runtime_.realtimeSinceStartup();
    // Emptying the queue first leaves events that handlers add for the next frame, and keeps this
    // loop's vector unchanged.
    std::vector<Event> events = std::exchange(queue_, {});
    for (Event& event : events) {
        if (auto* touch = std::get_if<TouchEvent>(&event)) {
            touch->time = now;
            deliverTouch(*touch);
        } else {
            std::visit([this](const auto& e) { offer(e); }, event);
        }
    }
    // After the events, so that a touch released in this frame has ended before long taps are
    // checked.
    gestures_.update(now);
}

bool Input::GestureLink::onTouch(const TouchEvent& event) {
    input_.gestures_.feed(event);
    // Taking each Down makes this link the touch's owner, so the moves and the end reach the
    // recognizer too.
    return true;
}

bool Input::GestureLink::onKey(const KeyEvent& event) {
    const std::optional<ArrowSwipe> arrow = arrowSwipe(event.sdlKeycode);
    if (!arrow) return false;
    // A held arrow key gives one swipe; its repeats are taken without effect.
    if (event.repeat) return true;
    const Vec2 screen = input_.runtime_.screenSize();
    const Vec2 centre = screen / 2;
    // The swipe covers 0.3 of the screen from its centre: on 1080×1920, Right runs from (540, 960)
    // to (864, 960). It is emitted directly, so the recognizer's minimum length does not apply.
    const Vec2 end = centre + Vec2{arrow->unit.x * 0.3f * screen.x, arrow->unit.y * 0.3f * screen.y};
    input_.gestures_.onSwipe.emit({kKeyboardTouchId, centre, end, 0, arrow->direction});
    return true;
}

}  // namespace engine
