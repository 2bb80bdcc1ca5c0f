/*
 * Looks up a ready-made copy by source id, source rectangle, size, flips and tint, and renders one
 * only on a miss. A miss draws through the renderer into a temporary target, reads the pixels
 * back, then flips and tints them on the CPU before they become a texture. Each lookup stamps the
 * copy with the current frame number. The end-of-frame step uses those stamps to choose what to
 * evict, so it must run after the frame's copies have been drawn.
 */
#include "engine/render/PictureCopies.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Report.h"

namespace engine {

namespace {

// About 4 MB of copies kept at most, and more only while a frame draws more (its own copies are never
// dropped): the copies of the page just left and of an animation's last steps, not every size and
// tint ever drawn.
constexpr long kPixelBudget = 1L << 20;

long pixelsOf(const Texture& texture) { return static_cast<long>(texture.width()) * texture.height(); }

}  // namespace

size_t PictureCopies::HashKey::operator()(const MapKey& key) const {
    return std::apply(
        [](auto... parts) {
            std::uint64_t hash = 0;
            ((hash = (hash ^ static_cast<std::uint64_t>(parts)) * 0x100000001b3ULL), ...);
            // Multiplication carries bits only upwards, so the high bits are folded down;
            // otherwise red, in the tint's top byte, would never reach the low bits.
            return static_cast<size_t>(hash ^ hash >> 29);
        },
        key);
}

const Texture& PictureCopies::get(const Texture& source, const Key& key) {
    const Rgba8& t = key.tint;
    // Everything that changes the pixels must be in this key, or two different pictures would
    // share a copy. Both flips pack to 3, and a tint of 255, 128, 0, 255 to 0xFF8000FF.
    const MapKey mapKey{source.id(),
                        key.from.x,
                        key.from.y,
                        key.from.w,
                        key.from.h,
                        key.width,
                        key.height,
                        key.flipX | key.flipY << 1,
                        std::uint32_t{t.r} << 24 | std::uint32_t{t.g} << 16 | std::uint32_t{t.b} << 8 | t.a};
    auto found = copies_.find(mapKey);
    if (found == copies_.end()) {
        Texture copy = make(source, key);
        pixels_ += pixelsOf(copy);
        found = copies_.emplace(mapKey, Copy{std::move(copy), source.lifetime(), frame_}).first;
    }
    // Marks a hit as used too, which keeps endFrame from evicting it this frame. The returned
    // reference survives later insertions, but not the entry's erasure.
    found->second.lastFrame = frame_;
    return found->second.texture;
}

Texture PictureCopies::make(const Texture& source, const Key& key) {
    // The renderer scales the part into a target the copy's size, as it scales a drawn picture,
    // unblended so the texels come out as they are.
    SDL_Texture* scratch =
        SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, key.width, key.height);
    if (!scratch) throw RenderError(std::string("cannot make a scaled copy of a picture: ") + SDL_GetError());
    std::vector<Rgba8> pixels(static_cast<size_t>(key.width) * static_cast<size_t>(key.height));
    SDL_Texture* previous = SDL_GetRenderTarget(&renderer_);
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(source.sdl(), &mode);
    SDL_SetTextureBlendMode(source.sdl(), SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(&renderer_, scratch);
    const bool made = SDL_RenderCopy(&renderer_, source.sdl(), &key.from, nullptr) == 0 &&
                      SDL_RenderReadPixels(&renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                                           key.width * static_cast<int>(sizeof(Rgba8))) == 0;
    // Taken before the clean-up calls below, which could replace SDL's message.
    const std::string error = made ? std::string() : SDL_GetError();
    // The target and the source's blend mode are put back on failure as well, so the throw comes
    // after.
    SDL_SetRenderTarget(&renderer_, previous);
    SDL_SetTextureBlendMode(source.sdl(), mode);
    SDL_DestroyTexture(scratch);
    if (!made) throw RenderError("cannot make a scaled copy of a picture: " + error);

    const auto w = static_cast<size_t>(key.width), h = static_cast<size_t>(key.height);
    if (key.flipX)
        for (size_t y = 0; y < h; ++y)
            std::reverse(pixels.begin() + static_cast<std::ptrdiff_t>(y * w),
                         pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * w));
    // Swaps rows from the outside in; with 5 rows, 0 trades with 4 and 1 with 3, and row 2 stays.
    if (key.flipY)
        for (size_t y = 0; y < h / 2; ++y)
            std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(y * w),
                             pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * w),
                             pixels.begin() + static_cast<std::ptrdiff_t>((h - 1 - y) * w));
    const Rgba8 tint = key.tint;
    if (tint != Rgba8{255, 255, 255, 255}) {
        // Integer division rounds down: 200 by 128 gives 100. A factor of 255 leaves the value
        // unchanged.
        auto times = [](std::uint8_t value, std::uint8_t by) { return static_cast<std::uint8_t>(value * by / 255); };
        for (Rgba8& p : pixels) p = {times(p.r, tint.r), times(p.g, tint.g), times(p.b, tint.b), times(p.a, tint.a)};
    }
    return Texture::fromPixels(renderer_, key.width, key.height, pixels);
}

void PictureCopies::endFrame() {
    // The scan for expired sources runs only when the count of destroyed textures has moved.
    if (const std::uint64_t gone = Texture::destroyedCount(); gone != texturesGone_) {
        texturesGone_ = gone;
        std::erase_if(copies_, [this](const auto& entry) {
            if (!entry.second.source.expired()) return false;
            pixels_ -= pixelsOf(entry.second.texture);
            return true;
        });
    }
    while (pixels_ > kPixelBudget) {
        auto oldest = std::min_element(copies_.begin(), copies_.end(), [](const auto& a, const auto& b) {
            return a.second.lastFrame < b.second.lastFrame;
        });
        // If even the oldest copy was used this frame, all were, so the total may stay over
        // budget.
        if (oldest == copies_.end() || oldest->second.lastFrame == frame_) break;
        pixels_ -= pixelsOf(oldest->second.texture);
        copies_.erase(oldest);
    }
    ++frame_;
}

}  // namespace engine
