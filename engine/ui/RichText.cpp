/*
 * Turns marked-up text into runs of one look in two passes. The first finds the tags and pairs
 * closing tags with open ones of their kind; the second walks the tags in text order, emitting the
 * text between them and applying the matched ones to the current style. Pairing has to be finished
 * first, because whether an opening tag counts is known only once its closing tag has been seen.
 * Unmatched tags are passed over in the second pass and so come out as text.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/core/CharConv.h"

namespace engine {
namespace {

// The colour names the original engine's rich text knows, plus the spelling "gray".
constexpr std::array<std::pair<std::string_view, uint32_t>, 23> kNamedColors{{
    {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00},
}};

std::optional<Color> parseColor(std::string_view value) {
    if (value.starts_with('#') && (value.size() == 7 || value.size() == 9)) {
        uint32_t hex = 0;
        const char* end = value.data() + value.size();
        // The whole value must be hex digits: parsing that stops early, as in "#12x456", rejects
        // the colour.
        const auto parsed = std::from_chars(value.data() + 1, end, hex, 16);
        if (parsed.ec != std::errc{} || parsed.ptr != end) return std::nullopt;
        // The long form ends in the alpha byte: "#ff000080" gives colour 0xff0000 and alpha 0x80 /
        // 255, about 0.5.
        return value.size() == 7 ? Color::rgb(hex) : Color::rgb(hex >> 8, (hex & 0xff) / 255.0f);
    }
    for (const auto& [name, hex] : kNamedColors) {
        if (name == value) return Color::rgb(hex);
    }
    return std::nullopt;
}

std::optional<float> parseSize(std::string_view value) {
    float size = 0;
    const char* end = value.data() + value.size();
    const auto parsed = fromChars(value.data(), end, size);
    // A stray character after the number, as in "12px", leaves the tag as text, as do zero and
    // negative sizes.
    if (parsed.ec != std::errc{} || parsed.ptr != end || !std::isfinite(size) || size <= 0) return std::nullopt;
    return size;
}

enum class TagKind { Color, Size, Bold, Italic, Count };

struct Tag {
    TagKind kind;
    bool opens;
    Color color;  // of an opening colour tag
    float size;   // of an opening size tag
    size_t begin = 0, end = 0;  // the tag's bytes, '<' to '>' included
    bool matched = false;
};

// The tag written between '<' and '>', if it is one.
std::optional<Tag> readTag(std::string_view body) {
    constexpr std::array<std::pair<std::string_view, TagKind>, 6> kPlain{{
        {"b", TagKind::Bold}, {"i", TagKind::Italic}, {"/b", TagKind::Bold},
        {"/i", TagKind::Italic}, {"/color", TagKind::Color}, {"/size", TagKind::Size},
    }};
    // The match is exact, so "<B>" or "<b >" is not a tag.
    for (const auto& [name, kind] : kPlain) {
        if (body == name) return Tag{kind, !name.starts_with('/'), {}, 0};
    }
    if (body.starts_with("color=")) {
        if (auto color = parseColor(body.substr(6))) return Tag{TagKind::Color, true, *color, 0};
    } else if (body.starts_with("size=")) {
        if (auto size = parseSize(body.substr(5))) return Tag{TagKind::Size, true, {}, *size};
    }
    return std::nullopt;
}

// Every well-formed tag, marked matched when it pairs with one of its kind; the others stay text.
std::vector<Tag> findTags(std::string_view markup) {
    std::vector<Tag> tags;
    // One stack per kind, holding indices into `tags`, lets kinds overlap: in "<b><i></b></i>"
    // both pairs match.
    std::array<std::vector<size_t>, static_cast<size_t>(TagKind::Count)> open;
    for (size_t i = markup.find('<'); i != std::string_view::npos; i = markup.find('<', i + 1)) {
        const size_t close = markup.find('>', i + 1);
        // No '>' is left for a later '<' either.
        if (close == std::string_view::npos) break;
        std::optional<Tag> tag = readTag(markup.substr(i + 1, close - i - 1));
        // The search resumes just past this '<', not past the '>', so "<<b>" still yields its
        // "<b>".
        if (!tag) continue;
        tag->begin = i;
        tag->end = close + 1;
        auto& stack = open[static_cast<size_t>(tag->kind)];
        if (tag->opens) {
            stack.push_back(tags.size());
        } else if (!stack.empty()) {
            tags[stack.back()].matched = tag->matched = true;
            stack.pop_back();
        }
        tags.push_back(*tag);
        i = close;
    }
    return tags;
}

// The looks of the open tags: colours and sizes stack, bold and italic count.
class Styles {
public:
    // The base values lie at the bottom of the stacks. Only matched tags may be applied, and in
    // text order, so that a closing tag never pops them and back() stays valid.
    Styles(Color color, float size, bool bold) : colors_{color}, sizes_{size}, baseBold_(bold) {}

    void apply(const Tag& tag) {
        switch (tag.kind) {
        case TagKind::Color: tag.opens ? colors_.push_back(tag.color) : colors_.pop_back(); break;
        case TagKind::Size: tag.opens ? sizes_.push_back(tag.size) : sizes_.pop_back(); break;
        case TagKind::Bold: bold_ += tag.opens ? 1 : -1; break;
        case TagKind::Italic: italic_ += tag.opens ? 1 : -1; break;
        case TagKind::Count: break;
        }
    }

    TextRun look() const { return {{}, colors_.back(), sizes_.back(), baseBold_ || bold_ > 0, italic_ > 0}; }

private:
    std::vector<Color> colors_;
    std::vector<float> sizes_;
    bool baseBold_;
    int bold_ = 0;
    int italic_ = 0;
};

bool sameLook(const TextRun& a, const TextRun& b) {
    return a.color == b.color && a.size == b.size && a.bold == b.bold && a.italic == b.italic;
}

}  // namespace

std::vector<TextRun> parseRichText(std::string_view markup, Color baseColor, float baseSize, bool baseBold) {
    Styles styles(baseColor, baseSize, baseBold);
    std::vector<TextRun> runs;
    // '<', '>' and '\r' never occur inside a UTF-8 sequence, so byte offsets are safe cut points.
    auto addText = [&](std::string_view text) {
        if (text.empty()) return;
        TextRun look = styles.look();
        if (runs.empty() || !sameLook(runs.back(), look)) runs.push_back(std::move(look));
        for (size_t i = 0; i < text.size(); ++i) {
            // The '\n' after a dropped '\r' is kept, so a non-empty piece adds at least one byte
            // and no run ends up empty. A '\r' parted from its '\n' by a matched tag stays.
            if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) runs.back().text += text[i];
        }
    };
    size_t textStart = 0;
    for (const Tag& tag : findTags(markup)) {
        // textStart stays put, so the tag's own bytes go out with the next piece of text.
        if (!tag.matched) continue;
        addText(markup.substr(textStart, tag.begin - textStart));
        styles.apply(tag);
        textStart = tag.end;
    }
    addText(markup.substr(textStart));
    return runs;
}

std::string stripTags(std::string_view markup) {
    std::string plain;
    // Only the text is used, so the colour and size given here do not matter.
    for (const TextRun& run : parseRichText(markup, Color::white(), 1)) plain += run.text;
    return plain;
}

}  // namespace engine
