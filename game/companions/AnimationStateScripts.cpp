/*
 * Ties an animation state to a skeleton clip: awake registers a callback that plays the clip
 * whenever the state is entered.
 */
#include "game/companions/AnimationStateScripts.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneCheck.h"

namespace game {

void AnimationStateScript::awake() {
    auto* animator = gameObject().getComponent<engine::Animator>();
    if (!animator) return;
    animator->onStateEnter(state, [this](engine::Animator& machine) {
        // The skeleton is looked up on each entry, so an object without one just plays nothing;
        // checkScene is where its absence is reported.
        if (auto* skeleton = machine.gameObject().getComponent<engine::SkeletonAnimation>())
            skeleton->state().setAnimation(0, clip_, loop_);
    });
}

void AnimationStateScript::checkScene(engine::SceneCheck& check) const {
    check.require(*this, "animator", gameObject().getComponent<engine::Animator>());
    engine::requireAnimations(check, *this, "skeleton", gameObject().getComponent<engine::SkeletonAnimation>(), {clip_});
}

}  // namespace game
