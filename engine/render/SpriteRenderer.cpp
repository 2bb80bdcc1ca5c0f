/*
 * Draws a picture as a textured quad centred on its object's origin, from a texture rasterised for
 * the size of the quad's bounds on the device.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>
#include <utility>

namespace engine {

int rasterSize(float devicePixels) {
    // Sizes go up in steps of 32 to at most 2048: 33 gives 64, and 0 gives 32.
    constexpr int kStep = 32;
    const int px = static_cast<int>(std::ceil(std::max(1.0f, devicePixels) / kStep)) * kStep;
    return std::min(px, 2048);
}

void SpriteRenderer::draw(DrawContext& context) {
    if (sprite_.empty() || color_.a * context.alpha <= 0) return;
    Quad quad = deviceQuad(context.toDevice, {-size_.x / 2, -size_.y / 2, size_.x, size_.y});
    if (flipX) {
        std::swap(quad[0], quad[1]);
        std::swap(quad[2], quad[3]);
    }
    const Rect bounds = boundsOf(quad);
    const Texture& texture = context.device.textures().get(sprite_, rasterSize(bounds.w), rasterSize(bounds.h));
    context.device.drawTexture(texture, quad, {0, 0, 1, 1}, color_.withAlpha(color_.a * context.alpha));
}

}  // namespace engine
