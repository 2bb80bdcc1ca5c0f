#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextRun.h"

namespace engine {

enum class HAlign : std::uint8_t { Left, Center, Right };
enum class VAlign : std::uint8_t { Top, Middle, Bottom };

struct TextOutline {
    float width = 2;
    Color color = Color::black();
    bool operator==(const TextOutline&) const = default;
};

struct TextShadow {
    Vec2 offset{2, 2};  // device y points down: positive y puts the shadow below the text
    Color color = Color::black().withAlpha(0.5f);
    bool operator==(const TextShadow&) const = default;
};

struct TextStyle {
    HAlign horizontal = HAlign::Left;
    VAlign vertical = VAlign::Top;
    bool wrap = true;      // break lines at the width given; '\n' always breaks
    float lineSpacing = 1;  // distance between lines as a multiple of their height
    float scale = 1;        // device pixels per unit of run sizes, outline widths and shadow offsets
    bool shrinkToFit = false;  // one line, drawn smaller where it would not fit its box (best fit)
    // Above 0: a text drawn larger than its box was made for, as large as its box allows between
    // this scale and scale (a player's larger text size).
    float grownFrom = 0;
    std::optional<TextOutline> outline;
    std::optional<TextShadow> shadow;
    bool operator==(const TextStyle&) const = default;
};

inline constexpr float kNoWidthLimit = std::numeric_limits<float>::infinity();

// Where each piece of text goes, in device pixels from the top left of the text block. A piece is
// text of one run drawn with one font; glyph boxes of a line share its baseline.
struct TextLayout {
    struct Piece {
        size_t run = 0;  // index into the runs laid out
        FontKey font;
        std::string text;
        float x = 0;    // from the line's left end
        float top = 0;  // from the block's top
        float width = 0;
    };
    struct Line {
        float top = 0, height = 0, width = 0;
        std::vector<Piece> pieces;
    };

    std::vector<Line> lines;
    Vec2 size;  // the widest line × from the first line's top to the last line's bottom
};

// Lines break at '\n' and, when style.wrap is on, before a word that would pass maxWidth; a word
// wider than a whole line breaks between characters (Korean: between syllables). Spaces at a
// wrapped line's ends take no room.
TextLayout layoutText(FontLibrary& fonts, std::span<const TextRun> runs, float maxWidth, const TextStyle& style);

// The style that fits the runs in a box of that size: with style.shrinkToFit unwrapped and with its
// scale lowered until the line fits (never raised); with style.grownFrom the largest scale down to
// grownFrom at which the lines fit with no word broken; else unchanged.
TextStyle fittedStyle(FontLibrary& fonts, std::span<const TextRun> runs, Vec2 box, const TextStyle& style);

// Laid-out text kept while it is drawn: a label shows the same runs in the same box frame after
// frame, and shaping them again costs more than drawing them. The runs' colours take no part in a
// layout, so a label that only changes colour keeps its entry.
class TextLayoutCache {
public:
    static constexpr uint64_t kFramesKept = 120;  // unused this long, a layout is let go

    struct Fitted {
        TextStyle style;  // as fittedStyle gives it
        TextLayout layout;
    };
    // The fitted style and layout of the runs in a box of that size, as drawing lays them out.
    const Fitted& get(FontLibrary& fonts, std::span<const TextRun> runs, Vec2 box, const TextStyle& style);
    void endFrame();
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::vector<TextRun> runs;
        Vec2 box;
        TextStyle style;
        Fitted fitted;
        uint64_t lastUsed = 0;
    };
    static bool sameLayout(const Entry& entry, std::span<const TextRun> runs, Vec2 box, const TextStyle& style);

    std::unordered_multimap<uint64_t, Entry> entries_;  // by a hash of what the layout depends on
    uint64_t frame_ = 0;
};

inline Vec2 measureText(FontLibrary& fonts, std::span<const TextRun> runs, float maxWidth = kNoWidthLimit,
                        const TextStyle& style = {}) {
    return layoutText(fonts, runs, maxWidth, style).size;
}

}  // namespace engine
