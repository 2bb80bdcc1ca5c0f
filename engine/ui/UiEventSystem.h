#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class RectTransform;
class RenderSystem;

// Turns touches into widget events. A touch goes to the topmost raycast target under it (overlay
// canvases by sorting order, later siblings over earlier ones, children over their parent; inactive
// objects, and subtrees of canvas groups that do not block raycasts, take none) and from there to
// the nearest selectable and drag handler above it. A release over the element that was pressed
// clicks it. A touch that moves past the drag threshold drags instead, and no longer clicks; a
// slider drags at once. It is the UI link of the input chain: a touch that begins on the UI belongs
// to the UI (the world behind never sees it), and the selected widget takes the text and keys it uses.
class UiEventSystem : public Service, public InputListener {
public:
    explicit UiEventSystem(Runtime& runtime);

    // The topmost raycast target under a screen point (origin bottom left), or nullptr.
    Graphic* raycast(Vec2 screen) const;
    bool isOverUi(Vec2 screen) const { return raycast(screen) != nullptr; }

    // What a tap on the widget does, whatever lies over it; false (and nothing) when it is not
    // interactable or not active.
    bool simulateClick(Selectable& selectable);
    // The widget last pressed, which receives typed text and keys.
    Selectable* selected() const;
    // The widget the player is acting on now: the one whose click is being handled, or the one held
    // down; else nullptr.
    Selectable* acting() const;

    float dragThreshold = 10;  // logical pixels

    bool onTouch(const TouchEvent& event) override;
    bool onText(const std::string& utf8) override;
    bool onKey(const KeyEvent& event) override;
    // The wheel scrolls the scroll view under the pointer, if any.
    bool onWheel(const WheelEvent& event) override;

private:
    template <class T>
    struct Held {
        T* target = nullptr;
        std::weak_ptr<const void> life;
        T* get() const { return life.expired() ? nullptr : target; }
    };
    // A canvas's tree as a raycast reads it, found again only when its shape changes (its
    // subtree version); activity, flags and transforms are read live.
    struct RaycastNode {
        GameObject* object;
        const CanvasGroup* group;
        const RectTransform* rect;
        const Canvas* canvas;
        bool masks;
        uint32_t childBegin, childEnd;      // into RaycastTree::children, in sibling order
        uint32_t graphicBegin, graphicEnd;  // into RaycastTree::graphics, in component order
    };
    struct RaycastTree {
        std::weak_ptr<const void> life;
        uint64_t version = 0;
        std::vector<RaycastNode> nodes;  // the root first
        std::vector<uint32_t> children;
        std::vector<Graphic*> graphics;
    };
    struct Press {
        TouchId id = 0;
        Held<Selectable> pressed;
        Held<Component> dragOwner;  // the component that is the drag handler
        Vec2 start, last;           // device pixels
        bool dragging = false;
    };

    const RaycastTree& treeOf(const Canvas& canvas) const;
    static uint32_t addNode(RaycastTree& tree, GameObject& object);
    static Graphic* hitIn(const RaycastTree& tree, uint32_t node, const Affine& parentToDevice, Vec2 device);
    void select(Selectable* selectable);
    Selectable* selectableAt(Vec2 screen) const;
    bool begin(const PointerEvent& event);
    void move(Press& press, const PointerEvent& event);
    void finish(TouchId id, const PointerEvent& event, bool released);
    void click(Selectable& selectable, const PointerEvent& event);

    Runtime& runtime_;
    RenderSystem& render_;
    std::vector<Press> presses_;
    mutable std::unordered_map<const Canvas*, RaycastTree> trees_;
    Held<Selectable> selected_;
    Held<Selectable> clicking_;
};

}  // namespace engine
