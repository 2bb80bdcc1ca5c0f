#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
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
struct SDL_Rect;
struct SDL_Texture;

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

class RetainedFrame;
class PictureCopies;

// Everything the game draws goes through here, on SDL's 2D renderer, so a window and an off-screen
// screenshot take the same path. Draws alpha-blended in device pixels.
//
// A frame's calls are kept and drawn when the frame ends, and only where they differ from the last
// frame's: the target keeps the last frame (a window draws into a texture of its own and copies it
// to the screen), so an unchanged frame costs no drawing at all.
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
    // The layouts drawText keeps, to place things by text as it is drawn.
    TextLayoutCache& layouts() { return layouts_; }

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
    // Triangles as they are, with vertex colours: for callers that build their own (the debug overlay).
    // The texture must live as long as the device.
    void drawGeometry(SDL_Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices);
    // Lays the runs out in rect (wrapping at its width when style.wrap) and draws them aligned in it;
    // text taller than rect overflows it.
    void drawText(std::span<const TextRun> runs, const Rect& rect, const TextStyle& style = {});

    void setClip(const Rect& rect);
    void clearClip();

    // Ends the frame: draws what changed, shows it in the window (off-screen it stays for reading) and
    // lets text textures and picture copies unused for a while go. Returns whether a new frame was
    // shown; a frame like the last one is neither drawn nor shown.
    bool present();
    // The target's pixels are lost or out of date (an expose, a resize, a reset renderer): the next
    // frame is drawn whole and shown.
    void invalidate();
    // Draws the frame's calls first, as present does.
    PixelImage readPixels();
    // Throws RenderError naming the path and the cause.
    void savePng(const std::filesystem::path& path);

    size_t cachedTextTextures() const { return texts_.size(); }
    size_t cachedPictureCopies() const;
    // The rectangles the last frame drawn redrew, and how many frames were drawn so far, for measuring.
    const std::vector<SDL_Rect>& lastRedrawn() const;
    std::uint64_t drawnFrames() const { return drawnFrames_; }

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
    // An upright picture: drawn as the copy SDL's software path would make of it, scaled and tinted
    // ahead where it is not a plain one.
    void drawUpright(const Texture& texture, const Quad& corners, const Rect& uv, Rgba8 tint);
    const Texture& roundedCorners(float arcInset, Rgba8 rgb);
    // Draws the kept calls into the target; true when there is a drawn frame not shown yet.
    bool drawKept();

    std::unique_ptr<SDL_Surface, SurfaceDeleter> target_;  // off-screen only
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
    FontLibrary fonts_;
    TextureCache textures_;
    TextTextureCache texts_;
    TextLayoutCache layouts_;
    std::unordered_map<uint64_t, Texture> corners_;  // by radius and colour; panels use few of each
    std::unique_ptr<PictureCopies> copies_;
    std::unique_ptr<RetainedFrame> frame_;
    std::optional<std::array<int, 4>> clip_;  // left, top, width, height
    Texture screen_;  // a window's kept frame
    bool windowed_ = false;
    // A software window: the frame is kept in the window's own surface, which outlives a present,
    // and only the rectangles drawn since the last present are sent to the screen.
    bool surfaceWindow_ = false;
    std::vector<SDL_Rect> unshownRects_;
    bool unshown_ = false;
    std::uint64_t drawnFrames_ = 0;
    Texture white_;  // made on first use; declared last so it goes before the renderer
};

}  // namespace engine
