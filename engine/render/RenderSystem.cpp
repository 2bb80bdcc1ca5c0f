/*
 * Turns the active scene into device calls, back to front: a backdrop, the world, the overlay
 * canvases, then the overlay drawers. The world is flattened into one sorted list, while each
 * canvas tree is walked recursively, handing its transform, alpha and clip down by value. The
 * device holds a single clip, so these passes set it before drawing and clear it after. Canvases
 * and cameras register while they run, and the order among them is worked out on demand from their
 * place in the hierarchy.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

namespace engine {

namespace {

// No clip yet means b alone. Rectangles that miss each other give a zero side, not a negative one:
// x spans 0..100 and 150..200 give left 150, right 100 and width 0.
std::optional<Rect> intersect(std::optional<Rect> a, const Rect& b) {
    if (!a) return b;
    const float left = std::max(a->x, b.x), top = std::max(a->y, b.y);
    const float right = std::min(a->x + a->w, b.x + b.w), bottom = std::min(a->y + a->h, b.y + b.h);
    return Rect{left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

}  // namespace

void RenderSystem::attach(std::unique_ptr<RenderDevice> device, bool drawEveryFrame) {
    device_ = std::move(device);
    drawEveryFrame_ = drawEveryFrame;
}

void RenderSystem::runPhase() {
    // With drawEveryFrame_ off nothing is drawn here, and screenshot calls drawFrame itself.
    if (!device_ || !drawEveryFrame_ || !runtime_.hasScene()) return;
    drawFrame();
    device_->present();
}

// Does not present. A second drawFrame may follow the first in the same kept frame because it
// starts by covering the whole target.
void RenderSystem::screenshot(const std::filesystem::path& png) {
    drawFrame();
    // Pictures still being made on workers would be missing from it: wait for them and draw again.
    if (device_ && device_->textures().finishWork()) drawFrame();
    device_->savePng(png);
}

RenderSystem::OverlayId RenderSystem::addOverlay(int order, OverlayDrawer draw) {
    // Finds the first overlay of a higher order, so equal orders stay in the order added: with 50,
    // 100, 100, 300 a new 100 goes in just before the 300.
    const auto after = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                                        [](int o, const Overlay& overlay) { return o < overlay.order; });
    const OverlayId id = nextOverlayId_++;
    overlays_.insert(after, {order, id, std::move(draw)});
    return id;
}

void RenderSystem::removeOverlay(OverlayId id) {
    std::erase_if(overlays_, [id](const Overlay& overlay) { return overlay.id == id; });
}

// The search starts at the object itself and passes over canvases of other modes. It does not ask
// whether the canvas is enabled.
const Canvas* RenderSystem::canvasOf(const GameObject& object) const {
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* canvas = o->getComponent<Canvas>(); canvas && canvas->mode == Canvas::Mode::Overlay) return canvas;
    return nullptr;
}

// The rightmost factor applies first: local, world, logical, device. Under an overlay canvas
// localToWorld already gives logical pixels, so the camera is left out.
Affine RenderSystem::toDevice(const GameObject& object) const {
    const Affine logical = viewport().logicalToDevice();
    if (canvasOf(object)) return logical * object.transform().localToWorld();
    const Camera* camera = runtime_.hasScene() ? Camera::main(runtime_.scene()) : nullptr;
    const Affine world = camera ? camera->worldToLogical() : Affine{};
    return logical * world * object.transform().localToWorld();
}

Vec3 RenderSystem::worldPointOf(const GameObject& object) const {
    const Vec3 position = object.transform().position();
    if (!canvasOf(object)) return position;
    const Camera* camera = runtime_.hasScene() ? Camera::main(runtime_.scene()) : nullptr;
    if (!camera) return position;
    // A canvas position is in logical pixels, so undoing the camera's mapping gives the world
    // point that appears there.
    const Vec3 world = camera->worldToLogical().applyInverse({position.x, position.y, 0});
    return {world.x, world.y, 0};
}

// The upright box around the four mapped corners, so a rotated element gets a rectangle larger
// than itself.
Rect RenderSystem::deviceRect(const GameObject& object) const {
    const auto* rect = object.getComponent<RectTransform>();
    return boundsOf(deviceQuad(toDevice(object), rect ? rect->localRect() : Rect{}));
}

// Depth first, parent before children. Alpha multiplies on the way down: a group of 0.5 inside
// another of 0.5 gives 0.25. An enabled overlay canvas ends the descent, since its tree belongs to
// drawCanvases.
void RenderSystem::collectWorld(GameObject& object, float alpha, std::vector<Item>& items) const {
    if (!object.activeSelf()) return;
    if (auto* canvas = object.getComponent<Canvas>(); canvas && canvas->mode == Canvas::Mode::Overlay && canvas->enabled())
        return;
    if (auto* group = object.getComponent<CanvasGroup>()) alpha *= group->alpha;
    for (auto& c : object.components())
        if (auto* r = dynamic_cast<Renderable*>(c.get()); r && r->isActiveAndEnabled())
            items.push_back({r, alpha, items.size()});
    for (size_t i = 0; i < object.childCount(); ++i) collectWorld(*object.child(i), alpha, items);
}

void RenderSystem::setTextScale(float scale) {
    // Setting the same value again must not cost the whole redraw that invalidate asks for.
    if (scale == textScale_) return;
    textScale_ = scale;
    if (device_) device_->invalidate();
}

// The caller has already set clip on the device for this object's own drawing. On return a clip
// used here is cleared, not restored, so callers set theirs again before drawing more.
void RenderSystem::drawCanvasTree(GameObject& object, const Affine& parentToDevice, float alpha,
                                  std::optional<Rect> clip) {
    if (!object.activeSelf()) return;
    const Affine toDev = parentToDevice * object.transform().localMatrix();
    if (auto* group = object.getComponent<CanvasGroup>()) alpha *= group->alpha;
    // Alpha is only multiplied further down, so at zero the whole subtree can be dropped.
    if (alpha <= 0) return;
    DrawContext context{*device_, toDev, alpha, textScale_};
    for (auto& c : object.components())
        if (auto* r = dynamic_cast<Renderable*>(c.get()); r && r->isActiveAndEnabled()) r->draw(context);
    // Narrowed after the object has drawn itself, so a mask cuts its children but not its own
    // picture. A rotated mask cuts by its upright bounding box.
    if (object.getComponent<RectMask>()) {
        const auto* rect = object.getComponent<RectTransform>();
        clip = intersect(clip, boundsOf(deviceQuad(toDev, rect ? rect->localRect() : Rect{})));
    }
    for (size_t i = 0; i < object.childCount(); ++i) {
        GameObject& child = *object.child(i);
        // A nested overlay canvas has its own entry in overlayCanvases; descending into it here
        // would draw it twice.
        if (auto* nested = child.getComponent<Canvas>(); nested && nested->mode == Canvas::Mode::Overlay) continue;
        // Set again for each child, because the tree of the one before may have narrowed or
        // cleared it.
        if (clip) device_->setClip(*clip);
        drawCanvasTree(child, toDev, alpha, clip);
    }
    if (clip) device_->clearClip();
}

void RenderSystem::drawFrame() {
    if (!device_ || !runtime_.hasScene()) return;
    const Viewport view = viewport();
    const Camera* camera = Camera::main(runtime_.scene());
    // An opaque backdrop covers the target unless the screen's shape leaves letterbox bars.
    const Rect area = view.deviceArea();
    const Color backdrop = camera ? camera->background : Color::black();
    // On a target 1000 wide, an area from x 140 with width 720 leaves bars: fills is false, the
    // bars get the letterbox colour and the world and canvases are cut to the area.
    const bool fills = area.x <= 0 && area.y <= 0 && area.w >= static_cast<float>(device_->width()) &&
                       area.h >= static_cast<float>(device_->height());
    // The target keeps the last frame's pixels, so a translucent backdrop needs the clear under it
    // or old pictures would show through.
    const bool covered = fills && backdrop.a >= 1;
    if (!covered) device_->clear(letterbox);
    // Cut to the target the covering backdrop lies on whole pixels, which fill many times faster.
    const Rect target{0, 0, static_cast<float>(device_->width()), static_cast<float>(device_->height())};
    device_->fillRect(covered ? target : area, backdrop);
    // Nothing of the world or the UI shows in the letterbox bars.
    const std::optional<Rect> cut = fills ? std::nullopt : std::optional<Rect>(area);
    const Affine logical = view.logicalToDevice();
    if (cut) device_->setClip(*cut);
    drawWorld(logical * (camera ? camera->worldToLogical() : Affine{}));
    if (cut) device_->clearClip();
    drawCanvases(cut);
    // Drawn with no clip, so overlay drawers can reach the letterbox bars too.
    drawOverlays(logical);
}

void RenderSystem::drawWorld(const Affine& worldToDevice) {
    std::vector<Item> items;
    for (auto& root : runtime_.scene().roots()) collectWorld(*root, 1, items);
    // The sort must be stable: items of equal order keep the depth-first order collectWorld gave
    // them.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.renderable->sortingOrder() < b.renderable->sortingOrder();
    });
    for (const Item& item : items) {
        // The list is flat, so each item takes its full localToWorld. Text scale stays at its
        // default of 1, as the player's setting applies to canvases only.
        DrawContext context{*device_, worldToDevice * item.renderable->transform().localToWorld(), item.alpha};
        item.renderable->draw(context);
    }
}

namespace {

// Where an object stands in the scene's depth-first order: its sibling indices from the root down.
std::vector<int> hierarchyPath(const GameObject& object) {
    // Climbing collects indices leaf first, hence the reverse: 3, 0, 2 becomes {2, 0, 3}. Compared
    // as vectors, a parent {2} comes before its child {2, 0}.
    std::vector<int> path;
    for (const GameObject* o = &object; o; o = o->parent()) path.push_back(o->siblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

// Holds a plain pointer without owning it, so canvasDisabled must be called before the canvas is
// destroyed. Cameras follow the same rule.
void RenderSystem::canvasEnabled(Canvas& canvas) { runningCanvases_.push_back(&canvas); }

void RenderSystem::canvasDisabled(Canvas& canvas) { std::erase(runningCanvases_, &canvas); }

void RenderSystem::cameraEnabled(Camera& camera) { runningCameras_.push_back(&camera); }

void RenderSystem::cameraDisabled(Camera& camera) { std::erase(runningCameras_, &camera); }

// Scenes have one camera or two, so the depth-first order is worked out only between candidates.
Camera* RenderSystem::mainCamera(const Scene& scene) const {
    Camera* tagged = nullptr;
    Camera* first = nullptr;
    // With no candidate yet, b wins before any path is built.
    auto earlier = [](Camera* a, Camera* b) {
        return !a || hierarchyPath(b->gameObject()) < hierarchyPath(a->gameObject()) ? b : a;
    };
    for (Camera* camera : runningCameras_) {
        if (&camera->gameObject().scene() != &scene) continue;
        if (camera->gameObject().compareTag("MainCamera")) tagged = earlier(tagged, camera);
        first = earlier(first, camera);
    }
    // Null when no camera runs in this scene; callers then draw without one.
    return tagged ? tagged : first;
}

// By sorting order; equal orders keep the scene's depth-first order.
std::vector<Canvas*> RenderSystem::overlayCanvases() const {
    // Each path is built once here rather than in every comparison of the sort.
    std::vector<std::pair<std::vector<int>, Canvas*>> found;
    if (!runtime_.hasScene()) return {};
    for (Canvas* canvas : runningCanvases_)
        if (canvas->mode == Canvas::Mode::Overlay && &canvas->gameObject().scene() == &runtime_.scene())
            found.emplace_back(hierarchyPath(canvas->gameObject()), canvas);
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        if (a.second->sortingOrder != b.second->sortingOrder) return a.second->sortingOrder < b.second->sortingOrder;
        return a.first < b.first;
    });
    std::vector<Canvas*> canvases;
    canvases.reserve(found.size());
    for (auto& [path, canvas] : found) canvases.push_back(canvas);
    return canvases;
}

// Leaves out the canvas's own local matrix, because drawCanvasTree multiplies it in as its first
// step.
Affine RenderSystem::canvasParentToDevice(const Canvas& canvas) const {
    const GameObject& object = canvas.gameObject();
    const Affine logical = viewport().logicalToDevice();
    return object.parent() ? logical * object.parent()->transform().localToWorld() : logical;
}

void RenderSystem::drawCanvases(std::optional<Rect> clip) {
    for (Canvas* canvas : overlayCanvases()) {
        if (clip) device_->setClip(*clip);
        // Alpha starts at 1, so groups above a nested canvas do not fade it.
        drawCanvasTree(canvas->gameObject(), canvasParentToDevice(*canvas), 1, clip);
    }
    if (clip) device_->clearClip();
}

void RenderSystem::drawOverlays(const Affine& logicalToDevice) {
    const DrawContext context{*device_, logicalToDevice, 1};
    // Iterates the live vector, so a drawer that added or removed overlays here would invalidate
    // the loop.
    for (const Overlay& overlay : overlays_) overlay.draw(context);
}

}  // namespace engine
