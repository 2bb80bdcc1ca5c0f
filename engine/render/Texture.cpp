/*
 * Wraps SDL textures in a move-only owner and makes them from raw pixels or from a surface. Both
 * factories pass the new SDL texture through adopt, which turns a null result into a RenderError
 * and sets blending and filtering before the owner is built. A non-empty owner gets a number that
 * travels with it on a move, and each texture let go through an owner raises a shared counter.
 */
#include "engine/render/Texture.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <utility>

#include "engine/render/Report.h"

namespace engine {

static_assert(sizeof(Rgba8) == 4, "pixels are handed to SDL as packed RGBA32");

namespace {

std::atomic<std::uint64_t> destroyed{0};

void destroy(SDL_Texture* texture) {
    SDL_DestroyTexture(texture);
    ++destroyed;
}

Texture adopt(SDL_Texture* texture, const char* what) {
    if (!texture)
        throw RenderError(std::string("cannot create a texture from ") + what + ": " + SDL_GetError());
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    int width = 0, height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    return Texture(texture, width, height);
}

}  // namespace

Texture::Texture(SDL_Texture* texture, int width, int height) : texture_(texture), width_(width), height_(height) {
    static std::atomic<std::uint64_t> lastId{0};
    // Counting starts at 1, since 0 is what id() gives for an empty texture.
    if (texture_) identity_ = std::make_shared<const std::uint64_t>(++lastId);
}

// The source is left with a null pointer and no identity, so its destructor frees nothing; its
// width and height keep their old values.
Texture::Texture(Texture&& other) noexcept
    : texture_(std::exchange(other.texture_, nullptr)),
      width_(other.width_),
      height_(other.height_),
      identity_(std::move(other.identity_)) {}

Texture& Texture::operator=(Texture&& other) noexcept {
    if (this != &other) {
        if (texture_)
            destroy(texture_);
        texture_ = std::exchange(other.texture_, nullptr);
        width_ = other.width_;
        height_ = other.height_;
        identity_ = std::move(other.identity_);
    }
    return *this;
}

Texture::~Texture() {
    if (texture_)
        destroy(texture_);
}

std::uint64_t Texture::destroyedCount() { return destroyed; }

Texture Texture::fromPixels(SDL_Renderer& renderer, int width, int height, std::span<const Rgba8> pixels) {
    // The signs are tested first, as a negative side would turn into a huge size_t; a 3x2 picture
    // needs exactly 6 pixels.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        throw RenderError("cannot create a texture from pixels: " + std::to_string(pixels.size()) +
                          " pixels given for " + std::to_string(width) + "x" + std::to_string(height));
    Texture texture = adopt(
        SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height), "pixels");
    // The pitch is in bytes: a row 100 pixels wide takes 400. On failure the throw unwinds
    // `texture`, which frees the SDL texture.
    if (SDL_UpdateTexture(texture.sdl(), nullptr, pixels.data(), width * static_cast<int>(sizeof(Rgba8))) != 0)
        throw RenderError(std::string("cannot fill a texture from pixels: ") + SDL_GetError());
    // Blending an opaque picture gives its own pixels; copying them is many times faster, and an
    // unblended picture hides what lies under it, so the frame need not draw that.
    if (std::all_of(pixels.begin(), pixels.end(), [](const Rgba8& p) { return p.a == 255; }))
        SDL_SetTextureBlendMode(texture.sdl(), SDL_BLENDMODE_NONE);
    return texture;
}

Texture Texture::fromSurface(SDL_Renderer& renderer, SDL_Surface& surface) {
    return adopt(SDL_CreateTextureFromSurface(&renderer, &surface), "a surface");
}

}  // namespace engine
