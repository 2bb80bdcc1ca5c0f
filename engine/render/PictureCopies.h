#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <tuple>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace engine {

// Pictures as they are drawn: a part of a texture scaled to whole device pixels, flipped and
// tinted, made once and then drawn as plain unscaled copies. SDL's software path blends a tinted
// picture twenty times slower than a plain one, and a scaled copy cut by a clip samples its
// source differently from an uncut one; an unscaled copy is cut exactly.
class PictureCopies {
public:
    struct Key {
        SDL_Rect from;  // texels of the source
        int width, height;
        bool flipX, flipY;
        Rgba8 tint;  // multiplies colour and alpha as SDL's colour and alpha modulation do
    };

    explicit PictureCopies(SDL_Renderer& renderer) : renderer_(renderer) {}

    // Throws RenderError when the renderer cannot make the copy.
    const Texture& get(const Texture& source, const Key& key);
    // Drops the copies of textures that went, and beyond the budget those used least lately.
    void endFrame();
    size_t size() const { return copies_.size(); }

private:
    using MapKey = std::tuple<std::uint64_t, int, int, int, int, int, int, int, std::uint32_t>;
    struct Copy {
        Texture texture;
        std::weak_ptr<const std::uint64_t> source;
        std::uint64_t lastFrame;
    };

    Texture make(const Texture& source, const Key& key);

    SDL_Renderer& renderer_;
    struct HashKey {
        size_t operator()(const MapKey& key) const;
    };

    std::unordered_map<MapKey, Copy, HashKey> copies_;
    long pixels_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t texturesGone_ = 0;  // Texture::destroyedCount() when copies were last matched to sources
};

}  // namespace engine
