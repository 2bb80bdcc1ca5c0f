#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/SceneCheck.h"
#include "engine/render/Renderable.h"

namespace engine {

// A skeleton drawn with the pose of its animation state. In the world its size is in world units;
// under a canvas the same component is the UI kind, sized in the canvas's pixels. The pose is
// applied at draw time only, so the Transform stays the game's, and colour and alpha tweens tint
// the whole skeleton.
class SkeletonAnimation : public Renderable {
public:
    explicit SkeletonAnimation(std::shared_ptr<const SkeletonData> data = nullptr, Vec2 size = {1, 1})
        : size(size), data_(std::move(data)) {}

    // Takes effect when the skeleton is next initialised with overwrite.
    void setSkeletonData(std::shared_ptr<const SkeletonData> data) { data_ = std::move(data); }
    const SkeletonData* skeletonData() const { return data_.get(); }

    // Builds the animation state from the data and starts the starting animation; a skeleton built
    // already keeps its state unless overwrite is set. Runs when the object is created.
    void initialize(bool overwrite);
    // Initialised with data: its animations can play.
    bool valid() const { return state_ && state_->data(); }
    // Initialises on first use.
    AnimationState& state();
    Pose pose() const { return state_ ? state_->pose() : Pose{}; }

    // Scene values: what plays on track 0 once initialised (nothing when empty).
    std::string startingAnimation;
    bool startingLoop = true;
    Vec2 size;
    bool flipX = false;  // mirrors the picture and its motion

    void draw(DrawContext& context) override;
    void checkScene(SceneCheck& check) const override;

protected:
    void awake() override { initialize(false); }
    void update() override;

private:
    void drawParts(DrawContext& context, const Affine& posed, Color tint) const;

    std::shared_ptr<const SkeletonData> data_;
    std::unique_ptr<AnimationState> state_;
};

// Reports what the owner needs of the skeleton in its field: set, with data, and with the clips it
// plays and the events it listens for.
void requireAnimations(SceneCheck& check, const Component& owner, std::string_view field,
                       const SkeletonAnimation* skeleton, std::initializer_list<std::string_view> clips,
                       std::initializer_list<std::string_view> events = {});

}  // namespace engine
