#include "engine/render/RenderDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace engine {

namespace {

SDL_Color toSdl(Color color) {
    auto channel = [](float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

SDL_Vertex vertex(Vec2 position, SDL_Color color, Vec2 uv = {}) {
    return {{position.x, position.y}, color, {uv.x, uv.y}};
}

constexpr std::array<int, 6> kQuadIndices{0, 1, 2, 0, 2, 3};

// Points around a rounded rectangle, clockwise on screen from the top left corner's arc, each
// arc drawn about its centre at `radius`.
std::vector<Vec2> roundedOutline(const Rect& rect, float arcInset, float radius) {
    int steps = std::clamp(static_cast<int>(arcInset / 2) + 2, 2, 24);
    std::array<Vec2, 4> centres{Vec2{rect.x + arcInset, rect.y + arcInset},
                                Vec2{rect.x + rect.w - arcInset, rect.y + arcInset},
                                Vec2{rect.x + rect.w - arcInset, rect.y + rect.h - arcInset},
                                Vec2{rect.x + arcInset, rect.y + rect.h - arcInset}};
    std::vector<Vec2> points;
    points.reserve(centres.size() * static_cast<size_t>(steps + 1));
    for (size_t corner = 0; corner < centres.size(); ++corner) {
        float from = kPi * (1.0f + 0.5f * static_cast<float>(corner));
        for (int step = 0; step <= steps; ++step) {
            float angle = from + 0.5f * kPi * static_cast<float>(step) / static_cast<float>(steps);
            points.push_back(centres[corner] + Vec2{std::cos(angle), std::sin(angle)} * radius);
        }
    }
    return points;
}

// Screen direction for a pie angle: 0 points up, angles grow clockwise on screen.
Vec2 pieDirection(float angle) { return {std::sin(angle), -std::cos(angle)}; }

// Where a ray from the rectangle's centre leaves it.
Vec2 rectExit(const Rect& rect, float angle) {
    Vec2 direction = pieDirection(angle);
    float halfW = rect.w / 2, halfH = rect.h / 2;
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
    float cornerAngle = std::atan2(rect.w, rect.h);  // the top right corner's
    std::vector<float> steps{0};
    for (float corner : {cornerAngle, kPi - cornerAngle, kPi + cornerAngle, kTurn - cornerAngle}) {
        float along = std::fmod(sign * (corner - start) + 2 * kTurn, kTurn);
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

std::unique_ptr<RenderDevice> RenderDevice::forWindow(SDL_Window& window, WindowRendering rendering,
                                                      RenderConfig config) {
    Uint32 vsync = rendering.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer = nullptr;
    if (rendering.kind == RendererKind::Accelerated) {
        renderer = SDL_CreateRenderer(&window, -1, SDL_RENDERER_ACCELERATED | vsync);
        if (!renderer)
            reportProblem(config.report,
                          std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
    }
    if (!renderer)
        renderer = SDL_CreateRenderer(&window, -1, SDL_RENDERER_SOFTWARE | vsync);
    if (!renderer)
        throw RenderError(std::string("cannot create a renderer for the window: ") + SDL_GetError());
    return std::unique_ptr<RenderDevice>(new RenderDevice(renderer, nullptr, std::move(config)));
}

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
      texts_(*renderer, fonts_) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

RenderDevice::~RenderDevice() = default;

int RenderDevice::width() const {
    int width = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, nullptr);
    return width;
}

int RenderDevice::height() const {
    int height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), nullptr, &height);
    return height;
}

void RenderDevice::clear(Color color) {
    SDL_Color c = toSdl(color);
    SDL_SetRenderDrawColor(renderer_.get(), c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_.get());
}

void RenderDevice::drawTriangles(const Texture* texture, std::span<const SDL_Vertex> vertices,
                                 std::span<const int> indices) {
    SDL_RenderGeometry(renderer_.get(), texture ? texture->sdl() : nullptr, vertices.data(),
                       static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
}

void RenderDevice::drawQuad(const Texture* texture, const Quad& corners, const Rect& uv, Color color) {
    SDL_Color c = toSdl(color);
    std::array<SDL_Vertex, 4> vertices{vertex(corners[0], c, {uv.x, uv.y}), vertex(corners[1], c, {uv.x + uv.w, uv.y}),
                                       vertex(corners[2], c, {uv.x + uv.w, uv.y + uv.h}),
                                       vertex(corners[3], c, {uv.x, uv.y + uv.h})};
    drawTriangles(texture, vertices, kQuadIndices);
}

void RenderDevice::drawTexture(const Texture& texture, const Quad& corners, const Rect& uv, Color tint) {
    if (texture)
        drawQuad(&texture, corners, uv, tint);
}

void RenderDevice::fillRect(const Rect& rect, Color color) { fillQuad(quadOf(rect), color); }

void RenderDevice::fillQuad(const Quad& corners, Color color) { drawQuad(nullptr, corners, {}, color); }

void RenderDevice::fillRoundedRect(const Rect& rect, float radius, Color color) {
    // A solid fan inside, and a one-pixel ring fading to transparent around it for a smooth edge.
    constexpr float kHalfFeather = 0.5f;
    float arcInset = std::clamp(radius, kHalfFeather, std::min(rect.w, rect.h) / 2);
    std::vector<Vec2> inner = roundedOutline(rect, arcInset, arcInset - kHalfFeather);
    std::vector<Vec2> outer = roundedOutline(rect, arcInset, arcInset + kHalfFeather);
    SDL_Color solid = toSdl(color), faded = solid;
    faded.a = 0;

    int count = static_cast<int>(inner.size());
    std::vector<SDL_Vertex> vertices{vertex(rect.center(), solid)};
    for (Vec2 point : inner)
        vertices.push_back(vertex(point, solid));
    for (Vec2 point : outer)
        vertices.push_back(vertex(point, faded));
    std::vector<int> indices;
    for (int i = 0; i < count; ++i) {
        int next = (i + 1) % count;
        int innerI = 1 + i, innerNext = 1 + next, outerI = 1 + count + i, outerNext = 1 + count + next;
        indices.insert(indices.end(), {0, innerI, innerNext, innerI, outerI, outerNext, innerI, outerNext, innerNext});
    }
    drawTriangles(nullptr, vertices, indices);
}

void RenderDevice::drawImageFilled(const Texture& texture, const Rect& rect, const ImageFill& fill, Color tint) {
    float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    if (!texture || amount <= 0 || rect.w <= 0 || rect.h <= 0)
        return;
    bool fromFarEnd = fill.origin == 1;  // right for horizontal, top for vertical
    switch (fill.method) {
        case FillMethod::Horizontal: {
            float shown = rect.w * amount, skipped = fromFarEnd ? 1 - amount : 0;
            drawQuad(&texture, quadOf({rect.x + rect.w * skipped, rect.y, shown, rect.h}), {skipped, 0, amount, 1},
                     tint);
            return;
        }
        case FillMethod::Vertical: {
            float shown = rect.h * amount, skipped = fromFarEnd ? 0 : 1 - amount;
            drawQuad(&texture, quadOf({rect.x, rect.y + rect.h * skipped, rect.w, shown}), {0, skipped, 1, amount},
                     tint);
            return;
        }
        case FillMethod::Radial360: break;
    }
    SDL_Color c = toSdl(tint);
    std::vector<SDL_Vertex> vertices;
    for (Vec2 point : pieOutline(rect, fill.origin, amount, fill.clockwise))
        vertices.push_back(vertex(point, c, {(point.x - rect.x) / rect.w, (point.y - rect.y) / rect.h}));
    std::vector<int> indices;
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i)
        indices.insert(indices.end(), {0, i, i + 1});
    drawTriangles(&texture, vertices, indices);
}

const Texture& RenderDevice::white() {
    if (!white_) {
        std::array<Rgba8, 4> pixels;
        pixels.fill({255, 255, 255, 255});
        white_ = Texture::fromPixels(*renderer_, 2, 2, pixels);
    }
    return white_;
}

void RenderDevice::drawText(std::span<const TextRun> runs, const Rect& rect, const TextStyle& given) {
    const TextStyle style = fittedStyle(fonts_, runs, {rect.w, rect.h}, given);
    TextLayout layout = layoutText(fonts_, runs, rect.w, style);
    constexpr std::array<float, 3> kShare{0, 0.5f, 1};  // of the free room that goes before the text
    float blockTop = rect.y + (rect.h - layout.size.y) * kShare[static_cast<size_t>(style.vertical)];
    int outline = style.outline && style.outline->width > 0
                      ? std::max(1, static_cast<int>(std::lround(style.outline->width * style.scale)))
                      : 0;

    // Every shadow under every outline under every fill, so neighbouring pieces never cover each other.
    auto drawPass = [&](int outlineWidth, Vec2 offset, const Color* passColor) {
        for (const TextLayout::Line& line : layout.lines) {
            float lineLeft = rect.x + (rect.w - line.width) * kShare[static_cast<size_t>(style.horizontal)];
            for (const TextLayout::Piece& piece : line.pieces) {
                if (piece.text.find_first_not_of(' ') == std::string::npos)
                    continue;
                FontKey font = piece.font;
                font.outline = outlineWidth;
                const Texture* texture = texts_.get(font, piece.text);
                if (!texture)
                    continue;
                const Color& runColor = runs[piece.run].color;
                Color color = passColor ? passColor->withAlpha(passColor->a * runColor.a) : runColor;
                // Whole pixels keep the glyphs as sharp as SDL_ttf drew them.
                float left = std::round(lineLeft + piece.x + offset.x) - static_cast<float>(outlineWidth);
                float top = std::round(blockTop + piece.top + offset.y) - static_cast<float>(outlineWidth);
                Rect box{left, top, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
                drawQuad(texture, quadOf(box), {0, 0, 1, 1}, color);
            }
        }
    };
    if (style.shadow)
        drawPass(outline, style.shadow->offset * style.scale, &style.shadow->color);
    if (outline > 0)
        drawPass(outline, {}, &style.outline->color);
    drawPass(0, {}, nullptr);
}

void RenderDevice::setClip(const Rect& rect) {
    int left = static_cast<int>(std::lround(rect.x)), top = static_cast<int>(std::lround(rect.y));
    SDL_Rect clip{left, top, static_cast<int>(std::lround(rect.x + rect.w)) - left,
                  static_cast<int>(std::lround(rect.y + rect.h)) - top};
    SDL_RenderSetClipRect(renderer_.get(), &clip);
}

void RenderDevice::clearClip() { SDL_RenderSetClipRect(renderer_.get(), nullptr); }

void RenderDevice::present() {
    SDL_RenderPresent(renderer_.get());
    texts_.endFrame();
    textures_.newFrame();
}

PixelImage RenderDevice::readPixels() {
    PixelImage image{width(), height(), {}};
    image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                             image.width * static_cast<int>(sizeof(Rgba8))) != 0)
        throw RenderError(std::string("cannot read the rendered pixels: ") + SDL_GetError());
    return image;
}

void RenderDevice::savePng(const std::filesystem::path& path) {
    PixelImage image = readPixels();
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height, 32,
                                           image.width * static_cast<int>(sizeof(Rgba8)), SDL_PIXELFORMAT_RGBA32));
    if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0)
        throw RenderError("cannot save the screenshot " + path.string() + ": " + SDL_GetError());
}

}  // namespace engine
