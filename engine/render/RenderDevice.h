#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Report.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextRun.h"
#include "engine/render/TextTextureCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Vertex;

namespace engine {

// Device space: the pixels of the render target, origin at the top left, y pointing down (SDL's
// own). Here a Rect is {left, top, width, height} and a texture's uv rect runs from its top left.

// Corners of a drawn quad in order top left, top right, bottom right, bottom left of the picture,
// so a rotated or scaled picture is just other corner points.
using Quad = std::array<Vec2, 4>;
Quad quadOf(const Rect& rect);

enum class RendererKind : std::uint8_t { Accelerated, Software };

struct WindowRendering {
    RendererKind kind = RendererKind::Accelerated;  // falls back to software when there is no GPU
    bool vsync = true;
};

struct RenderConfig {
    std::filesystem::path assetsRoot = "assets";
    FontFiles fonts;
    ReportProblem report;  // broken files; standard error when empty
};

enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial360 };

// An image shown only in part, as the UI's filled images (gauges, cooldown pies) do. The origin is
// numbered per method: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom,
// 1 right, 2 top, 3 left, the point where the pie's sweep starts.
struct ImageFill {
    FillMethod method = FillMethod::Horizontal;
    int origin = 0;
    float amount = 1;  // 0..1
    bool clockwise = true;
};

struct PixelImage {
    int width = 0, height = 0;
    std::vector<Rgba8> pixels;  // rows from the top
    const Rgba8& at(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }
};

// Everything the game draws goes through here, on SDL's 2D renderer, so a window and an off-screen
// screenshot take the same path. Draws alpha-blended in device pixels.
class RenderDevice {
public:
    // Throws RenderError when no renderer can be made.
    static std::unique_ptr<RenderDevice> forWindow(SDL_Window& window, WindowRendering rendering, RenderConfig config);
    // A software renderer on an RGBA surface: needs no video subsystem and no display.
    static std::unique_ptr<RenderDevice> offscreen(int width, int height, RenderConfig config);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    int width() const;
    int height() const;
    SDL_Renderer& renderer() { return *renderer_; }
    TextureCache& textures() { return textures_; }
    FontLibrary& fonts() { return fonts_; }

    void clear(Color color);
    void drawTexture(const Texture& texture, const Quad& corners, const Rect& uv = {0, 0, 1, 1},
                     Color tint = Color::white());
    void fillRect(const Rect& rect, Color color);
    void fillQuad(const Quad& corners, Color color);
    // Corners rounded with an anti-aliased edge; the radius is capped at half the shorter side.
    void fillRoundedRect(const Rect& rect, float radius, Color color);
    void drawImageFilled(const Texture& texture, const Rect& rect, const ImageFill& fill, Color tint = Color::white());
    // A plain white texture, for filled shapes that have no picture of their own.
    const Texture& white();
    // Lays the runs out in rect (wrapping at its width when style.wrap) and draws them aligned in it;
    // text taller than rect overflows it.
    void drawText(std::span<const TextRun> runs, const Rect& rect, const TextStyle& style = {});

    void setClip(const Rect& rect);
    void clearClip();

    // Ends the frame: shows it in the window (off-screen it stays for reading) and lets text
    // textures unused for a while go.
    void present();
    PixelImage readPixels();
    // Throws RenderError naming the path and the cause.
    void savePng(const std::filesystem::path& path);

    size_t cachedTextTextures() const { return texts_.size(); }

private:
    struct RendererDeleter {
        void operator()(SDL_Renderer* renderer) const;
    };
    struct SurfaceDeleter {
        void operator()(SDL_Surface* surface) const;
    };

    RenderDevice(SDL_Renderer* renderer, SDL_Surface* target, RenderConfig config);
    void drawTriangles(const Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices);
    void drawQuad(const Texture* texture, const Quad& corners, const Rect& uv, Color color);
    const Texture& roundedCorners(float arcInset, Rgba8 rgb);

    std::unique_ptr<SDL_Surface, SurfaceDeleter> target_;  // off-screen only
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
    FontLibrary fonts_;
    TextureCache textures_;
    TextTextureCache texts_;
    std::map<uint64_t, Texture> corners_;  // by radius and colour; panels use few of each
    Texture white_;  // made on first use; declared last so it goes before the renderer
};

}  // namespace engine
