#pragma once

#include "engine/render/Renderable.h"

namespace engine {

// A drawn UI element. A raycast target takes the touches that land on its rectangle, so what lies
// below it gets none.
class Graphic : public Renderable {
public:
    explicit Graphic(bool raycastTarget) : raycastTarget(raycastTarget) {}

    bool raycastTarget;
    // Multiplies the colour: the look a control gives what it draws when pressed or disabled.
    Color stateTint = Color::white();
};

}  // namespace engine
