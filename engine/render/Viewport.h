#pragma once

#include "engine/core/Affine.h"
#include "engine/core/Math.h"

namespace engine {

// The game is laid out on a portrait canvas of 720×1280 logical pixels (origin bottom left, y up),
// scaled uniformly into the screen and centred, with bars where the aspect differs.
struct Viewport {
    static constexpr float kLogicalWidth = 720;
    static constexpr float kLogicalHeight = 1280;

    Vec2 screen{kLogicalWidth, kLogicalHeight};  // screen (= device) size in pixels
    float scale = 1;                              // device pixels per logical pixel
    Vec2 offset{};                                // device position of the logical area's left/top edge

    // bottomInset: screen pixels at the bottom the logical area stays clear of.
    static Viewport fit(Vec2 screenSize, float bottomInset = 0);

    // Logical (y up) to device pixels (origin top left, y down).
    Affine logicalToDevice() const { return Affine{scale, 0, 0, -scale, offset.x, offset.y + kLogicalHeight * scale}; }
    // Screen pixels (origin bottom left, as touches report them) to logical pixels and back.
    Vec2 screenToLogical(Vec2 screenPx) const;
    Vec2 logicalToScreen(Vec2 logical) const;
    // The logical area in device pixels.
    Rect deviceArea() const { return {offset.x, offset.y, kLogicalWidth * scale, kLogicalHeight * scale}; }
};

}  // namespace engine
