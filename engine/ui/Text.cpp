/*
 * Turns a label's string and settings into coloured runs and a layout style for the render device.
 * draw() and placement() both go through runs() and styleIn(), which keeps the measured block in
 * step with what is drawn. Runs are built anew on each call, so field changes need no
 * notification.
 */
#include "engine/ui/Text.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/ui/RichText.h"

namespace engine {

Text::Text(std::string text, float fontSize, Color color) : Graphic(false), fontSize(fontSize), text_(std::move(text)) {
    color_ = color;
}

std::vector<TextRun> Text::runs() const {
    if (!richText) return {{text_, color_, fontSize, bold}};
    // Tag colours keep their own alpha under the label's, so fading a label fades all of it.
    std::vector<TextRun> parsed = parseRichText(text_, color_.withAlpha(1), fontSize, bold);
    // Multiplies rather than replaces: a run parsed with alpha 0.5 under a label at 0.5 ends at
    // 0.25.
    for (TextRun& run : parsed) run.color.a *= color_.a;
    return parsed;
}

TextStyle Text::style(float scale, float textScale) const {
    TextStyle s;
    s.horizontal = horizontal;
    s.vertical = vertical;
    s.wrap = wrap;
    s.shrinkToFit = bestFit;
    s.lineSpacing = lineSpacing;
    s.scale = scale * textScale;
    // Keeps the size before growth: scale 2 with textScale 1.5 gives s.scale 3 and grownFrom 2.
    if (textScale > 1) s.grownFrom = scale;
    s.outline = outline;
    s.shadow = shadow;
    return s;
}

namespace {

// A rectangle without width (a label placed around its origin) takes no line breaks.
TextStyle styleIn(const Text& text, const Rect& bounds, float scale, float textScale) {
    TextStyle s = text.style(scale, textScale);
    s.wrap = s.wrap && bounds.w > 0;
    return s;
}

}  // namespace

Text::Placement Text::placement(RenderDevice& device, const Rect& bounds, float scale, float textScale) const {
    // Indexed by the alignment's numeric value, so the enumerator order matters.
    constexpr std::array<float, 3> kShare{0, 0.5f, 1};  // of the free room before the text, by alignment
    const std::vector<TextRun> shown = runs();
    const TextLayoutCache::Fitted& fitted =
        device.layouts().get(device.fonts(), shown, {bounds.w, bounds.h}, styleIn(*this, bounds, scale, textScale));
    const Vec2 size = fitted.layout.size;
    // A 60-wide block at share 0.5 starts 20 into a 100-wide rectangle, but at -30 when the width
    // is 0, centring it on the origin.
    return {fitted.style,
            {bounds.x + (bounds.w - size.x) * kShare[static_cast<size_t>(fitted.style.horizontal)],
             bounds.y + (bounds.h - size.y) * kShare[static_cast<size_t>(fitted.style.vertical)], size.x, size.y}};
}

void Text::draw(DrawContext& context) {
    if (text_.empty() || color_.a * context.alpha <= 0) return;
    const auto* rect = gameObject().getComponent<RectTransform>();
    const Rect bounds = boundsOf(deviceQuad(context.toDevice, rect ? rect->localRect() : Rect{}));
    std::vector<TextRun> shown = runs();
    // Tint and inherited alpha change only this local copy, never the label's own colour.
    for (TextRun& run : shown) {
        run.color = multiply(run.color, stateTint);
        run.color.a *= context.alpha;
    }
    context.device.drawText(shown, bounds, styleIn(*this, bounds, context.toDevice.uniformScale(), context.textScale));
}

}  // namespace engine
