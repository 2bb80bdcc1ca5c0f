#include "engine/render/RetainedFrame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string_view>

namespace engine {

namespace {

// A changed call finds its match this far ahead at most; past it, the calls between are redrawn.
constexpr std::ptrdiff_t kLookAhead = 32;
// The two triangles of a quad whose corners run around it from its top left.
constexpr std::array<int, 6> kQuadOrder{0, 1, 2, 0, 2, 3};
// Rectangles are merged down to this many; each is one pass over the calls.
constexpr size_t kMaxRects = 6;
// Two rectangles whose union wastes fewer pixels than this become one.
constexpr long kMergeSlack = 64 * 64;

bool empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }
// Empty rectangles count as zero, since two negative sides would otherwise multiply to a positive
// area.
long area(const SDL_Rect& r) { return empty(r) ? 0 : static_cast<long>(r.w) * r.h; }

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return !empty(outer) && inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

SDL_Rect intersection(const SDL_Rect& a, const SDL_Rect& b) {
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

SDL_Rect unionOf(const SDL_Rect& a, const SDL_Rect& b) {
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.w, b.x + b.w), bottom = std::max(a.y + a.h, b.y + b.h);
    return {left, top, right - left, bottom - top};
}

// Pixels of the union that lie in neither rectangle; the overlap is added back because it was
// subtracted twice. {0, 0, 10, 10} and {20, 0, 10, 10} have a union of 300 and waste 100.
long waste(const SDL_Rect& a, const SDL_Rect& b) {
    return area(unionOf(a, b)) - area(a) - area(b) + area(intersection(a, b));
}

// Few rectangles covering every box: neighbours that overlap or nearly touch are merged, then the
// pairs that waste least until few are left.
std::vector<SDL_Rect> mergeBoxes(const std::vector<SDL_Rect>& boxes) {
    std::vector<SDL_Rect> rects;
    for (SDL_Rect box : boxes) {
        if (empty(box)) continue;
        for (size_t i = 0; i < rects.size();) {
            if (waste(rects[i], box) <= kMergeSlack) {
                box = unionOf(rects[i], box);
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(i));
                // The box has grown and may now be close to rectangles it was too far from before,
                // so the search starts over.
                i = 0;
            } else {
                ++i;
            }
        }
        rects.push_back(box);
    }
    // Each round joins the cheapest pair and removes one rectangle, so the loop ends. As bestB is
    // greater than bestA, erasing it leaves the merged one in place.
    while (rects.size() > kMaxRects) {
        size_t bestA = 0, bestB = 1;
        long best = std::numeric_limits<long>::max();
        for (size_t a = 0; a < rects.size(); ++a)
            for (size_t b = a + 1; b < rects.size(); ++b)
                if (const long w = waste(rects[a], rects[b]); w < best) best = w, bestA = a, bestB = b;
        rects[bestA] = unionOf(rects[bestA], rects[bestB]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestB));
    }
    return rects;
}

// SDL's blended rectangle fill, to the level: each channel keeps (255 - a) / 255 of itself and
// gains the colour times a / 255, each product truncated; alpha gains a; a format's unused bits
// are cleared. SDL does it per pixel through its format's general path.
void blendFill(SDL_Surface& surface, const SDL_Rect& rect, SDL_Color color) {
    if (empty(rect)) return;
    const SDL_PixelFormat& f = *surface.format;
    const std::uint32_t a = color.a, keep = 255 - a;
    const std::uint32_t r = color.r * a / 255, g = color.g * a / 255, b = color.b * a / 255;
    const std::uint32_t rs = f.Rshift, gs = f.Gshift, bs = f.Bshift, as = f.Ashift;
    const bool hasAlpha = f.Amask != 0;
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface.pixels) + y * surface.pitch);
        for (int x = rect.x; x < rect.x + rect.w; ++x) {
            const std::uint32_t p = row[x];
            std::uint32_t out = ((p >> rs & 255) * keep / 255 + r) << rs | ((p >> gs & 255) * keep / 255 + g) << gs |
                                ((p >> bs & 255) * keep / 255 + b) << bs;
            if (hasAlpha) out |= ((p >> as & 255) * keep / 255 + a) << as;
            row[x] = out;
        }
    }
}

// A view of the raw bytes for hashing, valid only as long as the items. Equality is therefore
// bitwise: 0.0 and -0.0 differ, which costs a redraw but never misses a change.
template <class T>
std::string_view bytesOf(std::span<const T> items) {
    return {reinterpret_cast<const char*>(items.data()), items.size_bytes()};
}

}  // namespace

