

/*
 * Runs one sword's endless attack loop on the raid page. Enabling starts CoAttack, which waits,
 * derives the sword's id and picture from its sibling position, then tries to strike at random
 * intervals. Each strike nudges the sword, asks Func for the damage and shows that same result
 * beside it.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneCheck.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/NumberFormat.h"
#include "game/companions/SwordAttackScript.h"
#include "game/shell/NewPageController.h"
#include <string>

namespace game {

namespace {

constexpr double kFirstDelaySeconds = 0.5;
constexpr float kMinIntervalSeconds = 0.5, kMaxIntervalSeconds = 1.5;
constexpr float kPunch = 0.2f, kPunchSeconds = 0.2f;
constexpr int kPunchVibrato = 10;
constexpr float kPunchElasticity = 1;
constexpr engine::Vec3 kHitOffset{0.5f, 0.2f, 0};  // towards the boss

}  // namespace

void SwordAttackScript::checkScene(engine::SceneCheck& check) const {
    check.require(*this, "sprite", gameObject().getComponent<engine::SpriteRenderer>());
}

void SwordAttackScript::onEnable() { startRoutine(CoAttack()); }

engine::Routine SwordAttackScript::CoAttack() {
    co_await engine::waitSeconds(kFirstDelaySeconds);
    // The third sibling has index 2, so it gets id 3 and the picture "swordAi/03".
    swordId = gameObject().siblingIndex() + 1;
    if (auto* picture = gameObject().getComponent<engine::SpriteRenderer>())
        picture->setSprite("swordAi/" + engine::formatNumber(swordId, "00"));
    engine::Random& random = runtime().random();
    while (true) {
        co_await engine::waitSeconds(random.range(kMinIntervalSeconds, kMaxIntervalSeconds));
        // Looked up and tested anew each round: a failed test skips one strike but keeps the loop
        // alive, so attacks resume once the raid page is clear.
        Func* func = scene().instance<Func>();
        if (func && func->currentPage == Func::PAGE::RAID && !func->isBossDead && !isPopupOpen(scene()))
            attack(*func);
    }
}

void SwordAttackScript::attack(Func& func) {
    // Mirrors the punch and the hit offset: on the right, x becomes -0.2 and -0.5 while the height
    // stays 0.2.
    const float side = isLeft ? 1.0f : -1.0f;
    runtime().service<engine::TweenManager>().punchPosition(gameObject(), {kPunch * side, 0, 0}, kPunchSeconds,
                                                            kPunchVibrato, kPunchElasticity);
    pos = transform().position() + engine::Vec3{kHitOffset.x * side, kHitOffset.y, kHitOffset.z};
    attackingPowerAndIsCri = func.AttackMonster(true, swordId);
    func.GenEffectAndDamageAiInRaid_Vector3(pos, attackingPowerAndIsCri);
}

}  // namespace game
