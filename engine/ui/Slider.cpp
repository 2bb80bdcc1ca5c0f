/*
 * Keeps a value within a range and draws it as a fill and a handle along a track. Every change,
 * from code or from a touch, ends in setValueWithoutNotify, which constrains, stores and lays out;
 * setValue adds the event when the stored value differs. Touches are converted to a fraction of
 * the track's width first.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SceneCheck.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Slider::setValue(float value) {
    const float before = value_;
    setValueWithoutNotify(value);
    // Compares constrained values: asking for 2 on a 0 to 1 slider already at 1 tells no one.
    if (value_ != before) onValueChanged.invoke(runtime(), value_);
}

void Slider::setValueWithoutNotify(float value) {
    value_ = constrained(value);
    layout();
}

float Slider::normalizedValue() const { return max_ == min_ ? 0 : (value_ - min_) / (max_ - min_); }

void Slider::setNormalizedValue(float normalized) { setValue(lerp(min_, max_, std::clamp(normalized, 0.0f, 1.0f))); }

void Slider::setMinValue(float min) {
    min_ = min;
    // Needed even if the value stays, since its place on the track moves: 5 in 0..10 is at 0.5,
    // but in 4..10 at 1/6.
    setValue(value_);
}

void Slider::setMaxValue(float max) {
    max_ = max;
    setValue(value_);
}

void Slider::setWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    setValue(value_);
}

float Slider::constrained(float value) const {
    // std::clamp needs ordered bounds, so a minimum above the maximum is swapped here;
    // normalizedValue then runs the other way.
    const float clamped = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    return wholeNumbers_ ? std::round(clamped) : clamped;
}

void Slider::pointerDown(const PointerEvent& event) {
    Selectable::pointerDown(event);
    setFromPointer(event);
}

void Slider::drag(const PointerEvent& event) { setFromPointer(event); }

void Slider::start() { layout(); }

void Slider::checkScene(SceneCheck& check) const {
    Selectable::checkScene(check);
    check.requireOperations(*this, "onValueChanged", onValueChanged.bindings());
}

void Slider::setFromPointer(const PointerEvent& event) {
    const auto* track = gameObject().getComponent<RectTransform>();
    if (!isInteractable() || !track) return;
    const Affine toDevice = runtime().service<RenderSystem>().toDevice(gameObject());
    // Taken back to the slider's local space, so its scale and position on screen drop out. With a
    // track from -50 and 200 wide, x = 0 gives 50/200 = 0.25.
    const float x = toDevice.applyInverse(Vec3{event.device.x, event.device.y, 0}).x;
    const Rect area = track->localRect();
    if (area.w > 0) setNormalizedValue((x - area.x) / area.w);
}

void Slider::layout() {
    const auto* track = gameObject().getComponent<RectTransform>();
    if (!track) return;
    const Rect area = track->localRect();
    const float reach = area.w * normalizedValue();
    if (fillRect) {
        fillRect->setSize({reach, fillRect->size().y});
        // Offsetting by the pivot's share of the width keeps the left edge fixed: from -50 with a
        // reach of 50 and pivot 0.5, the position is -25 and the fill spans -50 to 0.
        fillRect->setAnchoredPosition({area.x + fillRect->pivot().x * reach, fillRect->anchoredPosition().y});
    }
    if (handleRect) handleRect->setAnchoredPosition({area.x + reach, handleRect->anchoredPosition().y});
}

}  // namespace engine
