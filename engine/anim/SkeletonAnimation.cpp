#include "engine/anim/SkeletonAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void SkeletonAnimation::initialize(bool overwrite) {
    if (state_ && !overwrite) return;
    if (!data_) runtime().log().warning("skeleton on \"" + gameObject().name() + "\" has no data");
    state_ = std::make_unique<AnimationState>(data_, runtime().log());
    if (data_ && !startingAnimation.empty()) state_->setAnimation(0, startingAnimation, startingLoop);
}

AnimationState& SkeletonAnimation::state() {
    if (!state_) initialize(false);
    return *state_;
}

void SkeletonAnimation::update() {
    if (state_) state_->update(runtime().deltaTime());
}

void SkeletonAnimation::draw(DrawContext& context) {
    if (!data_ || data_->sprite.empty()) return;
    const Pose current = pose();
    const Color tint{color_.r * current.tint.r, color_.g * current.tint.g, color_.b * current.tint.b,
                     color_.a * current.tint.a * context.alpha};
    if (tint.a <= 0) return;
    const Affine mirror = Affine::scaling(flipX ? -1.0f : 1.0f, 1);
    const Rect picture{-data_->pivot.x * size.x, -data_->pivot.y * size.y, size.x, size.y};
    const Affine toDevice = context.toDevice * mirror;
    // Rasterised at its size at rest, so the motion does not ask for a new picture every frame.
    const Rect rest = boundsOf(deviceQuad(toDevice, picture));
    const Texture& texture = context.device.textures().get(data_->sprite, rasterSize(rest.w), rasterSize(rest.h));
    const Quad quad = deviceQuad(toDevice * current.affine(size), picture);
    context.device.drawTexture(texture, quad, {0, 0, 1, 1}, tint);
}

}  // namespace engine
