#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

// A scroll view: this object's rectangle is the viewport (give it a RectMask to clip) and `content`,
// a child, is what moves. A drag moves the content's anchored position along the enabled axes,
// kept so the content covers the viewport (or, when smaller, sits at its top left); let go, it
// glides on and slows down. Runs in real time, so it scrolls while the game is paused.
class ScrollContent : public Component, public DragHandler {
public:
    RectTransform* content = nullptr;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the glide speed left after one second

    Vec2 anchoredPosition() const;
    // Taken as given: the content may be placed out of bounds by code.
    void setAnchoredPosition(Vec2 position);
    // Per axis 0..1: x 0 shows the left end, y 1 the top end.
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 normalized);
    // Scrolls by a mouse wheel or touchpad: notches away from the user (y) or to the right (x)
    // bring the content's top or right end into view, within its bounds; a glide stops.
    void scrollByWheel(Vec2 notches);
    static constexpr float kPixelsPerNotch = 80;
    Vec2 velocity() const { return velocity_; }

protected:
    void beginDrag(const PointerEvent& event) override;
    void drag(const PointerEvent& event) override;
    void endDrag(const PointerEvent& event) override;
    void lateUpdate() override;
    void onDisable() override;

private:
    struct Range {
        float lowest, highest;  // anchored positions with the content at its far end and at its start
    };
    Range range(bool xAxis) const;
    Vec2 clamped(Vec2 position) const;

    bool dragging_ = false;
    Vec2 velocity_{};
    Vec2 lastPosition_{};
};

}  // namespace engine
