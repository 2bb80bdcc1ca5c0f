#include "engine/ui/UiEventSystem.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollContent.h"

namespace engine {

namespace {

// The nearest active and enabled component of type T on the object or above it, and its owner.
template <class T>
std::pair<T*, Component*> nearest(GameObject& from) {
    for (GameObject* o = &from; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->isActiveAndEnabled()) return {t, c.get()};
    return {nullptr, nullptr};
}

}  // namespace

UiEventSystem::UiEventSystem(Runtime& runtime) : runtime_(runtime), render_(runtime.service<RenderSystem>()) {
    // Both services live as long as the runtime, so the listener is never removed.
    runtime.service<Input>().addListener(*this, InputLayer::Ui);
}

const UiEventSystem::RaycastTree& UiEventSystem::treeOf(const Canvas& canvas) const {
    GameObject& root = canvas.gameObject();
    RaycastTree& tree = trees_[&canvas];
    // A live entry is this canvas's (a new canvas takes only a destroyed one's address).
    if (!tree.life.expired() && tree.version == root.subtreeVersion()) return tree;
    std::erase_if(trees_, [&](const auto& entry) { return entry.first != &canvas && entry.second.life.expired(); });
    tree.life = root.lifetime();
    tree.version = root.subtreeVersion();
    tree.nodes.clear();
    tree.children.clear();
    tree.graphics.clear();
    addNode(tree, root);
    return tree;
}

uint32_t UiEventSystem::addNode(RaycastTree& tree, GameObject& object) {
    const auto index = static_cast<uint32_t>(tree.nodes.size());
    const auto graphicBegin = static_cast<uint32_t>(tree.graphics.size());
    for (Graphic* graphic : object.getComponents<Graphic>()) tree.graphics.push_back(graphic);
    tree.nodes.push_back({&object, object.getComponent<CanvasGroup>(), object.getComponent<RectTransform>(),
                          object.getComponent<Canvas>(), object.getComponent<RectMask>() != nullptr, 0, 0,
                          graphicBegin, static_cast<uint32_t>(tree.graphics.size())});
    std::vector<uint32_t> children;
    children.reserve(object.childCount());
    for (size_t i = 0; i < object.childCount(); ++i) children.push_back(addNode(tree, *object.child(i)));
    RaycastNode& node = tree.nodes[index];
    node.childBegin = static_cast<uint32_t>(tree.children.size());
    tree.children.insert(tree.children.end(), children.begin(), children.end());
    node.childEnd = static_cast<uint32_t>(tree.children.size());
    return index;
}

// Depth first from the top of the drawing order: children after their parent, later siblings last.
// The device transform is carried down the tree, so no object walks up to its canvas.
Graphic* UiEventSystem::hitIn(const RaycastTree& tree, uint32_t index, const Affine& parentToDevice, Vec2 device) {
    const RaycastNode& node = tree.nodes[index];
    if (!node.object->activeSelf()) return nullptr;
    if (node.group && !node.group->blocksRaycasts) return nullptr;
    const Affine toDevice = parentToDevice * node.object->transform().localMatrix();
    auto inside = [&] {
        return boundsOf(deviceQuad(toDevice, node.rect ? node.rect->localRect() : Rect{})).contains(device);
    };
    if (node.masks && !inside()) return nullptr;
    for (uint32_t i = node.childEnd; i-- > node.childBegin;) {
        const uint32_t child = tree.children[i];
        const Canvas* canvas = tree.nodes[child].canvas;
        if (canvas && canvas->mode == Canvas::Mode::Overlay) continue;  // drawn and hit on its own
        if (Graphic* hit = hitIn(tree, child, toDevice, device)) return hit;
    }
    // Most graphics (labels, icons) take no touches: the rectangle is tested only for one that does.
    const auto first = tree.graphics.begin() + node.graphicBegin, last = tree.graphics.begin() + node.graphicEnd;
    if (std::none_of(first, last, [](const Graphic* g) { return g->raycastTarget; })) return nullptr;
    if (!node.masks && !inside()) return nullptr;
    for (auto it = last; it-- != first;)
        if ((*it)->raycastTarget && (*it)->isActiveAndEnabled()) return *it;
    return nullptr;
}

Graphic* UiEventSystem::raycast(Vec2 screen) const {
    // World canvases draw with the world and take no touches.
    const std::vector<Canvas*> canvases = render_.overlayCanvases();
    const Vec2 device = render_.screenToDevice(screen);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (Graphic* hit = hitIn(treeOf(**it), 0, render_.canvasParentToDevice(**it), device)) return hit;
    return nullptr;
}

Selectable* UiEventSystem::selectableAt(Vec2 screen) const {
    Graphic* hit = raycast(screen);
    return hit ? nearest<Selectable>(hit->gameObject()).first : nullptr;
}

Selectable* UiEventSystem::selected() const { return selected_.get(); }

Selectable* UiEventSystem::acting() const {
    if (Selectable* widget = clicking_.get()) return widget;
    Selectable* widget = selected_.get();
    return widget && widget->isPressed() ? widget : nullptr;
}

void UiEventSystem::select(Selectable* selectable) {
    Selectable* previous = selected_.get();
    selected_ = selectable ? Held<Selectable>{selectable, selectable->gameObject().lifetime()} : Held<Selectable>{};
    if (previous && previous != selectable) previous->deselect();
    if (selectable) selectable->select();
}

bool UiEventSystem::simulateClick(Selectable& selectable) {
    if (!selectable.isInteractable()) return false;
    const Vec2 device = render_.deviceRect(selectable.gameObject()).center();
    const Vec2 screen{device.x, runtime_.screenSize().y - device.y};
    const PointerEvent event{kMouseTouchId, screen, device, {}, runtime_.realtimeSinceStartup()};
    select(&selectable);
    selectable.pointerDown(event);
    selectable.pointerUp(event);
    click(selectable, event);
    return true;
}

// A click fires on the release, when the widget is no longer held: what its handlers refuse must
// still know which widget the player acted on.
void UiEventSystem::click(Selectable& selectable, const PointerEvent& event) {
    const Held<Selectable> outer =
        std::exchange(clicking_, Held<Selectable>{&selectable, selectable.gameObject().lifetime()});
    selectable.pointerClick(event);
    clicking_ = outer;
}

// The input chain sends the moves and the end only of touches whose Down this took.
bool UiEventSystem::onTouch(const TouchEvent& touch) {
    PointerEvent event{touch.id, touch.position, render_.screenToDevice(touch.position), {}, touch.time};
    auto held = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.id == touch.id; });
    if (held != presses_.end()) event.delta = event.device - held->last;
    switch (touch.phase) {
        case TouchPhase::Down: return begin(event);
        case TouchPhase::Move:
            if (held != presses_.end()) move(*held, event);
            break;
        case TouchPhase::Up: finish(touch.id, event, true); break;
        case TouchPhase::Cancel: finish(touch.id, event, false); break;
    }
    return true;
}

