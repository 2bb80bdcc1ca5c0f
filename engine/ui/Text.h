#pragma once

#include <optional>
#include <string>

#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A label: rich text laid out in its RectTransform's rectangle (or around its origin when it has
// none, as floating numbers in the world do). Takes no touches unless asked to.
class Text : public Graphic {
public:
    explicit Text(std::string text = {}, float fontSize = 32, Color color = Color::white());

    // Exactly as set, tags included.
    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }

    float fontSize;
    bool bold = false;
    // Off: tags are shown as they are written (what a player types).
    bool richText = true;
    HAlign horizontal = HAlign::Left;
    VAlign vertical = VAlign::Top;
    bool wrap = true;
    // One line that shrinks to fit its rectangle rather than wrap or overflow (counters, numbers).
    bool bestFit = false;
    float lineSpacing = 1;
    std::optional<TextOutline> outline;
    std::optional<TextShadow> shadow;

    std::vector<TextRun> runs() const;
    // At a larger text size (textScale above 1) the text grows as far as its rectangle allows; a
    // best-fit one grows up to its rectangle.
    TextStyle style(float scale, float textScale = 1) const;
    // Where draw() puts the text in its rectangle of device pixels (bounds) at that device scale and
    // text size: the style fitted to the rectangle and the block its lines fill.
    struct Placement {
        TextStyle style;
        Rect block;
    };
    Placement placement(RenderDevice& device, const Rect& bounds, float scale, float textScale) const;
    void draw(DrawContext& context) override;

private:
    std::string text_;
};

}  // namespace engine
