#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/render/FontLibrary.h"
#include "engine/render/Texture.h"

namespace engine {

// Rendered text pieces, kept while they are drawn: the HUD draws the same labels every frame.
// The glyphs are white, so one texture serves every colour by tinting.
class TextTextureCache {
public:
    static constexpr uint64_t kFramesKept = 120;  // unused this long, a texture is let go

    TextTextureCache(SDL_Renderer& renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {}

    // nullptr when the font is missing or SDL_ttf cannot render the text.
    const Texture* get(const FontKey& font, std::string_view text);
    void endFrame();
    size_t size() const { return entries_.size(); }

private:
    struct Key {
        FontKey font;
        std::string text;
    };
    struct KeyView {
        FontKey font;
        std::string_view text;
    };
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return std::tie(a.font, a.text) < std::tie(b.font, b.text);
        }
    };
    struct Entry {
        Texture texture;
        uint64_t lastUsed = 0;
    };

    SDL_Renderer& renderer_;
    FontLibrary& fonts_;
    std::map<Key, Entry, KeyLess> entries_;
    uint64_t frame_ = 0;
};

}  // namespace engine
