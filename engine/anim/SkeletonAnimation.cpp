/*
 * Draws a skeleton's picture, and the parts its clips show over it, in the pose its animation
 * state gives. The state is built by initialize(), at the latest on the first call of state(), and
 * update() moves it on by the frame's time. draw() takes the pose afresh and hands the posed
 * transform and the tint to drawParts(), so parts move and fade with the skeleton. The checks at
 * the end compare the clip and event names a component relies on with the data.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneCheck.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void SkeletonAnimation::initialize(bool overwrite) {
    if (state_ && !overwrite) return;
    if (!data_) runtime().log().warning("skeleton on \"" + gameObject().name() + "\" has no data");
    // Built even without data, so state() has something to return. With overwrite this replaces
    // the old state, and its entries and the handlers connected to it go too.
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
    // Fully faded out, the skeleton draws no parts either, as their alpha is a multiple of this
    // one.
    if (tint.a <= 0) return;
    const Affine mirror = Affine::scaling(flipX ? -1.0f : 1.0f, 1);
    // Puts the pivot on the local origin: size 2 by 2 with pivot (0.5, 0.5) gives a rectangle from
    // (-1, -1), 2 wide and 2 high.
    const Rect picture{-data_->pivot.x * size.x, -data_->pivot.y * size.y, size.x, size.y};
    const Affine toDevice = context.toDevice * mirror;
    // Rasterised at its size at rest, so the motion does not ask for a new picture every frame.
    const Rect rest = boundsOf(deviceQuad(toDevice, picture));
    const Texture& texture = context.device.textures().get(data_->sprite, rasterSize(rest.w), rasterSize(rest.h));
    // The pose comes after the mirror, so flipX turns the motion round as well: an offset of 0.25
    // at width 2 moves the picture by -0.5 instead of 0.5.
    const Affine posed = toDevice * current.affine(size);
    context.device.drawTexture(texture, deviceQuad(posed, picture), {0, 0, 1, 1}, tint);
    if (state_) drawParts(context, posed, tint);
}

void SkeletonAnimation::drawParts(DrawContext& context, const Affine& posed, Color tint) const {
    for (const AnimationState::ShownPart& shown : state_->shownParts()) {
        const ClipPart& part = *shown.part;
        if (part.sprite.empty()) continue;
        // The part's own motion runs over its window, not over the whole clip.
        const Pose pose = poseAt(part.motion, shown.t);
        const Color partTint{tint.r * pose.tint.r, tint.g * pose.tint.g, tint.b * pose.tint.b, tint.a * pose.tint.a};
        if (partTint.a <= 0) continue;
        const Vec2 partSize{part.size.x * size.x, part.size.y * size.y};
        // Places the part's pivot in the posed skeleton. At skeleton size 2 by 2, an offset of
        // (0.5, 0) puts it 1 unit along x, and a part size of 0.5 makes it 1 unit wide.
        const Affine at = posed * Affine::trs({part.offset.x * size.x, part.offset.y * size.y, 0}, 0, {1, 1, 1});
        const Rect picture{-part.pivot.x * partSize.x, -part.pivot.y * partSize.y, partSize.x, partSize.y};
        // Leaves out the part's own motion, which comes in only at the draw call, so that motion
        // does not change the texture size asked for.
        const Rect rest = boundsOf(deviceQuad(at, picture));
        const Texture& texture = context.device.textures().get(part.sprite, rasterSize(rest.w), rasterSize(rest.h));
        context.device.drawTexture(texture, deviceQuad(at * pose.affine(partSize), picture), {0, 0, 1, 1}, partTint);
    }
}

void SkeletonAnimation::checkScene(SceneCheck& check) const {
    // A skeleton with no starting animation passes even without data.
    if (!startingAnimation.empty()) requireAnimations(check, *this, "skeleton", this, {startingAnimation});
}

void requireAnimations(SceneCheck& check, const Component& owner, std::string_view field,
                       const SkeletonAnimation* skeleton, std::initializer_list<std::string_view> clips,
                       std::initializer_list<std::string_view> events) {
    check.require(owner, field, skeleton);
    // Without a skeleton or its data there are no names to compare, so the check ends early;
    // otherwise each missing clip or event is reported separately.
    if (!skeleton) return;
    const SkeletonData* data = skeleton->skeletonData();
    if (!data) return check.fail(owner, std::string(field) + " has no skeleton data");
    for (std::string_view clip : clips)
        if (!data->findClip(clip))
            check.fail(owner, std::string(field) + " (" + data->name + ") has no clip \"" + std::string(clip) + "\"");
    for (std::string_view event : events)
        if (!data->hasEvent(event))
            check.fail(owner, std::string(field) + " (" + data->name + ") has no event \"" + std::string(event) + "\"");
}

}  // namespace engine
