#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "game/Func.h"

namespace game {

// A sword left behind on the raid page: every 0.5 to 1.5 s it strikes the boss with the attack it
// has at its maximum level. Its id is its place among its siblings, 1-based.
class SwordAttackScript : public engine::Component {
public:
    bool isLeft = true;  // it stands left of the boss and strikes to the right
    int32_t swordId = 0;
    engine::Vec3 pos{};  // where its last hit showed
    Func::ValueAndIsCri attackingPowerAndIsCri{0, false};

    engine::Routine CoAttack();

    void checkScene(engine::SceneCheck& check) const override;

protected:
    void onEnable() override;

private:
    void attack(Func& func);
};

}  // namespace game