// A touch elsewhere only ends the selection (an input field's edit).
bool UiEventSystem::begin(const PointerEvent& event) {
    Graphic* hit = raycast(event.screen);
    Selectable* selectable = hit ? nearest<Selectable>(hit->gameObject()).first : nullptr;
    select(selectable);
    if (!hit) return false;
    Press press{event.id, {}, {}, event.device, event.device, false};
    if (selectable) {
        press.pressed = {selectable, selectable->gameObject().lifetime()};
        selectable->pointerDown(event);
    }
    auto [handler, owner] = nearest<DragHandler>(hit->gameObject());
    if (handler) press.dragOwner = {owner, owner->gameObject().lifetime()};
    // A widget that is its own drag handler (a slider) has no click to tell apart from a drag.
    if (handler && owner == selectable) {
        press.dragging = true;
        handler->beginDrag(event);
    }
    presses_.push_back(std::move(press));
    return true;
}

void UiEventSystem::move(Press& press, const PointerEvent& event) {
    press.last = event.device;
    Component* owner = press.dragOwner.get();
    auto* handler = dynamic_cast<DragHandler*>(owner);
    if (!handler) return;
    if (!press.dragging) {
        if ((event.device - press.start).length() < dragThreshold * render_.viewport().scale) return;
        press.dragging = true;
        // The drag takes the touch over from a pressed button: no click follows.
        if (Selectable* pressed = press.pressed.get()) pressed->pointerUp(event);
        press.pressed = {};
        handler->beginDrag(event);
    }
    handler->drag(event);
}

// Taken out of the list first: the widgets' callbacks run last.
void UiEventSystem::finish(TouchId id, const PointerEvent& event, bool released) {
    auto held = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.id == id; });
    if (held == presses_.end()) return;
    const Press press = std::move(*held);
    presses_.erase(held);
    if (auto* handler = dynamic_cast<DragHandler*>(press.dragOwner.get()); handler && press.dragging)
        handler->endDrag(event);
    Selectable* pressed = press.pressed.get();
    if (!pressed) return;
    pressed->pointerUp(event);
    if (released && selectableAt(event.screen) == pressed) click(*pressed, event);
}

bool UiEventSystem::onText(const std::string& utf8) {
    Selectable* selectable = selected_.get();
    return selectable && selectable->textInput(utf8);
}

bool UiEventSystem::onWheel(const WheelEvent& event) {
    const Graphic* hit = raycast(event.position);
    for (GameObject* o = hit ? &hit->gameObject() : nullptr; o; o = o->parent())
        if (auto* scroll = o->getComponent<ScrollContent>(); scroll && scroll->isActiveAndEnabled()) {
            scroll->scrollByWheel(event.amount);
            return true;
        }
    return false;
}

bool UiEventSystem::onKey(const KeyEvent& event) {
    Selectable* selectable = selected_.get();
    return selectable && selectable->keyInput(event.sdlKeycode);
}

}  // namespace engine
