/*
 * Launches spirit 3's arrow and steers it to the bat. Func creates the arrow, start picks the
 * target and the launch distance, and update turns, tests for a hit and moves, in that order. A
 * hit, a lost target or the lifetime timer destroys the arrow.
 */
#include "game/companions/ArrowScript.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"
#include "game/Func.h"
#include "game/events/BatEventScript.h"
#include "game/shell/SoundManager.h"

namespace game {

namespace {

constexpr float kLifetimeSeconds = 10;
constexpr float kHitReach = 0.4f;  // world units, in x and in y
constexpr float kAcceleration = 2;

engine::Vec3 worldPointOf(const engine::Component& c, const engine::GameObject& object) {
    return c.runtime().service<engine::RenderSystem>().worldPointOf(object);
}

}  // namespace

void Func::ShootArrowMoveToUi() {
    if (!arrow || !shotPoint) {
        runtime().log().warning("the scene has no arrow or shot point for spirit 3");
        return;
    }
    scene().instantiate(arrow, arrowParent, shotPoint->transform().position(), {}, "arrow");
}

// The order matters: the lifetime token has to be tested before the raw pointer is followed, since
// the bat's object may already be gone.
bool ArrowScript::hasTarget() const { return target && !targetLife_.expired() && !target->isDestroyed(); }

void ArrowScript::start() {
    target = scene().findWithTag("bat");
    if (!target) {
        scene().destroy(gameObject());
        return;
    }
    targetLife_ = target->lifetime();
    speed = 0;
    if (auto* sound = scene().instance<SoundManager>()) sound->AppearCoinSound();
    dis = (worldPointOf(*this, *target) - transform().position()).length();
    invoke([this] { DelayDestroy(); }, kLifetimeSeconds);
}

void ArrowScript::DelayDestroy() { scene().destroy(gameObject()); }

void ArrowScript::update() {
    // Guards against a further step after the timer or a hit has destroyed the arrow.
    if (gameObject().isDestroyed()) return;
    if (!hasTarget()) {
        scene().destroy(gameObject());
        return;
    }
    const engine::Vec3 goal = worldPointOf(*this, *target);
    const engine::Vec3 position = transform().position();
    // The arrow's picture points along +x.
    transform().setEulerAngles({0, 0, std::atan2(goal.y - position.y, goal.x - position.x) * engine::kRadToDeg});
    if (std::fabs(goal.x - position.x) <= kHitReach && std::fabs(goal.y - position.y) <= kHitReach) {
        if (auto* bat = target->getComponent<BatEventScript>()) bat->ClickBat();
        scene().destroy(gameObject());
        return;
    }
    speed += kAcceleration * runtime().deltaTime();
    // The step is a share of the distance still left, not of `dis`. With dis 10 and a speed of 0.5
    // the arrow covers 5% of the rest in this frame. A zero launch distance gives 1, a jump
    // straight to the goal, and avoids dividing by zero.
    const float t = dis > 0 ? speed / dis : 1;
    transform().setPosition({position.x + (goal.x - position.x) * t, position.y + (goal.y - position.y) * t, 0});
}

}  // namespace game
