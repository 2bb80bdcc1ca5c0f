/*
 * Spawns the candies of the mini-game, counts the taps and sets gravity by the number of candies
 * in play. The candies themselves raise and lower candyCount when they are enabled and disabled,
 * then call ApplyCandyGravity. A tapped candy calls SpawnRollipopClone, which adds another one or,
 * at the longest combo, pays out and removes them all.
 */
#include "game/events/RollipopEventScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/SceneCheck.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/pool/ObjectPool.h"
#include "engine/ui/NumberFormat.h"
#include "game/events/RollipopScript.h"
#include "game/forge/ForgeSupport.h"

namespace game {

namespace {

constexpr engine::Vec2 kFirstKick{0, 150};  // newtons for one step
// Comes on top of the 15 the tapped candy adds itself: tapped at local x 100, the new one appears
// at 150.
constexpr engine::Vec3 kCloneOffset{35, 0, 0};

}  // namespace

engine::Vec2 RollipopEventScript::tapKick(engine::Random& random) {
    // The integer range leaves out its upper bound, so x is -2 to 1 and y is 6 or 7.
    const int a = random.range(-2, 2);
    const int b = random.range(6, 8);
    return {static_cast<float>(a), static_cast<float>(b)};
}

void RollipopEventScript::awake() {
    scene().registerInstance(*this);
    auto& operations = runtime().service<engine::Operations>();
    operations.add(*this, "RollipopEventScript.SpawnRollipop", [this] { SpawnRollipop(); });
}

void RollipopEventScript::checkScene(engine::SceneCheck& check) const {
    check.require(*this, "rollipopPool", rollipopPool);
    check.require(*this, "comboPool", comboPool);
    if (!scene().findIncludingInactive(kArea)) check.fail(*this, std::string("no scene object '") + kArea + "'");
}

engine::GameObject* RollipopEventScript::area() const {
    engine::GameObject* found = scene().find(kArea);
    if (!found) runtime().log().warning(std::string("no scene object '") + kArea + "' for the candies");
    return found;
}

engine::Vec3 RollipopEventScript::origin() const {
    const engine::GameObject* candyArea = area();
    return candyArea ? candyArea->transform().position() : engine::Vec3{};
}

void RollipopEventScript::SpawnRollipop() {
    if (!rollipopPool) return;
    engine::GameObject* candy = rollipopPool->next(origin());
    if (auto* body = candy->getComponent<engine::PhysicsBody>()) body->addForce(kFirstKick);
}

void RollipopEventScript::SpawnRollipopClone(engine::Vec3 pos) {
    // The tap counts even when the limit below keeps a new candy from coming.
    comboTouch += 1;
    if (comboPool) showNumber(comboPool, origin(), engine::formatNumber(comboTouch, "#,###"));

    if (comboTouch >= kLongestCombo) {
        // The run ends at once: every candy in play pays and leaves.
        for (engine::GameObject* candy : scene().findAllWithTag(RollipopScript::kTag)) {
            if (auto* script = candy->getComponent<RollipopScript>()) script->LollipopMedalCreatAndMoveToUi();
            candy->setActive(false);
        }
        return;
    }
    // With exactly 15 in play one more still comes, so taps can bring the count to 16.
    if (candyCount > kMostCandiesCounted || !rollipopPool) return;
    engine::GameObject* candy = rollipopPool->next(origin());
    // The parent is set first because the position below is local to the candy area.
    if (engine::GameObject* candyArea = area()) candy->setParent(candyArea);
    candy->transform().setLocalPosition(pos + kCloneOffset);
    if (auto* body = candy->getComponent<engine::PhysicsBody>()) body->addVelocityChange(tapKick(runtime().random()));
}

void RollipopEventScript::ApplyCandyGravity() {
    if (candyCount > kMostCandiesCounted) return;
    // One candy gives -6 and fifteen give -20; the sixteenth leaves it at -20. This is the gravity
    // of the whole physics world.
    runtime().service<engine::PhysicsWorld>().setGravity({0, -(5 + static_cast<float>(candyCount))});
}

}  // namespace game
