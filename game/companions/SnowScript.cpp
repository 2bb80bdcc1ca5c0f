/*
 * Starts two endless tweens, one for the object's fall and one for its first child's turn.
 */
#include "game/companions/SnowScript.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace game {

void SnowScript::StartSnowing() {
    auto& tweens = runtime().service<engine::TweenManager>();
    // Linear easing keeps the speed even, without slowing at each repeat.
    tweens.localMoveY(gameObject(), kFallTo, static_cast<float>(speedDrop)).setEase(engine::Ease::Linear).setLoops(-1);
    if (engine::GameObject* flakes = gameObject().child(0))
        tweens.rotateLocal(*flakes, {0, 0, 180}, static_cast<float>(speedRotate))
            .setEase(engine::Ease::Linear)
            .setLoops(-1);
}

}  // namespace game
