#pragma once

#include "engine/core/Affine.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Viewport.h"

namespace engine {

// An orthographic camera looking down −z at the world; the object's position is the view centre.
// With the default size a world unit is 100 logical pixels.
class Camera : public Component {
public:
    float orthographicSize = 6.4f;  // half the view height in world units
    Color background = Color::rgb(0x1a1410);

    float pixelsPerUnit() const { return Viewport::kLogicalHeight / 2 / orthographicSize; }
    Affine worldToLogical() const;
    // Screen pixels (origin bottom left); z is the distance in front of the camera.
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 worldToScreenPoint(Vec3 world) const;

    // The running camera tagged "MainCamera", else the first running camera, in the scene's
    // depth-first order.
    static Camera* main(Scene& scene);

    // The render system keeps the running cameras, so a look-up need not search the scene.
    void onEnable() override;
    void onDisable() override;

private:
    Viewport viewport() const;
};

}  // namespace engine
