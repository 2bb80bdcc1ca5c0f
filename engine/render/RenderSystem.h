#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderable.h"
#include "engine/render/Viewport.h"

namespace engine {

// Draws the active scene: the world through the main camera, then the overlay canvases by their
// sorting order. A window draws every frame; headless draws only when a screenshot is taken.
class RenderSystem : public Service {
public:
    explicit RenderSystem(Runtime& runtime) : runtime_(runtime) {}

    void attach(std::unique_ptr<RenderDevice> device, bool drawEveryFrame);
    RenderDevice* device() const { return device_.get(); }

    void render() override;
    void drawFrame();
    void screenshot(const std::filesystem::path& png);

    Viewport viewport() const { return Viewport::fit(runtime_.screenSize()); }
    // Local space of an object to device pixels, through its canvas or the main camera.
    Affine toDevice(const GameObject& object) const;
    // Where an object appears, as a point of the world: world objects as they are, UI elements of an
    // overlay canvas through the main camera (flying medals aim at HUD counters this way).
    Vec3 worldPointOf(const GameObject& object) const;
    // A UI element's rectangle in device pixels.
    Rect deviceRect(const GameObject& object) const;
    Vec2 screenToDevice(Vec2 screen) const { return {screen.x, runtime_.screenSize().y - screen.y}; }

    Color letterbox = Color::rgb(0x0b0907);

private:
    struct Item {
        Renderable* renderable;
        float alpha;
        size_t order;
    };

    void collectWorld(GameObject& object, float alpha, std::vector<Item>& items) const;
    void drawCanvasTree(GameObject& object, const Affine& parentToDevice, float alpha, std::optional<Rect> clip);
    const Canvas* canvasOf(const GameObject& object) const;

    Runtime& runtime_;
    std::unique_ptr<RenderDevice> device_;
    bool drawEveryFrame_ = false;
};

}  // namespace engine
