#pragma once

#include <string>

#include "engine/render/RenderDevice.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A picture by resource path filling its RectTransform, or without one a flat panel of its colour
// (rounded with cornerRadius). A filled image shows only part of itself: gauges and cool-down pies.
// Takes touches by default, so a panel shields what lies below it.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };

    explicit Image(std::string sprite = {}, Color color = Color::white());

    const std::string& sprite() const { return sprite_; }
    void setSprite(std::string sprite) { sprite_ = std::move(sprite); }
    float fillAmount() const { return fill_.amount; }
    void setFillAmount(float amount);  // clamped to 0..1
    FillMethod fillMethod() const { return fill_.method; }
    void setFillMethod(FillMethod method) { fill_.method = method; }
    int fillOrigin() const { return fill_.origin; }
    void setFillOrigin(int origin) { fill_.origin = origin; }
    bool fillClockwise() const { return fill_.clockwise; }
    void setFillClockwise(bool clockwise) { fill_.clockwise = clockwise; }

    Type type = Type::Simple;
    bool preserveAspect = false;  // the picture keeps its proportions, centred in the rectangle
    float cornerRadius = 0;       // panels only; in the element's own units
    // The colour shown in grey: a disabled control's face (a picture keeps its own colours).
    bool greyed = false;

    void draw(DrawContext& context) override;

private:
    std::string sprite_;
    ImageFill fill_;
};

}  // namespace engine
