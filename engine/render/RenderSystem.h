#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderable.h"
#include "engine/render/Viewport.h"

namespace engine {

// Draws something over the whole game in the overlay pass; the context maps logical pixels
// (720×1280, origin bottom left) to the device, and device() reaches the whole target.
using OverlayDrawer = std::function<void(const DrawContext&)>;

// Where an overlay drawer sits in the overlay pass: higher orders draw over lower ones.
struct OverlayOrder {
    static constexpr int kBanner = 50;
    static constexpr int kFullScreenAd = 100;
    static constexpr int kNotice = 200;
    static constexpr int kDebug = 300;
};

// Draws the active scene in three passes: the world through the main camera, the overlay canvases
// by their sorting order, then the overlay drawers by their order. A window draws every frame, and
// the device redraws and shows only what changed; headless draws only when a screenshot is taken,
// through the same passes.
class RenderSystem : public Service {
public:
    using OverlayId = uint64_t;

    explicit RenderSystem(Runtime& runtime) : Service(FramePhase::Render), runtime_(runtime) {}

    void attach(std::unique_ptr<RenderDevice> device, bool drawEveryFrame);
    // A window nobody sees stops drawing and goes on ticking.
    void setDrawEveryFrame(bool draw) { drawEveryFrame_ = draw; }
    RenderDevice* device() const { return device_.get(); }
    // The labels of the canvases draw their text this many times its size (a player's setting).
    void setTextScale(float scale);
    float textScale() const { return textScale_; }

    void runPhase() override;
    void drawFrame();
    void screenshot(const std::filesystem::path& png);

    // Drawers of one order draw in the order they were added. A drawer must not add or remove
    // drawers while it draws.
    OverlayId addOverlay(int order, OverlayDrawer draw);
    void removeOverlay(OverlayId id);

    Viewport viewport() const { return Viewport::fit(runtime_.screenSize(), runtime_.bottomInset()); }
    // Local space of an object to device pixels, through its canvas or the main camera.
    Affine toDevice(const GameObject& object) const;
    // Where an object appears, as a point of the world: world objects as they are, UI elements of an
    // overlay canvas through the main camera (flying medals aim at HUD counters this way).
    Vec3 worldPointOf(const GameObject& object) const;
    // The overlay canvases that draw and take touches, bottom first.
    std::vector<Canvas*> overlayCanvases() const;
    void canvasEnabled(Canvas& canvas);
    void canvasDisabled(Canvas& canvas);
    // Camera::main: the running camera tagged "MainCamera", else the first running one.
    Camera* mainCamera(const Scene& scene) const;
    void cameraEnabled(Camera& camera);
    void cameraDisabled(Camera& camera);
    // Where a canvas's parent maps to the device: the root of its tree's device transforms.
    Affine canvasParentToDevice(const Canvas& canvas) const;
    // A UI element's rectangle in device pixels.
    Rect deviceRect(const GameObject& object) const;
    Vec2 screenToDevice(Vec2 screen) const { return {screen.x, runtime_.screenSize().y - screen.y}; }

    Color letterbox = Color::rgb(0x0b0907);

private:
    std::vector<Canvas*> runningCanvases_;  // enabled and active, in no particular order
    std::vector<Camera*> runningCameras_;   // the same for cameras
    struct Item {
        Renderable* renderable;
        float alpha;
        size_t order;
    };

    struct Overlay {
        int order;
        OverlayId id;
        OverlayDrawer draw;
    };

    void drawWorld(const Affine& worldToDevice);
    void drawCanvases(std::optional<Rect> clip);
    void drawOverlays(const Affine& logicalToDevice);
    void collectWorld(GameObject& object, float alpha, std::vector<Item>& items) const;
    void drawCanvasTree(GameObject& object, const Affine& parentToDevice, float alpha, std::optional<Rect> clip);
    const Canvas* canvasOf(const GameObject& object) const;

    Runtime& runtime_;
    std::unique_ptr<RenderDevice> device_;
    bool drawEveryFrame_ = false;
    float textScale_ = 1;
    std::vector<Overlay> overlays_;  // by order
    OverlayId nextOverlayId_ = 1;
};

}  // namespace engine
