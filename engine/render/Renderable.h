#pragma once

#include "engine/core/Affine.h"
#include "engine/core/Colored.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderDevice.h"

namespace engine {

struct DrawContext {
    RenderDevice& device;
    Affine toDevice;  // the object's local space to device pixels
    float alpha = 1;  // product of the enclosing canvas groups
    float textScale = 1;  // the player's text size, for the labels of canvases
};

// Corners (top left, top right, bottom right, bottom left of the picture) of a local rectangle
// (y up) in device pixels, and their bounding box.
Quad deviceQuad(const Affine& toDevice, const Rect& local);
Rect boundsOf(const Quad& quad);

// A component that draws itself: sprites in the world, images and texts on a canvas.
class Renderable : public Colored {
public:
    Color color() const override { return color_; }
    void setColor(Color color) override { color_ = color; }
    // World objects draw in ascending order; canvases draw in hierarchy order.
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }

    virtual void draw(DrawContext& context) = 0;

protected:
    Color color_ = Color::white();
    int sortingOrder_ = 0;
};

// Size and pivot of a UI element. Its anchored position is the Transform's local x and y: the
// offset of its pivot from its parent's pivot.
class RectTransform : public Component {
public:
    explicit RectTransform(Vec2 size = {100, 100}, Vec2 pivot = {0.5f, 0.5f}) : size_(size), pivot_(pivot) {}

    Vec2 size() const { return size_; }
    void setSize(Vec2 size) { size_ = size; }
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 pivot) { pivot_ = pivot; }
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 position);
    Rect localRect() const { return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y}; }

private:
    Vec2 size_;
    Vec2 pivot_;
};

}  // namespace engine
