/*
 * Fits the logical canvas into a screen by the tighter of the two side ratios and converts points
 * between both.
 */
#include "engine/render/Viewport.h"

#include <algorithm>

namespace engine {

Viewport Viewport::fit(Vec2 screenSize, float bottomInset) {
    Viewport v;
    v.screen = screenSize;
    const float height = std::max(0.0f, screenSize.y - bottomInset);
    v.scale = std::min(screenSize.x / kLogicalWidth, height / kLogicalHeight);
    // Also catches NaN, so screenToLogical() never divides by 0.
    if (!(v.scale > 0)) v.scale = 1;
    // A 1080x2400 screen with inset 80 gets scale 1.5 and 200 pixels above, leaving 280 below.
    v.offset = {(screenSize.x - kLogicalWidth * v.scale) / 2, (height - kLogicalHeight * v.scale) / 2};
    return v;
}

Vec2 Viewport::screenToLogical(Vec2 screenPx) const {
    // Screen y runs up from the bottom; the device offset is measured from the top.
    const float bottomBar = screen.y - offset.y - kLogicalHeight * scale;
    return {(screenPx.x - offset.x) / scale, (screenPx.y - bottomBar) / scale};
}

Vec2 Viewport::logicalToScreen(Vec2 logical) const {
    const float bottomBar = screen.y - offset.y - kLogicalHeight * scale;
    return {offset.x + logical.x * scale, bottomBar + logical.y * scale};
}

}  // namespace engine
