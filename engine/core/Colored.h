#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A component with a tint: sprites, images and texts. Colour and alpha tweens work on any of them.
class Colored : public Component {
public:
    virtual Color color() const = 0;
    virtual void setColor(Color color) = 0;
    float alpha() const { return color().a; }
    void setAlpha(float a) { setColor(color().withAlpha(a)); }
};

}  // namespace engine
