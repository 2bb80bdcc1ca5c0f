/*
 * Maps local rectangles to device corners and boxes, and keeps a UI element's anchored position in
 * its transform.
 */
#include "engine/render/Renderable.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Quad deviceQuad(const Affine& toDevice, const Rect& local) {
    // Local y points up, so the picture's top is y + h: {-50, -20, 100, 40} starts at (-50, 20).
    return {toDevice.apply(Vec2{local.x, local.y + local.h}), toDevice.apply(Vec2{local.x + local.w, local.y + local.h}),
            toDevice.apply(Vec2{local.x + local.w, local.y}), toDevice.apply(Vec2{local.x, local.y})};
}

Rect boundsOf(const Quad& quad) {
    float minX = quad[0].x, maxX = quad[0].x, minY = quad[0].y, maxY = quad[0].y;
    for (const Vec2& p : quad) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Vec2 RectTransform::anchoredPosition() const { return transform().localPosition().xy(); }

void RectTransform::setAnchoredPosition(Vec2 position) {
    // Depth is read back first so that moving the element keeps it.
    const Vec3 p = transform().localPosition();
    transform().setLocalPosition({position.x, position.y, p.z});
}

}  // namespace engine
