/*
 * Draws a UI picture or flat panel: the tint is worked out first, then the rectangle, which is
 * carried to device space, and last the fill type and sprite choose the device call.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

// The largest rectangle of the picture's proportions centred in `area`.
Rect fitted(const Rect& area, const Texture& picture) {
    // An empty picture has no proportions; this also keeps the divisions below from dividing by
    // zero.
    if (picture.width() <= 0 || picture.height() <= 0) return area;
    const float aspect = static_cast<float>(picture.width()) / static_cast<float>(picture.height());
    // A 400 by 100 picture in a 200 by 100 area has aspect 4: w is min(200, 400) = 200, h is 50,
    // and the offset below is 25 in y.
    const float w = std::min(area.w, area.h * aspect), h = w / aspect;
    return {area.x + (area.w - w) / 2, area.y + (area.h - h) / 2, w, h};
}

}  // namespace

Image::Image(std::string sprite, Color color) : Graphic(true), sprite_(std::move(sprite)) { color_ = color; }

void Image::setFillAmount(float amount) { fill_.amount = std::clamp(amount, 0.0f, 1.0f); }

void Image::draw(DrawContext& context) {
    Color tint = multiply(greyed ? grey(color_) : color_, stateTint);
    tint.a *= context.alpha;
    if (tint.a <= 0) return;
    RenderDevice& device = context.device;
    const auto* rect = gameObject().getComponent<RectTransform>();
    Rect local = rect ? rect->localRect() : Rect{};
    if (!sprite_.empty() && preserveAspect) local = fitted(local, device.textures().get(sprite_));
    const Quad quad = deviceQuad(context.toDevice, local);
    const Rect bounds = boundsOf(quad);
    if (sprite_.empty()) {
        if (type == Type::Filled)
            device.drawImageFilled(device.white(), bounds, fill_, tint);
        else if (cornerRadius > 0)
            device.fillRoundedRect(bounds, cornerRadius * context.toDevice.uniformScale(), tint);
        else
            device.fillQuad(quad, tint);
        return;
    }
    // Asks for the texture at its size on the device; the lookup for preserveAspect needed only
    // the proportions.
    const Texture& picture = device.textures().get(sprite_, rasterSize(bounds.w), rasterSize(bounds.h));
    if (type == Type::Filled)
        device.drawImageFilled(picture, bounds, fill_, tint);
    else
        device.drawTexture(picture, quad, {0, 0, 1, 1}, tint);
}

}  // namespace engine
