#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

// A frame's draw calls, kept so the next frame redraws only where its calls differ. The pixels of
// the target are those of the last frame drawn: a call that is the same in both frames and is
// covered by no changed call leaves its pixels as they are.
class RetainedFrame {
public:
    void clear(Rgba8 color);
    // The box the call can touch comes from the vertices, a pixel wider for anti-aliased edges,
    // unless the call is known to land exactly on `exactBox` (an unscaled copy of a picture).
    void geometry(const Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                  bool blend, const std::optional<SDL_Rect>& clip, const std::optional<SDL_Rect>& exactBox = {});
    // A texture that is no engine::Texture, told apart by its address: it must live as long as the frame.
    void geometry(SDL_Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                  const std::optional<SDL_Rect>& clip);

    // Calls were recorded since the last flush.
    bool pending() const { return pending_; }
    // Draws the recorded frame onto the renderer's target where it differs from the last one (all of
    // it after invalidate or a change of target size); returns whether any pixel was drawn. `pixels`,
    // when given, is the surface the renderer draws into: blended fills are then blended into it
    // directly, as SDL blends them but several times faster.
    bool flush(SDL_Renderer& renderer, int width, int height, SDL_Surface* pixels = nullptr);
    // The target's pixels are lost or stale: the next flush draws everything.
    void invalidate() { valid_ = false; }

    // The rectangles the last flush drew, for measuring.
    const std::vector<SDL_Rect>& lastDirty() const { return dirty_; }

private:
    enum class Kind : std::uint8_t { Clear, Fill, Geometry };  // a fill's box is its rectangle
    struct Command {
        Kind kind;
        bool blend;
        bool clipped;
        std::uint64_t texture;  // id; 0 for none
        SDL_Texture* sdl;       // only valid while the frame is recorded and flushed
        SDL_Rect clip;
        SDL_Rect box;    // the pixels it can touch, clipped
        SDL_Rect cover;  // the pixels it surely sets, whatever lies under them, clipped; may be empty
        SDL_Color color;
        std::uint32_t firstVertex, vertexCount, firstIndex, indexCount;
        std::uint64_t hash;
    };
    struct Frame {
        std::vector<Command> commands;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        void clear();
    };

    void add(Kind kind, std::uint64_t textureId, SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
             std::span<const int> indices, bool blend, const std::optional<SDL_Rect>& clip, const SDL_Rect& box,
             const SDL_Rect& cover, SDL_Color color);
    std::vector<SDL_Rect> changedBoxes() const;
    void draw(SDL_Renderer& renderer, const SDL_Rect& dirty, SDL_Surface* pixels);

    void addGeometry(std::uint64_t textureId, SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                     std::span<const int> indices, bool blend, const std::optional<SDL_Rect>& clip,
                     const std::optional<SDL_Rect>& exactBox);

    Frame shown_, next_;
    std::vector<bool> hidden_;  // per call of the area being drawn
    std::vector<SDL_Rect> covers_;
    std::vector<SDL_Rect> dirty_;
    bool pending_ = false;
    bool valid_ = false;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
