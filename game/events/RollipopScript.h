#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class ObjectPool;
class PhysicsBody;
}  // namespace engine

namespace game {

class RollipopEventScript;

// One candy of the candy mini-game, with a physics body whose trigger volume meets the bottom wall.
// Each activation by its pool puts it in play and each deactivation takes it out, counted by the
// event; the pool's own activation and deactivation while it fills count nothing.
class RollipopScript : public engine::Component {
public:
    static constexpr const char* kTag = "rollipop";
    static constexpr const char* kBottomWallTag = "bottom wall";
    static constexpr const char* kCoinGoalTag = "coinGoal";
    static constexpr const char* kResultPopup = "Popup Candy Combo Result";

    bool isFirstEnable = true;
    bool isFirstDisable = true;
    engine::ObjectPool* poolCoin = nullptr;  // found at payout time

    // A tap on the candy.
    void RollipopCleavage();
    // Pays the candy out: its medals fly to the counter, and it leaves the area.
    void LollipopMedalCreatAndMoveToUi();

    void checkScene(engine::SceneCheck& check) const override;

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    engine::PhysicsBody* body() const;
    RollipopEventScript* event() const;
};

}  // namespace game