void RetainedFrame::Frame::clear() {
    // Clearing a vector keeps its capacity, so later frames record into storage they already have.
    commands.clear();
    vertices.clear();
    indices.clear();
}

void RetainedFrame::clear(Rgba8 color) {
    constexpr int kWhole = 1 << 20;
    // The target's size is known only at flush, so the box reaches 1048576 pixels each way from
    // the origin and is cut down there. It serves as cover too, which hides whatever was recorded
    // before the clear.
    const SDL_Rect whole{-kWhole, -kWhole, 2 * kWhole, 2 * kWhole};
    add(Kind::Clear, 0, nullptr, {}, {}, false, std::nullopt, whole, whole, {color.r, color.g, color.b, color.a});
}

void RetainedFrame::geometry(const Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                             bool blend, const std::optional<SDL_Rect>& clip, const std::optional<SDL_Rect>& exactBox) {
    // The id is what gets compared between frames; the SDL pointer is used only for drawing.
    addGeometry(texture ? texture->id() : 0, texture ? texture->sdl() : nullptr, vertices, indices, blend, clip,
                exactBox);
}

void RetainedFrame::geometry(SDL_Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                             const std::optional<SDL_Rect>& clip) {
    // Addresses are kept apart from texture ids by the top bit.
    const auto id = texture ? reinterpret_cast<std::uintptr_t>(texture) | 1ULL << 63 : 0;
    // Recorded as blended and without an exact box, so these triangles never hide earlier calls.
    // Only the address is compared: new pixels written into the same texture do not count as a
    // change.
    addGeometry(id, texture, vertices, indices, true, clip, std::nullopt);
}

void RetainedFrame::addGeometry(std::uint64_t textureId, SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                                std::span<const int> indices, bool blend, const std::optional<SDL_Rect>& clip,
                                const std::optional<SDL_Rect>& exactBox) {
    if (vertices.empty()) return;
    const SDL_Color white{255, 255, 255, 255};
    if (exactBox) {
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        if (texture) SDL_GetTextureBlendMode(texture, &mode);
        add(Kind::Geometry, textureId, texture, vertices, indices, blend, clip, *exactBox,
            texture && mode == SDL_BLENDMODE_NONE ? *exactBox : SDL_Rect{}, white);
        return;
    }
    float left = vertices[0].position.x, right = left, top = vertices[0].position.y, bottom = top;
    for (const SDL_Vertex& v : vertices) {
        left = std::min(left, v.position.x), right = std::max(right, v.position.x);
        top = std::min(top, v.position.y), bottom = std::max(bottom, v.position.y);
    }
    // Whole pixels and one more each side, for edges SDL rounds outward.
    const int x = static_cast<int>(std::floor(left)) - 1, y = static_cast<int>(std::floor(top)) - 1;
    const SDL_Rect box{x, y, static_cast<int>(std::ceil(right)) + 1 - x, static_cast<int>(std::ceil(bottom)) + 1 - y};
    const SDL_Color color = vertices[0].color;
    const bool flatRectangle =
        !texture && vertices.size() == 4 && std::all_of(vertices.begin(), vertices.end(), [&](const SDL_Vertex& v) {
            return (v.position.x == left || v.position.x == right) && (v.position.y == top || v.position.y == bottom) &&
                   v.color.r == color.r && v.color.g == color.g && v.color.b == color.b && v.color.a == color.a;
        });
    // SDL's software path takes such a quad, corners in drawing order, as a rectangle fill blended
    // whatever the blend mode: from its truncated corner, its size the truncated difference of its
    // sides. The same rectangle filled by itself sets the same pixels, unblended when opaque and many
    // times faster. (Truncation rounds a negative corner the other way: left to the triangles.)
    const bool sdlRectangle = flatRectangle && left >= 0 && top >= 0 && vertices[0].position.x == left &&
                              vertices[0].position.y == top && vertices[2].position.x == right &&
                              vertices[2].position.y == bottom &&
                              std::equal(indices.begin(), indices.end(), std::begin(kQuadOrder), std::end(kQuadOrder));
    const SDL_Rect rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                        static_cast<int>(bottom - top)};
    if (sdlRectangle && !empty(rect)) {
        add(Kind::Fill, 0, nullptr, vertices, indices, blend, clip, rect, blend ? SDL_Rect{} : rect, color);
        return;
    }
    SDL_Rect cover{};
    if (flatRectangle && !blend) {
        // Whatever the rounding, the pixels a whole pixel inside its sides are set.
        const int coverX = static_cast<int>(std::ceil(left)), coverY = static_cast<int>(std::ceil(top));
        cover = {coverX, coverY, static_cast<int>(std::floor(right)) - 1 - coverX,
                 static_cast<int>(std::floor(bottom)) - 1 - coverY};
    }
    add(Kind::Geometry, textureId, texture, vertices, indices, blend, clip, box, cover, white);
}

