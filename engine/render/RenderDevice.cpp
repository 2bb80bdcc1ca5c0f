#include "engine/render/RenderDevice.h"

#include <SDL2/SDL.h>
#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "engine/render/PictureCopies.h"
#include "engine/render/RetainedFrame.h"

namespace engine {

namespace {

SDL_Color toSdl(Color color) {
    auto channel = [](float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

SDL_Vertex vertex(Vec2 position, SDL_Color color, Vec2 uv = {}) {
    return {{position.x, position.y}, color, {uv.x, uv.y}};
}

// Two triangles that share the diagonal from corner 0 to corner 2.
constexpr std::array<int, 6> kQuadIndices{0, 1, 2, 0, 2, 3};

// A quad's corners with the matching corners of the texture's uv rect, all in one colour.
std::array<SDL_Vertex, 4> quadVertices(const Quad& corners, SDL_Color color, const Rect& uv) {
    // Corners run top left, top right, bottom right, bottom left, the order quadOf() gives. A uv
    // rect with x 0.25 and w 0.5 puts u 0.25 on the left corners and 0.75 on the right ones.
    return {vertex(corners[0], color, {uv.x, uv.y}), vertex(corners[1], color, {uv.x + uv.w, uv.y}),
            vertex(corners[2], color, {uv.x + uv.w, uv.y + uv.h}), vertex(corners[3], color, {uv.x, uv.y + uv.h})};
}
constexpr Rgba8 kOpaqueWhite{255, 255, 255, 255};

Rgba8 toRgba(Color color) {
    const SDL_Color c = toSdl(color);
    return {c.r, c.g, c.b, c.a};
}

// Upright with its sides along the axes, its first corner at either end of a diagonal.
bool isUpright(const Quad& q) {
    // The comparison is exact. Mirrored quads pass, while a quarter turn fails because its first
    // edge is then vertical.
    return q[0].y == q[1].y && q[2].y == q[3].y && q[0].x == q[3].x && q[1].x == q[2].x;
}

// Screen direction for a pie angle: 0 points up, angles grow clockwise on screen.
Vec2 pieDirection(float angle) { return {std::sin(angle), -std::cos(angle)}; }

// Where a ray from the rectangle's centre leaves it.
Vec2 rectExit(const Rect& rect, float angle) {
    Vec2 direction = pieDirection(angle);
    float halfW = rect.w / 2, halfH = rect.h / 2;
    // The nearer of the side and the top or bottom ends the ray. A direction almost parallel to a
    // pair of sides never meets them, so that distance is infinite rather than a division by
    // nearly zero. In a 40 by 20 rectangle the angle pi / 2 reaches 20 to the right.
    float reach = std::min(std::abs(direction.x) > 1e-6f ? halfW / std::abs(direction.x) : INFINITY,
                           std::abs(direction.y) > 1e-6f ? halfH / std::abs(direction.y) : INFINITY);
    return rect.center() + direction * reach;
}

// The pie of a radial fill clipped to its rectangle: the centre, then the boundary points from the
// sweep's start to its end with the rectangle's corners in between.
std::vector<Vec2> pieOutline(const Rect& rect, int origin, float amount, bool clockwise) {
    constexpr float kTurn = 2 * kPi;
    constexpr std::array<float, 4> kOriginAngles{kPi, kPi / 2, 0, kPi * 1.5f};  // bottom, right, top, left
    float start = kOriginAngles[static_cast<size_t>(std::clamp(origin, 0, 3))];
    float sign = clockwise ? 1.0f : -1.0f;
    float sweep = kTurn * amount;
    // Width comes first because angles are measured from straight up, not from the x axis; a
    // square gives pi / 4.
    float cornerAngle = std::atan2(rect.w, rect.h);  // the top right corner's
    std::vector<float> steps{0};
    for (float corner : {cornerAngle, kPi - cornerAngle, kPi + cornerAngle, kTurn - cornerAngle}) {
        // How far along the sweep the corner lies, in the sweep's own direction. The added turns
        // keep the argument of fmod positive, as fmod keeps the sign of a negative one.
        float along = std::fmod(sign * (corner - start) + 2 * kTurn, kTurn);
        // A corner at the very start or end of the sweep is left out, since those points are added
        // anyway. A square filled a quarter clockwise from the top keeps only pi / 4, giving the
        // centre, the top middle, the top right corner and the right middle.
        if (along > 0 && along < sweep)
            steps.push_back(along);
    }
    std::sort(steps.begin(), steps.end());
    steps.push_back(sweep);
    std::vector<Vec2> points{rect.center()};
    for (float along : steps)
        points.push_back(rectExit(rect, start + sign * along));
    return points;
}

}  // namespace

Quad quadOf(const Rect& rect) {
    return {Vec2{rect.x, rect.y}, Vec2{rect.x + rect.w, rect.y}, Vec2{rect.x + rect.w, rect.y + rect.h},
            Vec2{rect.x, rect.y + rect.h}};
}

void RenderDevice::RendererDeleter::operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
void RenderDevice::SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

namespace {

// The name of the current OpenGL context's renderer when it is one of Mesa's software
// rasterisers, else empty.
std::string softwareOpenGl() {
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!SDL_GL_GetCurrentContext() || !getString) return {};
    const unsigned char* name = getString(kGlRenderer);
    const std::string renderer = name ? reinterpret_cast<const char*>(name) : "";
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer"})
        if (renderer.find(software) != std::string::npos) return renderer;
    return {};
}

}  // namespace

std::unique_ptr<RenderDevice> RenderDevice::forWindow(SDL_Window& window, WindowRendering rendering,
                                                      RenderConfig config) {
    Uint32 vsync = rendering.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer = nullptr;
    if (rendering.kind == RendererKind::Accelerated) {
        renderer = SDL_CreateRenderer(&window, -1, SDL_RENDERER_ACCELERATED | vsync);
        if (!renderer)
            reportProblem(config.report,
                          std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
        // An OpenGL that rasterises on the CPU copies and swaps the whole window every frame,
        // ten times what SDL's own software drawing costs for the same pixels.
        if (const std::string gl = renderer ? softwareOpenGl() : std::string(); !gl.empty()) {
            reportProblem(config.report, "OpenGL here draws on the CPU (" + gl + "): drawing in software");
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
    }
    if (!renderer)
        renderer = SDL_CreateRenderer(&window, -1, SDL_RENDERER_SOFTWARE | vsync);
    if (!renderer)
        throw RenderError(std::string("cannot create a renderer for the window: ") + SDL_GetError());
    std::unique_ptr<RenderDevice> device(new RenderDevice(renderer, nullptr, std::move(config)));
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    if (info.flags & SDL_RENDERER_SOFTWARE)
        device->surfaceWindow_ = true;
    else
        device->windowed_ = true;  // the back buffer is undefined after a present: the frame lives in a texture
    return device;
}

// Draws in software into a surface of its own, with no window. The surface is held by the smart
// pointer until the renderer exists, so a failure frees it; release() then passes it to the
// device.
std::unique_ptr<RenderDevice> RenderDevice::offscreen(int width, int height, RenderConfig config) {
    std::unique_ptr<SDL_Surface, SurfaceDeleter> target(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!target)
        throw RenderError("cannot create an off-screen target of " + std::to_string(width) + "x" +
                          std::to_string(height) + ": " + SDL_GetError());
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
    if (!renderer)
        throw RenderError(std::string("cannot create the off-screen renderer: ") + SDL_GetError());
    return std::unique_ptr<RenderDevice>(new RenderDevice(renderer, target.release(), std::move(config)));
}

RenderDevice::RenderDevice(SDL_Renderer* renderer, SDL_Surface* target, RenderConfig config)
    : target_(target),
      renderer_(renderer),
      fonts_(std::move(config.fonts), config.report),
      textures_(*renderer, std::move(config.assetsRoot), config.report),
      texts_(*renderer, fonts_),
      copies_(std::make_unique<PictureCopies>(*renderer)),
      frame_(std::make_unique<RetainedFrame>()) {
    // SDL's default draw mode overwrites, which would make translucent flat fills opaque.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

// Defined here, where PictureCopies and RetainedFrame are complete types, as deleting them through
// unique_ptr requires.
RenderDevice::~RenderDevice() = default;

namespace {

// A window's pixels, not those of the texture its frame is kept in, which is the renderer's output
// while it is the target.
SDL_Point outputSize(SDL_Renderer* renderer, bool windowed) {
    SDL_Point size{0, 0};
    if (windowed)
        SDL_GetWindowSizeInPixels(SDL_RenderGetWindow(renderer), &size.x, &size.y);
    else
        SDL_GetRendererOutputSize(renderer, &size.x, &size.y);
    return size;
}

}  // namespace

// Asked of SDL on each call, so a resized window is noticed by the next drawKept().
int RenderDevice::width() const { return outputSize(renderer_.get(), windowed_).x; }

int RenderDevice::height() const { return outputSize(renderer_.get(), windowed_).y; }

void RenderDevice::clear(Color color) { frame_->clear(toRgba(color)); }

namespace {

std::optional<SDL_Rect> sdlClip(const std::optional<std::array<int, 4>>& clip) {
    if (!clip) return std::nullopt;
    return SDL_Rect{(*clip)[0], (*clip)[1], (*clip)[2], (*clip)[3]};
}

}  // namespace

void RenderDevice::drawTriangles(const Texture* texture, std::span<const SDL_Vertex> vertices,
                                 std::span<const int> indices) {
    // An opaque flat fill looks the same unblended, and software blending costs twenty times more.
    const bool opaqueFill =
        !texture && std::all_of(vertices.begin(), vertices.end(), [](const SDL_Vertex& v) { return v.color.a == 255; });
    frame_->geometry(texture, vertices, indices, !opaqueFill, sdlClip(clip_));
}

void RenderDevice::drawGeometry(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                                std::span<const int> indices) {
    frame_->geometry(texture, vertices, indices, sdlClip(clip_));
}

// Upright pictures go to drawUpright(), turned ones are drawn as triangles, from a tinted copy if
// need be, and flat fills go straight to triangles in their own colour.
void RenderDevice::drawQuad(const Texture* texture, const Quad& corners, const Rect& uv, Color color) {
    Rgba8 tint = toRgba(color);
    if (texture && isUpright(corners)) {
        drawUpright(*texture, corners, uv, tint);
        return;
    }
    if (texture && tint != kOpaqueWhite) {
        // Turned pictures rasterise per pixel; a tinted copy spares them the per-pixel modulation.
        texture = &copies_->get(*texture, {{0, 0, texture->width(), texture->height()},
                                           texture->width(), texture->height(), false, false, tint});
        // The copy already carries the tint, so leaving it on the vertices would apply it twice.
        tint = kOpaqueWhite;
    }
    const SDL_Color c{tint.r, tint.g, tint.b, tint.a};
    drawTriangles(texture, quadVertices(corners, c, uv), kQuadIndices);
}

// Reduces the quad to a whole-texel source and a whole-pixel target, then draws the texture itself
// if nothing has to change and a prepared copy otherwise.
void RenderDevice::drawUpright(const Texture& texture, const Quad& corners, const Rect& uv, Rgba8 tint) {
    // Texels and pixels as SDL's software path takes an upright quad: truncated, not rounded.
    const auto texW = static_cast<float>(texture.width()), texH = static_cast<float>(texture.height());
    SDL_Rect from{static_cast<int>(uv.x * texW), static_cast<int>(uv.y * texH), 0, 0};
    // The width runs from the truncated start to the exact end, not from uv.w alone. With 10
    // texels, x 0.25 and w 0.25, the part starts at 2 and ends at 5, so it is 3 wide, where 0.25 *
    // 10 alone would give 2.
    from.w = static_cast<int>((uv.x + uv.w) * texW - static_cast<float>(from.x));
    from.h = static_cast<int>((uv.y + uv.h) * texH - static_cast<float>(from.y));
    // A mirrored picture arrives with its corners swapped: the second left of the first, or the
    // fourth above it. The target below needs positive sizes, so the flip is kept apart from the
    // box.
    const bool flipX = corners[1].x < corners[0].x, flipY = corners[3].y < corners[0].y;
    const Vec2 topLeft{std::min(corners[0].x, corners[1].x), std::min(corners[0].y, corners[3].y)};
    const SDL_Rect to{static_cast<int>(topLeft.x), static_cast<int>(topLeft.y),
                      static_cast<int>(std::abs(corners[1].x - corners[0].x)),
                      static_cast<int>(std::abs(corners[3].y - corners[0].y))};
    // A target under one pixel in either direction draws nothing, and a copy of that size could
    // not be made.
    if (to.w <= 0 || to.h <= 0) return;
    const SDL_Color color{tint.r, tint.g, tint.b, tint.a};
    if (from.w <= 0 || from.h <= 0) {
        // Less than a texel (a gauge barely begun): SDL samples it per pixel, which a clip cuts exactly.
        drawTriangles(&texture, quadVertices(corners, color, uv), kQuadIndices);
        return;
    }
    const std::optional<SDL_Rect> clip = sdlClip(clip_);
    const SDL_Color white{255, 255, 255, 255};
    // Same size, same direction and no tint: the source is already what a copy would hold, so none
    // is made.
    if (!flipX && !flipY && tint == kOpaqueWhite && from.w == to.w && from.h == to.h) {
        frame_->geometry(&texture, quadVertices(corners, white, uv), kQuadIndices, true, clip, to);
        return;
    }
    // Scale, flip and tint all go into the copy, which is then drawn whole, upright and white. Its
    // box has exactly the copy's size, so no further sampling takes place.
    const Texture& copy = copies_->get(texture, {from, to.w, to.h, flipX, flipY, tint});
    const Rect box{static_cast<float>(to.x), static_cast<float>(to.y), static_cast<float>(to.w),
                   static_cast<float>(to.h)};
    frame_->geometry(&copy, quadVertices(quadOf(box), white, {0, 0, 1, 1}), kQuadIndices, true, clip, to);
}

// An empty texture draws nothing here; passed on to drawQuad() it would not count as missing,
// since that checks the pointer alone.
void RenderDevice::drawTexture(const Texture& texture, const Quad& corners, const Rect& uv, Color tint) {
    if (texture)
        drawQuad(&texture, corners, uv, tint);
}

void RenderDevice::fillRect(const Rect& rect, Color color) { fillQuad(quadOf(rect), color); }

void RenderDevice::fillQuad(const Quad& corners, Color color) { drawQuad(nullptr, corners, {}, color); }

void RenderDevice::fillRoundedRect(const Rect& rect, float radius, Color color) {
    // Nine pieces: flat fills for the cross, and the corners from a picture of the corner arcs in
    // this colour, with a one-pixel anti-aliased edge. Software drawing fills flat rectangles and
    // copies untinted pictures many times faster than it blends a fan of coloured triangles.
    constexpr float kHalfFeather = 0.5f;
    if (rect.w <= 0 || rect.h <= 0) return;
    const float arcInset = std::clamp(radius, kHalfFeather, std::min(rect.w, rect.h) / 2);
    // The colour is looked up without its alpha, so a shape that fades keeps using one corner
    // picture.
    const SDL_Color rgb = toSdl(color.withAlpha(1));
    const Texture& corners = roundedCorners(arcInset, {rgb.r, rgb.g, rgb.b, 255});
    const float n = static_cast<float>(corners.width()) / 2;  // one corner's side in the picture
    // The pieces meet on whole pixels: software drawing rounds each fractional piece on its own,
    // which in a scaled window left a hairline between neighbours.
    const Rect whole{std::round(rect.x), std::round(rect.y), std::round(rect.x + rect.w) - std::round(rect.x),
                     std::round(rect.y + rect.h) - std::round(rect.y)};
    if (whole.w <= 0 || whole.h <= 0) return;
    // A corner cell is at most half the rectangle, so opposite corners never overlap. With n 9 and
    // a box 12 by 40, cells are 6 wide and 9 high.
    const float cw = std::min(n, std::floor(whole.w / 2)), ch = std::min(n, std::floor(whole.h / 2));
    // The middle column takes the full height and the side strips only what lies between the
    // corners. No two pieces overlap, which in a translucent colour would show as a darker patch.
    fillRect({whole.x + cw, whole.y, whole.w - 2 * cw, whole.h}, color);
    fillRect({whole.x, whole.y + ch, cw, whole.h - 2 * ch}, color);
    fillRect({whole.x + whole.w - cw, whole.y + ch, cw, whole.h - 2 * ch}, color);
    // The cell's share of the picture, 0.5 when it holds a full corner. A smaller cell takes the
    // outer part: 6 of 18 texels is a third, counted from the picture's nearest edge, so the right
    // and bottom cells start at 1 - u and 1 - v.
    const float u = cw / (2 * n), v = ch / (2 * n);
    // The picture already has the colour, so only the opacity is applied here.
    const Color tint = Color::white().withAlpha(color.a);
    drawQuad(&corners, quadOf({whole.x, whole.y, cw, ch}), {0, 0, u, v}, tint);
    drawQuad(&corners, quadOf({whole.x + whole.w - cw, whole.y, cw, ch}), {1 - u, 0, u, v}, tint);
    drawQuad(&corners, quadOf({whole.x, whole.y + whole.h - ch, cw, ch}), {0, 1 - v, u, v}, tint);
    drawQuad(&corners, quadOf({whole.x + whole.w - cw, whole.y + whole.h - ch, cw, ch}), {1 - u, 1 - v, u, v}, tint);
}

// Returns the picture that holds all four corners for one radius and colour, drawing it on first
// use and keeping it in corners_.
const Texture& RenderDevice::roundedCorners(float arcInset, Rgba8 rgb) {
    constexpr int kSteps = 4;  // radii kept to a quarter pixel
    const int quarters = static_cast<int>(std::lround(arcInset * kSteps));
    // The colour fills the low 24 bits and the radius sits above them, so no two pairs share a
    // key. A radius of 8 is stored as 32 quarters.
    const uint64_t key = uint64_t(uint32_t(quarters)) << 24 | uint64_t{rgb.r} << 16 | uint64_t{rgb.g} << 8 | rgb.b;
    auto found = corners_.find(key);
    if (found != corners_.end()) return found->second;
    // The four arcs of a rounded square of side 2n, each about its centre at arcInset from the sides,
    // covered fully up to half a pixel inside the arc and fading to nothing half a pixel outside.
    const float inset = static_cast<float>(quarters) / kSteps;
    // The extra half pixel leaves room for the fade: an inset of 8 gives n 9 and a picture 18
    // texels square.
    const int n = static_cast<int>(std::ceil(inset + 0.5f));
    const int side = 2 * n;
    std::vector<Rgba8> pixels(static_cast<size_t>(side) * static_cast<size_t>(side));
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Distance from the pixel's centre to the nearer side, mirrored about the middle: with
            // side 18, both column 0 and column 17 give 0.5.
            const float px = x < n ? static_cast<float>(x) + 0.5f : static_cast<float>(side - x) - 0.5f;
            const float py = y < n ? static_cast<float>(y) + 0.5f : static_cast<float>(side - y) - 0.5f;
            // How far the pixel's centre lies inside the outline: beside an arc, from the nearer side.
            const float inside = px >= inset || py >= inset ? std::min(px, py) : inset - std::hypot(inset - px, inset - py);
            // A centre exactly on the outline is half covered. With inset 8, the corner pixel lies
            // about 2.6 outside and vanishes, while a border pixel beside the arc is 0.5 inside
            // and stays solid, so it joins the flat fills without a seam.
            const float coverage = std::clamp(inside + 0.5f, 0.0f, 1.0f);
            Rgba8 pixel = rgb;
            pixel.a = static_cast<std::uint8_t>(std::lround(coverage * 255));
            pixels[static_cast<size_t>(y) * static_cast<size_t>(side) + static_cast<size_t>(x)] = pixel;
        }
    }
    return corners_.emplace(key, Texture::fromPixels(*renderer_, side, side, pixels)).first->second;
}

// Shows the given share of a picture. The picture is cut, not squeezed: the rectangle and the uv
// rect shrink together, so the visible part stays where it would be in the full picture.
void RenderDevice::drawImageFilled(const Texture& texture, const Rect& rect, const ImageFill& fill, Color tint) {
    float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    if (!texture || amount <= 0 || rect.w <= 0 || rect.h <= 0)
        return;
    bool fromFarEnd = fill.origin == 1;  // right for horizontal, top for vertical
    switch (fill.method) {
        case FillMethod::Horizontal: {
            // A quarter of a 200 wide rectangle from the right skips 0.75: it starts 150 in, is 50
            // wide and shows u from 0.75 to 1.
            float shown = rect.w * amount, skipped = fromFarEnd ? 1 - amount : 0;
            drawQuad(&texture, quadOf({rect.x + rect.w * skipped, rect.y, shown, rect.h}), {skipped, 0, amount, 1},
                     tint);
            return;
        }
        case FillMethod::Vertical: {
            // The far end is the top here and y grows downwards, so it is the fill from the bottom
            // that skips rows: 0.3 of a height of 100 starts 70 down.
            float shown = rect.h * amount, skipped = fromFarEnd ? 0 : 1 - amount;
            drawQuad(&texture, quadOf({rect.x, rect.y + rect.h * skipped, rect.w, shown}), {0, skipped, 1, amount},
                     tint);
            return;
        }
        case FillMethod::Radial360: break;
    }
    SDL_Color c = toSdl(tint);
    std::vector<SDL_Vertex> vertices;
    // Each point's uv is its relative place in the rectangle, which keeps the picture still while
    // the pie opens.
    for (Vec2 point : pieOutline(rect, fill.origin, amount, fill.clockwise))
        vertices.push_back(vertex(point, c, {(point.x - rect.x) / rect.w, (point.y - rect.y) / rect.h}));
    std::vector<int> indices;
    // A fan around the centre at index 0. A full turn has 7 points, the first and last boundary
    // points coinciding, and makes 5 triangles.
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i)
        indices.insert(indices.end(), {0, i, i + 1});
    drawTriangles(&texture, vertices, indices);
}

const Texture& RenderDevice::white() {
    // Made on first use and kept.
    if (!white_) {
        std::array<Rgba8, 4> pixels;
        pixels.fill({255, 255, 255, 255});
        white_ = Texture::fromPixels(*renderer_, 2, 2, pixels);
    }
    return white_;
}

void RenderDevice::drawText(std::span<const TextRun> runs, const Rect& rect, const TextStyle& given) {
    // The fitted style, not the given one, is used from here on, because its scale applies to the
    // outline and the shadow offset as well.
    const TextLayoutCache::Fitted& fitted = layouts_.get(fonts_, runs, {rect.w, rect.h}, given);
    const TextStyle& style = fitted.style;
    const TextLayout& layout = fitted.layout;
    constexpr std::array<float, 3> kShare{0, 0.5f, 1};  // of the free room that goes before the text
    // With 60 pixels free, the text starts 0, 30 or 60 down. Text taller than the rectangle makes
    // the room negative, so centred text sticks out equally above and below.
    float blockTop = rect.y + (rect.h - layout.size.y) * kShare[static_cast<size_t>(style.vertical)];
    // A requested outline never rounds away: width 1 at scale 0.4 still gives one pixel.
    int outline = style.outline && style.outline->width > 0
                      ? std::max(1, static_cast<int>(std::lround(style.outline->width * style.scale)))
                      : 0;

    // Every shadow under every outline under every fill, so neighbouring pieces never cover each other.
    auto drawPass = [&](int outlineWidth, Vec2 offset, const Color* passColor) {
        for (const TextLayout::Line& line : layout.lines) {
            float lineLeft = rect.x + (rect.w - line.width) * kShare[static_cast<size_t>(style.horizontal)];
            for (const TextLayout::Piece& piece : line.pieces) {
                // Pieces that are empty or all spaces have nothing to draw; their width is already
                // in the layout's positions.
                if (piece.text.find_first_not_of(' ') == std::string::npos)
                    continue;
                FontKey font = piece.font;
                font.outline = outlineWidth;
                const Color& runColor = runs[piece.run].color;
                // A shadow or outline keeps its own colour but fades with its run: 0.8 over a run
                // at 0.5 gives 0.4.
                Color color = passColor ? passColor->withAlpha(passColor->a * runColor.a) : runColor;
                const SDL_Color rgb = toSdl(color);
                // The text is asked for in an opaque colour and the alpha is applied when it is
                // drawn, so fading text does not need a new text picture for each step.
                const Texture* texture = texts_.get(font, piece.text, {rgb.r, rgb.g, rgb.b, 255});
                if (!texture)
                    continue;
                // Whole pixels keep the glyphs as sharp as SDL_ttf drew them.
                float left = std::round(lineLeft + piece.x + offset.x) - static_cast<float>(outlineWidth);
                // An outlined picture is larger by the outline on every side; moving it left and
                // up by that much puts its glyphs exactly under those of the fill pass.
                float top = std::round(blockTop + piece.top + offset.y) - static_cast<float>(outlineWidth);
                Rect box{left, top, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
                drawQuad(texture, quadOf(box), {0, 0, 1, 1}, Color::white().withAlpha(color.a));
            }
        }
    };
    // The shadow is drawn with the outline's width, so it has the shape of the outlined text.
    if (style.shadow)
        drawPass(outline, style.shadow->offset * style.scale, &style.shadow->color);
    if (outline > 0)
        drawPass(outline, {}, &style.outline->color);
    drawPass(0, {}, nullptr);
}

// Replaces the current clip rather than narrowing it. The edges are rounded, not the size, so
// clips that share an edge meet without a gap: x 10.4 and w 20.3 give 10 to 31, a width of 21.
void RenderDevice::setClip(const Rect& rect) {
    int left = static_cast<int>(std::lround(rect.x)), top = static_cast<int>(std::lround(rect.y));
    clip_ = {left, top, static_cast<int>(std::lround(rect.x + rect.w)) - left,
             static_cast<int>(std::lround(rect.y + rect.h)) - top};
}

void RenderDevice::clearClip() { clip_.reset(); }

bool RenderDevice::drawKept() {
    const int w = width(), h = height();
    if (windowed_ && (!screen_ || screen_.width() != w || screen_.height() != h)) {
        SDL_SetRenderTarget(renderer_.get(), nullptr);
        screen_ = Texture();
        SDL_Texture* texture = SDL_CreateTexture(renderer_.get(), SDL_GetWindowPixelFormat(SDL_RenderGetWindow(renderer_.get())),
                                                 SDL_TEXTUREACCESS_TARGET, w, h);
        if (!texture) throw RenderError(std::string("cannot create the window's frame: ") + SDL_GetError());
        screen_ = Texture(texture, w, h);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetRenderTarget(renderer_.get(), texture);
        frame_->invalidate();
    }
    // Software targets whose pixels are at hand: the off-screen surface, a software window's own.
    SDL_Surface* pixels = target_          ? target_.get()
                          : surfaceWindow_ ? SDL_GetWindowSurface(SDL_RenderGetWindow(renderer_.get()))
                                           : nullptr;
    if (frame_->flush(*renderer_, w, h, pixels)) {
        ++drawnFrames_;
        unshown_ = true;
        if (surfaceWindow_) unshownRects_.insert(unshownRects_.end(), frame_->lastDirty().begin(), frame_->lastDirty().end());
    }
    return unshown_;
}

bool RenderDevice::present() {
    const bool shows = drawKept();
    if (shows && surfaceWindow_) {
        // SDL batches draw calls; they have to be in the window's surface before it is sent to the
        // screen.
        SDL_RenderFlush(renderer_.get());
        SDL_Window* window = SDL_RenderGetWindow(renderer_.get());
        // After invalidate with nothing drawn since, the whole window goes again.
        if (unshownRects_.empty())
            SDL_UpdateWindowSurface(window);
        else
            SDL_UpdateWindowSurfaceRects(window, unshownRects_.data(), static_cast<int>(unshownRects_.size()));
        unshownRects_.clear();
        unshown_ = false;
    } else if (shows) {
        if (screen_) {
            // The kept frame is copied whole into the back buffer. Afterwards the texture becomes
            // the target again, since the next flush expects to draw over the previous picture.
            SDL_SetRenderTarget(renderer_.get(), nullptr);
            SDL_RenderCopy(renderer_.get(), screen_.sdl(), nullptr, nullptr);
        }
        SDL_RenderPresent(renderer_.get());
        if (screen_) SDL_SetRenderTarget(renderer_.get(), screen_.sdl());
        unshown_ = false;
    }
    // Runs even when nothing was shown, so the caches' frames keep step with present(). It has to
    // follow drawKept(), because the copies handed out while drawing may be dropped here.
    texts_.endFrame();
    layouts_.endFrame();
    textures_.newFrame();
    copies_->endFrame();
    return shows;
}

// Makes the next present() show the whole picture even if nothing new is drawn. The collected
// rectangles are dropped because an empty list stands for the whole window.
void RenderDevice::invalidate() {
    frame_->invalidate();
    unshown_ = true;
    unshownRects_.clear();
}

size_t RenderDevice::cachedPictureCopies() const { return copies_->size(); }

const std::vector<SDL_Rect>& RenderDevice::lastRedrawn() const { return frame_->lastDirty(); }

// Flushes first so the image includes everything drawn so far, then reads the current target,
// which is the kept texture for an accelerated window. unshown_ stays set, so the next present()
// still shows it.
PixelImage RenderDevice::readPixels() {
    drawKept();
    PixelImage image{width(), height(), {}};
    image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                             image.width * static_cast<int>(sizeof(Rgba8))) != 0)
        throw RenderError(std::string("cannot read the rendered pixels: ") + SDL_GetError());
    return image;
}

namespace {

// libpng reports failure by longjmp, so this function holds nothing to clean up or throw: the
// browser build's exceptions and setjmp may not share a function.
bool encodePng(FILE* file, const PixelImage& image) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    // The fastest deflate with the sub filter: an eighth of the default level's time, files a
    // little larger.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(&image.at(0, y)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

void RenderDevice::savePng(const std::filesystem::path& path) {
    PixelImage image = readPixels();
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) throw RenderError("cannot save the screenshot " + path.string() + ": " + std::strerror(errno));
    if (!encodePng(file.get(), image))
        throw RenderError("cannot save the screenshot " + path.string() + ": the PNG encoder failed");
    if (std::fflush(file.get()) != 0)
        throw RenderError("cannot save the screenshot " + path.string() + ": " + std::strerror(errno));
}

}  // namespace engine
