#pragma once

#include <cstdint>
#include <memory>
#include <span>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// One 8-bit RGBA pixel, as pictures drawn by code and screenshots hold them.
struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
};

// A picture the renderer can draw; owns its SDL texture, so it moves but does not copy.
// Alpha-blended (copied unblended when made from pixels that are all opaque) and linearly filtered.
class Texture {
public:
    Texture() = default;
    Texture(SDL_Texture* texture, int width, int height);  // takes ownership
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    ~Texture();

    // Pictures drawn by code: `pixels` holds width × height pixels, rows from the top.
    // Throws RenderError when the renderer cannot make the texture.
    static Texture fromPixels(SDL_Renderer& renderer, int width, int height, std::span<const Rgba8> pixels);
    static Texture fromSurface(SDL_Renderer& renderer, SDL_Surface& surface);

    SDL_Texture* sdl() const { return texture_; }
    // Unique for the program's run, unlike the SDL pointer, which a later texture may reuse; 0 when empty.
    std::uint64_t id() const { return identity_ ? *identity_ : 0; }
    // Expires when the texture goes, so copies made from it can go with it.
    std::weak_ptr<const std::uint64_t> lifetime() const { return identity_; }
    int width() const { return width_; }
    int height() const { return height_; }
    explicit operator bool() const { return texture_ != nullptr; }
    // How many textures have gone so far: caches keyed by textures look for theirs only when it grew.
    static std::uint64_t destroyedCount();

private:
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    std::shared_ptr<const std::uint64_t> identity_;
};

}  // namespace engine
