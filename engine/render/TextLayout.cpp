#include "engine/render/TextLayout.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <utility>

namespace engine {

namespace {

// Byte length of the UTF-8 character starting at `at`, and its code point; malformed bytes count
// as one character each, so broken text still lays out.
std::pair<char32_t, size_t> decodeUtf8(std::string_view text, size_t at) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
    if (length == 0 || at + length > text.size())
        return {0xfffd, 1};
    // The mask keeps the lead byte's payload bits: for the bytes C3 A9 the length is 2, C3 & 1F is
    // 3, and 3 << 6 | 29 gives code point E9.
    char32_t code = length == 1 ? lead : lead & (0xff >> (length + 1));
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xc0) != 0x80)
            return {0xfffd, 1};
        code = (code << 6) | (byte(at + i) & 0x3f);
    }
    return {code, length};
}

// Text of one run in one font that has no place on a line yet; a word is one or more of these in a
// row.
struct Segment {
    size_t run = 0;
    FontKey font;
    std::string text;
    float width = 0;
};

// Text without a font, or that SDL_ttf cannot measure, counts as zero wide, so layout goes on and
// gives it no room.
float widthOf(FontLibrary& fonts, const FontKey& key, const std::string& text) {
    TTF_Font* font = fonts.font(key);
    int width = 0, height = 0;
    if (!font || text.empty() || TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0)
        return 0;
    return static_cast<float>(width);
}

// Greedy line filling: words go on the current line while they fit, else on the next one.
class LineBreaker {
public:
    LineBreaker(FontLibrary& fonts, float maxWidth, float lineSpacing)
        : fonts_(fonts), maxWidth_(maxWidth), lineSpacing_(lineSpacing) {}

    // Spaces wait for the next word: they take room only between words and at a paragraph's start.
    void addSpaces(Segment spaces) {
        if (!pendingSpaces_.empty() && pendingSpaces_.back().run == spaces.run &&
            pendingSpaces_.back().font == spaces.font)
            pendingSpaces_.back().text += spaces.text;
        else
            pendingSpaces_.push_back(std::move(spaces));
    }

    // The waiting spaces and the word are measured before either is placed, since the spaces are
    // kept only if the word fits after them. With a limit of 100, 70 used, a space of 10 and a
    // word of 30, the sum of 110 is too wide: the line ends at 70 and the word starts the next one
    // at 0.
    void addWord(std::vector<Segment> word) {
        for (Segment& segment : word)
            segment.width = widthOf(fonts_, segment.font, segment.text);
        float wordWidth = totalWidth(word);
        float spacesWidth = 0;
        for (Segment& spaces : pendingSpaces_)
            spacesWidth += spaces.width = widthOf(fonts_, spaces.font, spaces.text);

        if (!fits(spacesWidth + wordWidth)) {
            if (!line_.pieces.empty())
                endLine(word.front().font);
            pendingSpaces_.clear();  // also an indent that would push the first word over
        }
        for (Segment& spaces : pendingSpaces_)
            place(std::move(spaces));
        pendingSpaces_.clear();
        for (Segment& segment : word)
            placeBreakingIfNeeded(std::move(segment));
    }

    void breakLine(const FontKey& font) { endLine(font); }

    TextLayout finish(const FontKey& lastFont) {
        endLine(lastFont);
        for (const TextLayout::Line& line : layout_.lines)
            layout_.size.x = std::max(layout_.size.x, line.width);
        const TextLayout::Line& last = layout_.lines.back();
        layout_.size.y = last.top + last.height;
        return std::move(layout_);
    }

private:
    static float totalWidth(const std::vector<Segment>& segments) {
        float width = 0;
        for (const Segment& segment : segments)
            width += segment.width;
        return width;
    }

    // The small tolerance keeps rounding in summed widths from pushing out text that fits exactly;
    // an infinite limit lets everything fit.
    bool fits(float width) const { return x_ + width <= maxWidth_ + 0.01f; }

    void place(Segment segment) {
        TextLayout::Piece piece{segment.run, segment.font, std::move(segment.text), x_, 0, segment.width};
        x_ += segment.width;
        // Neighbours of one run and font become one piece: fewer, longer textures to draw.
        if (!line_.pieces.empty() && line_.pieces.back().run == piece.run && line_.pieces.back().font == piece.font) {
            line_.pieces.back().text += piece.text;
            line_.pieces.back().width += piece.width;
        } else {
            line_.pieces.push_back(std::move(piece));
        }
    }

    // A word part wider than the rest of the line is cut after the last character that fits; a
    // line always takes at least one character, so the text always advances.
    void placeBreakingIfNeeded(Segment segment) {
        while (!fits(segment.width)) {
            size_t cut = longestFittingPrefix(segment);
            // Nothing more fits beside what is already on the line, so it ends and the same text
            // is tried again from x_ 0. A word of several segments gets here when an earlier one
            // has nearly filled the line.
            if (cut == 0 && !line_.pieces.empty()) {
                endLine(segment.font);
                continue;
            }
            if (cut == 0)
                cut = decodeUtf8(segment.text, 0).second;
            if (cut == segment.text.size())
                break;  // a last character wider than the line goes on it alone
            Segment head{segment.run, segment.font, segment.text.substr(0, cut)};
            head.width = widthOf(fonts_, head.font, head.text);
            segment.text.erase(0, cut);
            segment.width = widthOf(fonts_, segment.font, segment.text);
            place(std::move(head));
            endLine(segment.font);
        }
        place(std::move(segment));
    }