void RetainedFrame::add(Kind kind, std::uint64_t textureId, SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                        std::span<const int> indices, bool blend, const std::optional<SDL_Rect>& clip,
                        const SDL_Rect& box, const SDL_Rect& cover, SDL_Color color) {
    // Set even if the call is dropped below: a frame whose calls are all clipped away must still
    // be compared, or the old picture would stay.
    pending_ = true;
    // The offsets are the array sizes before this call's data is appended, so the command has to
    // be built first. Box and cover are cut to the clip, as the call neither touches nor hides
    // anything outside it.
    Command command{kind,
                    blend,
                    clip.has_value(),
                    textureId,
                    texture,
                    clip.value_or(SDL_Rect{}),
                    clip ? intersection(box, *clip) : box,
                    clip ? intersection(cover, *clip) : cover,
                    color,
                    static_cast<std::uint32_t>(next_.vertices.size()),
                    static_cast<std::uint32_t>(vertices.size()),
                    static_cast<std::uint32_t>(next_.indices.size()),
                    static_cast<std::uint32_t>(indices.size()),
                    0};
    // Leaves before anything is appended, so a call without pixels takes no room and causes no
    // difference between frames.
    if (kind != Kind::Clear && empty(command.box)) return;
    next_.vertices.insert(next_.vertices.end(), vertices.begin(), vertices.end());
    next_.indices.insert(next_.indices.end(), indices.begin(), indices.end());
    // Everything that decides the pixels, so equal hashes mean an unchanged call.
    const SDL_Rect& c = command.clip;
    const SDL_Rect& b = command.box;
    // The first entry packs the kind above two flag bits: kind 1, blended and clipped, gives 7.
    // Equal-sized integers leave no padding, so each byte hashed is defined.
    const std::array<std::int64_t, 12> key{static_cast<std::int64_t>(kind) << 2 | blend << 1 | command.clipped,
                                           static_cast<std::int64_t>(command.texture),
                                           c.x,
                                           c.y,
                                           c.w,
                                           c.h,
                                           b.x,
                                           b.y,
                                           b.w,
                                           b.h,
                                           color.r << 24 | color.g << 16 | color.b << 8 | color.a,
                                           0};
    std::hash<std::string_view> hash;
    // The two odd factors keep equal vertex and index hashes from cancelling in the XOR. Indices
    // count from the call's own first vertex and the array offsets stay out of the hash, so a call
    // that only moves along the list still matches.
    command.hash = hash(bytesOf(std::span<const std::int64_t>(key))) ^ hash(bytesOf(vertices)) * 0x9e3779b97f4a7c15ULL ^
                   hash(bytesOf(indices)) * 0xc2b2ae3d27d4eb4fULL;
    next_.commands.push_back(command);
}

std::vector<SDL_Rect> RetainedFrame::changedBoxes() const {
    // Calls matched in order between the frames draw the same pixels wherever no unmatched call
    // reaches, so only the unmatched calls' boxes, old and new, need drawing again.
    const std::vector<Command>& before = shown_.commands;
    const std::vector<Command>& after = next_.commands;
    std::vector<SDL_Rect> boxes;
    size_t start = 0;
    while (start < before.size() && start < after.size() && before[start].hash == after[start].hash) ++start;
    // Trimming the common start and end leaves just the changed middle, which is empty for an
    // unchanged frame.
    size_t endBefore = before.size(), endAfter = after.size();
    while (endBefore > start && endAfter > start && before[endBefore - 1].hash == after[endAfter - 1].hash)
        --endBefore, --endAfter;
    // Returns how far ahead the hash is found, or 0 for not found; 0 is free for that because the
    // caller has already compared the current pair.
    auto matchAhead = [](const std::vector<Command>& list, size_t from, size_t end, std::uint64_t hash) {
        for (std::ptrdiff_t k = 1; k <= kLookAhead && from + static_cast<size_t>(k) < end; ++k)
            if (list[from + static_cast<size_t>(k)].hash == hash) return k;
        return std::ptrdiff_t{0};
    };
    size_t i = start, j = start;
    while (i < endBefore && j < endAfter) {
        if (before[i].hash == after[j].hash) {
            ++i, ++j;
            continue;
        }
        const std::ptrdiff_t skipBefore = matchAhead(before, i, endBefore, after[j].hash);
        const std::ptrdiff_t skipAfter = matchAhead(after, j, endAfter, before[i].hash);
        // A match further along the old list means the old calls before it are gone; one further
        // along the new list means calls were inserted. The shorter skip wins. Old B C D against
        // new C E drops B, matches C, then finds D and E without partners and takes both boxes.
        if (skipBefore && (!skipAfter || skipBefore <= skipAfter)) {
            for (std::ptrdiff_t k = 0; k < skipBefore; ++k) boxes.push_back(before[i++].box);
        } else if (skipAfter) {
            for (std::ptrdiff_t k = 0; k < skipAfter; ++k) boxes.push_back(after[j++].box);
        } else {
            boxes.push_back(before[i++].box);
            boxes.push_back(after[j++].box);
        }
    }
    // Whatever is left in one list has no partner in the other.
    for (; i < endBefore; ++i) boxes.push_back(before[i].box);
    for (; j < endAfter; ++j) boxes.push_back(after[j].box);
    return boxes;
}

