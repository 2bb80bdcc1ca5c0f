/*
 * Handles one pooled candy from activation to payout. Enabling and disabling it keep the event's
 * candy count and gravity in step, and the candy that brings the count to zero opens the result
 * popup. A tap asks the event for another candy and kicks this one upward. Touching the bottom
 * wall pays medals and then deactivates the candy, which leads back to the count through
 * onDisable.
 */
#include "game/events/RollipopScript.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/SceneCheck.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSoundPlayer.h"
#include "game/companions/SpiritController.h"
#include "game/data/DataManager.h"
#include "game/events/RollipopEventScript.h"
#include "game/shell/NamedElements.h"

namespace game {

namespace {

// Where a payout sets a candy before it leaves, far above the area.
constexpr engine::Vec3 kPaidOutPosition{0, 800, 0};
constexpr engine::Vec3 kSplitOffset{15, 0, 0};

}  // namespace

engine::PhysicsBody* RollipopScript::body() const { return gameObject().getComponent<engine::PhysicsBody>(); }

RollipopEventScript* RollipopScript::event() const { return scene().instance<RollipopEventScript>(); }

void RollipopScript::checkScene(engine::SceneCheck& check) const {
    check.require(*this, "PhysicsBody", body());
    if (!scene().findWithTag(kCoinGoalTag))
        check.fail(*this, std::string("no scene object tagged '") + kCoinGoalTag + "'");
}

void RollipopScript::awake() {
    runtime().service<engine::Operations>().add(*this, "RollipopScript.RollipopCleavage", [this] { RollipopCleavage(); });
    // Subscribed in awake rather than onEnable, so reuse from the pool does not add a second
    // handler and a second payout.
    if (engine::PhysicsBody* physics = body())
        physics->onTriggerEnter.subscribe([this](engine::GameObject& other) {
            if (!other.compareTag(kBottomWallTag)) return;
            LollipopMedalCreatAndMoveToUi();
            gameObject().setActive(false);
        });
}

void RollipopScript::onEnable() {
    if (isFirstEnable) {  // the pool's own activation while it fills
        isFirstEnable = false;
        return;
    }
    runtime().service<engine::UiSoundPlayer>().play("candy touch");
    if (RollipopEventScript* candies = event()) {
        // The count goes up first, because ApplyCandyGravity computes from it.
        candies->candyCount += 1;
        candies->ApplyCandyGravity();
    }
    // Let go from rest, whatever it did before it went back to its pool.
    if (engine::PhysicsBody* physics = body()) {
        physics->setBodyType(engine::BodyType::Kinematic);
        physics->setBodyType(engine::BodyType::Dynamic);
    }
}

void RollipopScript::onDisable() {
    if (isFirstDisable) {  // the pool's own deactivation while it fills
        isFirstDisable = false;
        return;
    }
    // Without this return, unloading the scene would count the candies down and open the result
    // popup.
    if (gameObject().isDestroyed()) return;  // going away with its scene
    RollipopEventScript* candies = event();
    if (!candies) return;
    // The count is unsigned, so going below zero would wrap to a huge number and block new
    // candies.
    if (candies->candyCount > 0) candies->candyCount -= 1;
    candies->ApplyCandyGravity();
    if (candies->candyCount == 0) showOrHideNamed(runtime(), kResultPopup, true, true);
}

void RollipopScript::RollipopCleavage() {
    runtime().service<engine::UiSoundPlayer>().play("candy touch");
    // At the longest combo this call has already paid out and deactivated the active candies when
    // it returns.
    if (RollipopEventScript* candies = event()) candies->SpawnRollipopClone(transform().localPosition() + kSplitOffset);
    const engine::Vec2 kick = RollipopEventScript::tapKick(runtime().random());
    if (engine::PhysicsBody* physics = body()) physics->addVelocityChange(kick);
}

// Leaves the candy active; both callers deactivate it right afterwards, and that is what takes it
// out of the count.
void RollipopScript::LollipopMedalCreatAndMoveToUi() {
    runtime().service<engine::UiSoundPlayer>().play("candy get");
    engine::GameObject* goal = scene().findWithTag(kCoinGoalTag);
    // The coin pool sits on the goal object itself. If either is missing no medals appear, but the
    // candy still moves away.
    poolCoin = goal ? goal->getComponent<engine::ObjectPool>() : nullptr;

    engine::Random& random = runtime().random();
    const auto* data = scene().instance<DataManager>();
    int count = 1;
    if (data && data->isBuySpirit_1()) {
        // Spirit 1 turns one medal into three to five.
        if (auto* spirits = scene().instance<SpiritController>()) spirits->S1_Action();
        // The upper bound 6 is left out, which gives the three to five.
        count = random.range(3, 6);
    }
    // Taken before the candy is moved away at the end; afterwards the medals would start from the
    // payout position far above.
    const engine::Vec3 at = runtime().service<engine::RenderSystem>().worldPointOf(gameObject());
    for (int i = 0; i < count; ++i) {
        const float x = random.range(-0.3f, 0.3f);
        const float y = random.range(0.0f, 0.6f);
        if (poolCoin) poolCoin->next(at + engine::Vec3{x, y, 0});
    }
    transform().setLocalPosition(kPaidOutPosition);
}

}  // namespace game