    size_t longestFittingPrefix(const Segment& segment) {
        std::vector<size_t> ends;  // byte offsets after each character
        for (size_t at = 0; at < segment.text.size();) {
            at += decodeUtf8(segment.text, at).second;
            ends.push_back(at);
        }
        // A binary search measures few prefixes, but relies on a longer prefix never being
        // narrower than a shorter one.
        auto firstTooWide = std::partition_point(ends.begin(), ends.end(), [&](size_t end) {
            return fits(widthOf(fonts_, segment.font, segment.text.substr(0, end)));
        });
        return firstTooWide == ends.begin() ? 0 : *(firstTooWide - 1);
    }

    // An empty line takes the height of the font it would have been written in.
    void endLine(const FontKey& emptyLineFont) {
        int ascent = 0, height = 0;
        auto measure = [&](const FontKey& key) {
            if (TTF_Font* font = fonts_.font(key)) {
                ascent = std::max(ascent, TTF_FontAscent(font));
                height = std::max(height, TTF_FontLineSkip(font));
            }
        };
        if (line_.pieces.empty())
            measure(emptyLineFont);
        for (const TextLayout::Piece& piece : line_.pieces)
            measure(piece.font);
        // This needs a second pass, because the baseline is known only once the largest ascent is:
        // with ascents 30 and 20, the first font's pieces start at y_ and the second's at y_ + 10.
        for (TextLayout::Piece& piece : line_.pieces) {
            TTF_Font* font = fonts_.font(piece.font);
            piece.top = y_ + static_cast<float>(ascent - (font ? TTF_FontAscent(font) : 0));
        }
        line_.top = y_;
        line_.height = static_cast<float>(height);
        line_.width = x_;
        y_ += line_.height * lineSpacing_;
        layout_.lines.push_back(std::exchange(line_, {}));
        x_ = 0;
        // Spaces still waiting at a line's end are dropped and add nothing to its width; those
        // read after a '\n' come later and can stay as an indent.
        pendingSpaces_.clear();
    }

    FontLibrary& fonts_;
    float maxWidth_, lineSpacing_;
    TextLayout layout_;
    TextLayout::Line line_;
    float x_ = 0, y_ = 0;
    std::vector<Segment> pendingSpaces_;
};

}  // namespace

TextLayout layoutText(FontLibrary& fonts, std::span<const TextRun> runs, float maxWidth, const TextStyle& style) {
    bool anyText = std::any_of(runs.begin(), runs.end(), [](const TextRun& run) { return !run.text.empty(); });
    // Runs without any text give no lines at all, whereas a lone '\n' gives two empty ones.
    if (!anyText)
        return {};

    LineBreaker lines(fonts, style.wrap ? maxWidth : kNoWidthLimit, style.lineSpacing);
    std::vector<Segment> word;  // a word may span runs
    auto endWord = [&] {
        if (!word.empty())
            lines.addWord(std::exchange(word, {}));
    };
    FontKey font;
    for (size_t run = 0; run < runs.size(); ++run) {
        const TextRun& textRun = runs[run];
        int pixelSize = std::max(1, static_cast<int>(std::lround(textRun.size * style.scale)));
        FontFace ownFace = textRun.bold ? FontFace::Bold : FontFace::Regular;
        font = {ownFace, pixelSize, textRun.italic};
        const std::string& text = textRun.text;
        for (size_t at = 0; at < text.size();) {
            auto [code, length] = decodeUtf8(text, at);
            std::string_view character(text.data() + at, length);
            at += length;
            if (code == '\r')
                continue;
            if (code == '\n') {
                endWord();
                lines.breakLine(font);
            } else if (code == ' ' || code == '\t') {
                endWord();
                lines.addSpaces({run, font, " "});
            } else {
                // The face is picked per character, so a word can change font midway; that starts
                // a new segment but offers no place to break.
                FontKey glyphFont{fonts.faceFor(textRun.bold, code, pixelSize), pixelSize, textRun.italic};
                if (word.empty() || word.back().run != run || word.back().font != glyphFont)
                    word.push_back({run, glyphFont, ""});
                word.back().text += character;
            }
        }
    }
    // The last word may have no space or break after it to end it, and finish knows nothing of it
    // until it is added.
    endWord();
    return lines.finish(font);
}

