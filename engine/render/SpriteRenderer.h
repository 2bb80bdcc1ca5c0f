#pragma once

#include <string>

#include "engine/render/Renderable.h"

namespace engine {

// A picture in the world, by resource path ("sword origin/12"), centred on its object.
class SpriteRenderer : public Renderable {
public:
    explicit SpriteRenderer(std::string sprite = {}, Vec2 size = {1, 1}) : sprite_(std::move(sprite)), size_(size) {}

    const std::string& sprite() const { return sprite_; }
    void setSprite(std::string sprite) { sprite_ = std::move(sprite); }
    Vec2 size() const { return size_; }  // world units
    void setSize(Vec2 size) { size_ = size; }
    bool flipX = false;

    void draw(DrawContext& context) override;

private:
    std::string sprite_;
    Vec2 size_;
};

// Pictures are rasterised at the size they are shown, rounded up so that a scale tween does not
// rasterise them anew every frame.
int rasterSize(float devicePixels);

}  // namespace engine
