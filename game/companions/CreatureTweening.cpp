/*
 * Checks the open page every half second while enabled and tweens the object to that page's
 * height. Other pages set no target, so it stays where it is or finishes its move.
 */
#include "game/companions/CreatureTweening.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "game/Func.h"

namespace game {

void CreatureTweening::onEnable() { startRoutine(coFollowPage()); }

void CreatureTweening::onDisable() { stopAllRoutines(); }

engine::Routine CreatureTweening::coFollowPage() {
    co_await engine::waitSeconds(1);
    while (true) {
        co_await engine::waitSeconds(0.5);
        const Func* func = scene().instance<Func>();
        if (!func) continue;
        std::optional<float> target;
        if (func->currentPage == Func::PAGE::REINFORCE) target = kForgeHeight;
        else if (func->currentPage == Func::PAGE::RAID) target = kRaidHeight;
        // The wait stands at the top of the loop, so skipping here still pauses.
        if (!target || transform().localPosition().y == *target) continue;
        if (move_.isActive()) {
            if (moveTarget_ == *target) continue;
            // The old move must end first, or two tweens would pull the height towards different
            // ends.
            move_.kill();
        }
        moveTarget_ = *target;
        move_ = runtime()
                    .service<engine::TweenManager>()
                    .localMoveY(gameObject(), *target, kMoveSeconds)
                    .setEase(engine::Ease::OutQuart);
    }
}

}  // namespace game