namespace {

// Whether the runs fit the box at that style with every word whole: a larger text wraps between
// words, never inside one it could have kept whole by staying smaller.
bool fitsWithWholeWords(FontLibrary& fonts, std::span<const TextRun> runs, Vec2 box, const TextStyle& style) {
    const Vec2 size = layoutText(fonts, runs, style.wrap ? box.x : kNoWidthLimit, style).size;
    if (size.x > box.x || size.y > box.y) return false;
    if (!style.wrap) return true;
    std::vector<TextRun> wordPerLine(runs.begin(), runs.end());
    for (TextRun& run : wordPerLine) std::replace(run.text.begin(), run.text.end(), ' ', '\n');
    TextStyle unwrapped = style;
    unwrapped.wrap = false;
    return layoutText(fonts, wordPerLine, kNoWidthLimit, unwrapped).size.x <= box.x;
}

}  // namespace

TextStyle fittedStyle(FontLibrary& fonts, std::span<const TextRun> runs, Vec2 box, const TextStyle& style) {
    if (!style.shrinkToFit && style.grownFrom > 0 && style.grownFrom < style.scale && box.x > 0 && box.y > 0) {
        TextStyle grown = style;
        if (fitsWithWholeWords(fonts, runs, box, grown)) return grown;
        // The largest scale that fits, between grownFrom (as the normal size lays it out, fitting or
        // not) and the scale asked for: halving the interval a few times comes within a pixel.
        float fits = style.grownFrom, fails = style.scale;
        for (int step = 0; step < 6; ++step) {
            grown.scale = (fits + fails) / 2;
            (fitsWithWholeWords(fonts, runs, box, grown) ? fits : fails) = grown.scale;
        }
        grown.scale = fits;
        return grown;
    }
    if (!style.shrinkToFit) return style;
    TextStyle fitted = style;
    fitted.wrap = false;
    if (box.x <= 0 || box.y <= 0) return fitted;
    // Glyph sizes are whole pixels, so one step can land a little wide: a few steps settle it.
    for (int step = 0; step < 4; ++step) {
        const Vec2 size = layoutText(fonts, runs, kNoWidthLimit, fitted).size;
        if (size.x <= box.x && size.y <= box.y) break;
        const float factor = std::min(size.x > box.x ? box.x / size.x : 1, size.y > box.y ? box.y / size.y : 1);
        fitted.scale *= std::min(factor, 0.97f);
    }
    return fitted;
}

namespace {

uint64_t mix(uint64_t seed, uint64_t value) { return (seed ^ value) * 0x100000001b3ULL; }

uint64_t bitsOf(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Alignment, outline and shadow are left out although sameLayout compares them: styles that differ
// only there share a key and are told apart by that comparison.
uint64_t layoutHash(std::span<const TextRun> runs, Vec2 box, const TextStyle& style) {
    uint64_t h = 0xcbf29ce484222325ULL;
    for (const TextRun& run : runs) {
        h = mix(h, std::hash<std::string>{}(run.text));
        h = mix(h, bitsOf(run.size) << 2 | uint64_t{run.bold} << 1 | uint64_t{run.italic});
    }
    h = mix(h, bitsOf(box.x) << 32 | bitsOf(box.y));
    h = mix(h, bitsOf(style.scale) << 32 | bitsOf(style.lineSpacing));
    return mix(h, uint64_t{style.wrap} | uint64_t{style.shrinkToFit} << 1);
}

}  // namespace

// Equal keys do not prove equal input, so the input itself is compared, except for the runs'
// colours.
bool TextLayoutCache::sameLayout(const Entry& entry, std::span<const TextRun> runs, Vec2 box, const TextStyle& style) {
    if (entry.box != box || !(entry.style == style) || entry.runs.size() != runs.size()) return false;
    for (size_t i = 0; i < runs.size(); ++i) {
        const TextRun &a = entry.runs[i], &b = runs[i];
        if (a.text != b.text || a.size != b.size || a.bold != b.bold || a.italic != b.italic) return false;
    }
    return true;
}

// The reference survives the adding of other entries, since the map's nodes do not move, but ends
// when endFrame erases its entry; callers should fetch it anew each frame.
const TextLayoutCache::Fitted& TextLayoutCache::get(FontLibrary& fonts, std::span<const TextRun> runs, Vec2 box,
                                                    const TextStyle& style) {
    const uint64_t key = layoutHash(runs, box, style);
    auto [first, last] = entries_.equal_range(key);
    for (auto it = first; it != last; ++it) {
        if (!sameLayout(it->second, runs, box, style)) continue;
        it->second.lastUsed = frame_;
        return it->second.fitted;
    }
    Entry entry{{runs.begin(), runs.end()}, box, style, {}, frame_};
    entry.fitted.style = fittedStyle(fonts, runs, box, style);
    entry.fitted.layout = layoutText(fonts, runs, box.x, entry.fitted.style);
    return entries_.emplace(key, std::move(entry))->second.fitted;
}

void TextLayoutCache::endFrame() {
    ++frame_;
    // A sweep now and then: walking every entry each frame would cost what the cache saves.
    if (frame_ % (kFramesKept / 4) != 0) return;
    // With 120 frames kept and a sweep every 30, an entry goes between 121 and 150 frames after
    // its last use.
    std::erase_if(entries_, [this](const auto& item) { return frame_ - item.second.lastUsed > kFramesKept; });
}

}  // namespace engine