bool RetainedFrame::flush(SDL_Renderer& renderer, int width, int height, SDL_Surface* pixels) {
    if (!pending_) return false;
    pending_ = false;
    const SDL_Rect target{0, 0, width, height};
    if (width != width_ || height != height_) valid_ = false;
    dirty_.clear();
    if (!valid_) {
        dirty_.push_back(target);
    } else {
        std::vector<SDL_Rect> boxes = changedBoxes();
        for (SDL_Rect& box : boxes) box = intersection(box, target);
        dirty_ = mergeBoxes(boxes);
    }
    if (pixels && (pixels->format->BytesPerPixel != 4 || SDL_MUSTLOCK(pixels))) pixels = nullptr;
    for (const SDL_Rect& area : dirty_) draw(renderer, area, pixels);
    SDL_RenderSetClipRect(&renderer, nullptr);
    SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_BLEND);
    std::swap(shown_, next_);
    next_.clear();
    valid_ = true;
    width_ = width, height_ = height;
    return !dirty_.empty();
}

void RetainedFrame::draw(SDL_Renderer& renderer, const SDL_Rect& dirty, SDL_Surface* pixels) {
    // A call whose pixels in the dirty rectangle a later call sets whatever lies under them need not be drawn:
    // a whole redraw otherwise blends pictures and panels that the backdrop or a page covers.
    constexpr size_t kMaxCovers = 8;
    const std::vector<Command>& commands = next_.commands;
    hidden_.assign(commands.size(), false);
    covers_.clear();
    for (size_t i = commands.size(); i-- > 0;) {
        const Command& c = commands[i];
        const SDL_Rect visible = intersection(c.box, dirty);
        if (empty(visible) || std::any_of(covers_.begin(), covers_.end(),
                                          [&](const SDL_Rect& cover) { return contains(cover, visible); })) {
            hidden_[i] = true;
            continue;
        }
        const SDL_Rect cover = intersection(c.cover, dirty);
        if (empty(cover)) continue;
        if (covers_.size() < kMaxCovers) {
            covers_.push_back(cover);
        } else if (auto smallest =
                       std::min_element(covers_.begin(), covers_.end(),
                                        [](const SDL_Rect& a, const SDL_Rect& b) { return area(a) < area(b); });
                   area(*smallest) < area(cover)) {
            *smallest = cover;
        }
    }
    for (size_t i = 0; i < commands.size(); ++i) {
        if (hidden_[i]) continue;
        const Command& c = commands[i];
        const SDL_Rect clip = c.clipped ? intersection(c.clip, dirty) : dirty;
        if (empty(clip)) continue;
        SDL_RenderSetClipRect(&renderer, &clip);
        SDL_SetRenderDrawBlendMode(&renderer, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        if (c.kind == Kind::Fill && c.blend && pixels) {
            SDL_RenderFlush(&renderer);  // what the renderer has queued lies under the fill
            blendFill(*pixels, intersection(c.box, clip), c.color);
            continue;
        }
        if (c.kind == Kind::Clear || c.kind == Kind::Fill) {
            // A clear ignores the clip; an unblended fill of the rectangle sets the same pixels.
            SDL_SetRenderDrawColor(&renderer, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRect(&renderer, c.kind == Kind::Clear ? &clip : &c.box);
            continue;
        }
        SDL_RenderGeometry(&renderer, c.sdl, next_.vertices.data() + c.firstVertex, static_cast<int>(c.vertexCount),
                           c.indexCount ? next_.indices.data() + c.firstIndex : nullptr,
                           static_cast<int>(c.indexCount));
    }
}

}  // namespace engine
