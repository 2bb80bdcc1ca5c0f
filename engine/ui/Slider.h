#pragma once

#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

// A value between a minimum and a maximum chosen along the slider's width, left to right: a tap
// sets it where it lands and a drag follows the touch. The fill (its left edge kept at the
// slider's) and the handle are children of the slider, laid out to the value.
class Slider : public Selectable, public DragHandler {
public:
    float value() const { return value_; }
    // Clamped to the range (and rounded with whole numbers); tells onValueChanged when it changes.
    void setValue(float value);
    void setValueWithoutNotify(float value);
    float normalizedValue() const;
    void setNormalizedValue(float normalized);

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // The value is clamped into the new range at once.
    void setMinValue(float min);
    void setMaxValue(float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool whole);

    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
    UiEvent<float> onValueChanged;

    void checkScene(SceneCheck& check) const override;

protected:
    void pointerDown(const PointerEvent& event) override;
    void drag(const PointerEvent& event) override;
    void start() override;

private:
    float constrained(float value) const;
    void setFromPointer(const PointerEvent& event);
    void layout();

    float min_ = 0, max_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
};

}  // namespace engine
