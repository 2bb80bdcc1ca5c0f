#include "engine/render/TextureCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

namespace {

constexpr int kUnsizedSide = 64;  // when neither the caller nor the picture gives a size
constexpr int kPlaceholderCell = 8;
constexpr int kMaxPictureSide = 8192;  // a typo in a size must not allocate gigabytes

struct LoadError {
    std::string reason;
};

Texture placeholder(SDL_Renderer& renderer, int width, int height) {
    width = width > 0 ? width : kUnsizedSide;
    height = height > 0 ? height : kUnsizedSide;
    std::vector<Rgba8> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            bool magenta = ((x / kPlaceholderCell) + (y / kPlaceholderCell)) % 2 == 0;
            pixels[static_cast<size_t>(y * width + x)] = magenta ? Rgba8{255, 0, 255, 255} : Rgba8{0, 0, 0, 255};
        }
    return Texture::fromPixels(renderer, width, height, pixels);
}

struct GObjectDeleter {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};

// The document's own size in pixels: from width and height, else from the viewBox.
std::optional<std::pair<double, double>> naturalSize(RsvgHandle* handle) {
    double width = 0, height = 0;
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height) && width > 0 && height > 0)
        return std::pair{width, height};
    gboolean hasViewBox = FALSE;
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle, nullptr, nullptr, nullptr, nullptr, &hasViewBox, &viewBox);
    if (hasViewBox && viewBox.width > 0 && viewBox.height > 0)
        return std::pair{viewBox.width, viewBox.height};
    return std::nullopt;
}

// Fills in a size left at 0 from the picture's own size and aspect.
std::pair<int, int> resolveSize(int width, int height, std::optional<std::pair<double, double>> natural) {
    if (!natural)
        return {width > 0 ? width : kUnsizedSide, height > 0 ? height : kUnsizedSide};
    auto [naturalWidth, naturalHeight] = *natural;
    if (width <= 0 && height <= 0)
        return {static_cast<int>(std::ceil(naturalWidth)), static_cast<int>(std::ceil(naturalHeight))};
    if (width <= 0)
        width = std::max(1, static_cast<int>(std::lround(height * naturalWidth / naturalHeight)));
    if (height <= 0)
        height = std::max(1, static_cast<int>(std::lround(width * naturalHeight / naturalWidth)));
    return {width, height};
}

// Cairo gives premultiplied native-endian ARGB; textures take straight RGBA.
std::vector<Rgba8> straightRgba(cairo_surface_t* surface, int width, int height) {
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    std::vector<Rgba8> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            uint32_t argb = row[x];
            unsigned a = argb >> 24;
            auto unpremultiply = [a](unsigned c) {
                return static_cast<uint8_t>(a == 0 ? 0 : std::min(255u, (c * 255 + a / 2) / a));
            };
            pixels[static_cast<size_t>(y * width + x)] = {unpremultiply((argb >> 16) & 0xff),
                                                          unpremultiply((argb >> 8) & 0xff),
                                                          unpremultiply(argb & 0xff), static_cast<uint8_t>(a)};
        }
    }
    return pixels;
}

// Renders the whole document stretched to width × height.
Texture rasteriseSvg(SDL_Renderer& renderer, const std::filesystem::path& file, int width, int height) {
    GError* error = nullptr;
    std::unique_ptr<RsvgHandle, GObjectDeleter> handle(rsvg_handle_new_from_file(file.c_str(), &error));
    if (!handle) {
        LoadError failure{error ? error->message : "unreadable SVG"};
        g_clear_error(&error);
        throw failure;
    }
    auto natural = naturalSize(handle.get());
    std::tie(width, height) = resolveSize(width, height, natural);
    if (width > kMaxPictureSide || height > kMaxPictureSide)
        throw LoadError{"size " + std::to_string(width) + "x" + std::to_string(height) + " is too large"};

    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cairo(cairo_create(surface.get()), cairo_destroy);
    RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    if (natural) {
        // render_document keeps the aspect; scaling first stretches to exactly the size asked.
        cairo_scale(cairo.get(), width / natural->first, height / natural->second);
        viewport = {0, 0, natural->first, natural->second};
    }
    if (!rsvg_handle_render_document(handle.get(), cairo.get(), &viewport, &error)) {
        LoadError failure{error ? error->message : "cannot render SVG"};
        g_clear_error(&error);
        throw failure;
    }
    cairo_surface_flush(surface.get());
    return Texture::fromPixels(renderer, width, height, straightRgba(surface.get(), width, height));
}

Texture loadPng(SDL_Renderer& renderer, const std::filesystem::path& file) {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(IMG_Load(file.c_str()), SDL_FreeSurface);
    if (!surface)
        throw LoadError{IMG_GetError()};
    return Texture::fromSurface(renderer, *surface);
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer& renderer, std::filesystem::path assetsRoot, ReportProblem report)
    : renderer_(renderer),
      assetsRoot_(std::move(assetsRoot)),
      report_(std::move(report)),
      notYet_(Texture::fromPixels(renderer, 1, 1, std::array{Rgba8{0, 0, 0, 0}})) {}

const Texture& TextureCache::get(std::string_view resourcePath, int pixelWidth, int pixelHeight) {
    auto found = textures_.find(KeyView{resourcePath, pixelWidth, pixelHeight});
    if (found != textures_.end())
        return found->second;
    if (frameBudget_ > 0 && spentThisFrame_ >= frameBudget_) {
        ++work_.putOff;
        return notYet_;
    }
    const auto began = std::chrono::steady_clock::now();
    Texture texture = load(resourcePath, pixelWidth, pixelHeight);
    const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    spentThisFrame_ += spent;
    work_.seconds += spent;
    ++work_.made;
    return textures_.emplace(Key{std::string(resourcePath), pixelWidth, pixelHeight}, std::move(texture))
        .first->second;
}

Texture TextureCache::load(std::string_view resourcePath, int pixelWidth, int pixelHeight) {
    std::filesystem::path base = assetsRoot_ / std::filesystem::path(resourcePath);
    std::filesystem::path svg = base, png = base;
    svg += ".svg";
    png += ".png";
    std::string problem;
    try {
        std::error_code unreadable;
        if (std::filesystem::exists(svg, unreadable))
            return rasteriseSvg(renderer_, svg, pixelWidth, pixelHeight);
        if (std::filesystem::exists(png, unreadable))
            return loadPng(renderer_, png);
        problem = "no picture " + svg.string() + " or .png";
    } catch (const LoadError& error) {
        problem = "broken picture for \"" + std::string(resourcePath) + "\": " + error.reason;
    }
    if (reportedPaths_.insert(std::string(resourcePath)).second)
        reportProblem(report_, problem + " (drawing a placeholder)");
    return placeholder(renderer_, pixelWidth, pixelHeight);
}

}  // namespace engine
