/*
 * Converts between world, logical and screen coordinates by chaining the camera's own transform
 * with the viewport's fit to the screen. Enabling and disabling register the camera with the
 * render system, which main() asks.
 */
#include "engine/render/Camera.h"

#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Viewport Camera::viewport() const { return Viewport::fit(runtime().screenSize(), runtime().bottomInset()); }

Affine Camera::worldToLogical() const {
    const Vec3 eye = transform().position();
    const float ppu = pixelsPerUnit();
    // Puts the eye at the centre of the logical area. At 100 pixels per unit and an eye at x = 2,
    // world x = 3 lands at 300 - 200 = 100 right of the centre.
    return Affine{ppu, 0, 0, ppu, Viewport::kLogicalWidth / 2 - eye.x * ppu, Viewport::kLogicalHeight / 2 - eye.y * ppu};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    const Vec2 logical = viewport().screenToLogical(screen.xy());
    const Vec3 world = worldToLogical().applyInverse(Vec3{logical.x, logical.y, 0});
    return {world.x, world.y, transform().position().z + screen.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const Vec2 logical = worldToLogical().apply(world.xy());
    const Vec2 screen = viewport().logicalToScreen(logical);
    return {screen.x, screen.y, world.z - transform().position().z};
}

Camera* Camera::main(Scene& scene) { return scene.runtime().service<RenderSystem>().mainCamera(scene); }

void Camera::onEnable() { runtime().service<RenderSystem>().cameraEnabled(*this); }

void Camera::onDisable() { runtime().service<RenderSystem>().cameraDisabled(*this); }

}  // namespace engine
