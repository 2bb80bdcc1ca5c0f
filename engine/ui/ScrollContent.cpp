/*
 * Moves a content rectangle inside its viewport by drag, wheel or glide. Drag and wheel add a step
 * to the anchored position and pass it through the limits that range() works out per axis. While a
 * drag lasts, lateUpdate measures the content's speed from one frame to the next; once the drag
 * ends, it spends that speed as a decaying glide. Positions set directly by code skip the limits.
 */
#include "engine/ui/ScrollContent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderable.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

constexpr float kStopSpeed = 1;  // units per second below which a glide ends

}  // namespace

Vec2 ScrollContent::anchoredPosition() const { return content ? content->anchoredPosition() : Vec2{}; }

void ScrollContent::setAnchoredPosition(Vec2 position) {
    if (content) content->setAnchoredPosition(position);
}

// With a viewport from 0 to 100 and content from 0 to 300, lowOnLow is 0 and highOnHigh is 0 + 100
// - 0 - 300 = -200, so the position may run from -200 to 0. Content at least as large as the
// viewport keeps lowest <= highest, which std::clamp requires.
ScrollContent::Range ScrollContent::range(bool xAxis) const {
    const auto* viewport = gameObject().getComponent<RectTransform>();
    if (!content || !viewport) return {0, 0};
    const Rect view = viewport->localRect(), shown = content->localRect();
    const float viewStart = xAxis ? view.x : view.y, viewSize = xAxis ? view.w : view.h;
    const float start = xAxis ? shown.x : shown.y, size = xAxis ? shown.w : shown.h;
    // Content's low edge on the viewport's low edge, and its high edge on the viewport's high edge.
    const float lowOnLow = viewStart - start, highOnHigh = viewStart + viewSize - start - size;
    if (size >= viewSize) return {highOnHigh, lowOnLow};
    // Smaller than the viewport: pinned to the left, or to the top.
    const float pinned = xAxis ? lowOnLow : highOnHigh;
    return {pinned, pinned};
}

Vec2 ScrollContent::clamped(Vec2 position) const {
    const Range x = range(true), y = range(false);
    return {std::clamp(position.x, x.lowest, x.highest), std::clamp(position.y, y.lowest, y.highest)};
}

Vec2 ScrollContent::normalizedPosition() const {
    const Vec2 at = anchoredPosition();
    auto along = [](Range r, float position) {
        // An axis with no room to scroll has an empty range; 0 is returned instead of dividing by
        // zero.
        return r.highest == r.lowest ? 0.0f : (r.highest - position) / (r.highest - r.lowest);
    };
    return {along(range(true), at.x), along(range(false), at.y)};
}

void ScrollContent::setNormalizedPosition(Vec2 normalized) {
    const Range x = range(true), y = range(false);
    setAnchoredPosition({lerp(x.highest, x.lowest, normalized.x), lerp(y.highest, y.lowest, normalized.y)});
}

void ScrollContent::scrollByWheel(Vec2 notches) {
    if (!content || !isActiveAndEnabled()) return;
    velocity_ = {};
    const Vec2 moved{horizontal ? -notches.x * kPixelsPerNotch : 0, vertical ? -notches.y * kPixelsPerNotch : 0};
    setAnchoredPosition(clamped(anchoredPosition() + moved));
}

void ScrollContent::beginDrag(const PointerEvent&) {
    dragging_ = true;
    velocity_ = {};
    // Gives lateUpdate its starting point, so the first speed measured covers this drag only.
    lastPosition_ = anchoredPosition();
}

void ScrollContent::drag(const PointerEvent& event) {
    if (!content || !isActiveAndEnabled()) return;
    const float scale = runtime().service<RenderSystem>().toDevice(gameObject()).uniformScale();
    if (scale <= 0) return;
    // Device y points down, the UI's up.
    const Vec2 moved{horizontal ? event.delta.x / scale : 0, vertical ? -event.delta.y / scale : 0};
    // lastPosition_ is left alone here: lateUpdate compares against it and so sees the sum of the
    // frame's drag events, after clamping.
    setAnchoredPosition(clamped(anchoredPosition() + moved));
}

void ScrollContent::endDrag(const PointerEvent&) { dragging_ = false; }

void ScrollContent::lateUpdate() {
    const float dt = runtime().unscaledDeltaTime();
    if (!content || dt <= 0) return;
    const Vec2 at = anchoredPosition();
    if (dragging_) {
        // Smoothed, so one uneven frame does not fling the content.
        velocity_ += ((at - lastPosition_) / dt - velocity_) * std::min(1.0f, dt * 10);
    } else if (inertia && (velocity_.x != 0 || velocity_.y != 0)) {
        // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a speed
        // of 100 is 13.5 after one second, however many frames that took.
        velocity_ = velocity_ * std::pow(decelerationRate, dt);
        const Vec2 free = at + velocity_ * dt, next = clamped(free);
        // Stopped by an edge, or slow enough to stop.
        if (next.x != free.x) velocity_.x = 0;
        if (next.y != free.y) velocity_.y = 0;
        // The decay alone would only approach zero, so the glide is cut off here.
        if (velocity_.length() < kStopSpeed) velocity_ = {};
        setAnchoredPosition(next);
    }
    lastPosition_ = anchoredPosition();
}

void ScrollContent::onDisable() {
    dragging_ = false;
    velocity_ = {};
}

}  // namespace engine
