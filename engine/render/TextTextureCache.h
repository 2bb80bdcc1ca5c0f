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
// Each is rendered in its colour: software drawing tints per vertex twenty times slower than it
// copies an untinted texture.
class TextTextureCache {
public:
    static constexpr uint64_t kFramesKept = 120;  // unused this long, a texture is let go

    TextTextureCache(SDL_Renderer& renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {}

    // nullptr when the font is missing or SDL_ttf cannot render the text.
    const Texture* get(const FontKey& font, std::string_view text, Rgba8 rgb = {255, 255, 255, 255});
    void endFrame();
    size_t size() const { return entries_.size(); }

private:
    struct Key {
        FontKey font;
        uint32_t rgb;
        std::string text;
    };
    struct KeyView {
        FontKey font;
        uint32_t rgb;
        std::string_view text;
    };
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return std::tie(a.font, a.rgb, a.text) < std::tie(b.font, b.rgb, b.text);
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
