/*
 * Renders a text piece to a texture on first request and returns the stored one afterwards; get
 * stamps each use with the frame counter, which endFrame advances before dropping stale entries.
 */
#include "engine/render/TextTextureCache.h"

#include <SDL2/SDL_ttf.h>

#include <memory>

namespace engine {

const Texture* TextTextureCache::get(const FontKey& font, std::string_view text, Rgba8 rgb) {
    const uint32_t packed = uint32_t{rgb.r} << 16 | uint32_t{rgb.g} << 8 | rgb.b;
    auto found = entries_.find(KeyView{font, packed, text});
    if (found == entries_.end()) {
        TTF_Font* ttf = fonts_.font(font);
        std::string key(text);
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
            ttf ? TTF_RenderUTF8_Blended(ttf, key.c_str(), SDL_Color{rgb.r, rgb.g, rgb.b, 255}) : nullptr,
            SDL_FreeSurface);
        // A failure is not stored, so the next request tries again.
        if (!surface)
            return nullptr;
        found = entries_.emplace(Key{font, packed, std::move(key)}, Entry{Texture::fromSurface(renderer_, *surface)})
                    .first;
    }
    found->second.lastUsed = frame_;
    // The pointer holds until endFrame erases the entry; adding others does not move it.
    return &found->second.texture;
}

void TextTextureCache::endFrame() {
    ++frame_;
    std::erase_if(entries_, [this](const auto& entry) { return frame_ - entry.second.lastUsed > kFramesKept; });
}

}  // namespace engine
