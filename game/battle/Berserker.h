#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

// The berserker of berserker mode: wanders over the raid view on random eased paths while its
// object is active, and a tap on its aim button fires an aimed hit at the boss from where it stands.
class Berserker : public engine::Component {
public:
    void checkScene(engine::SceneCheck& check) const override;

    engine::SkeletonAnimation* skelAniBerserker = nullptr;
    bool isHit = false;
    engine::RoutineHandle coCoBerserkerMove;

    void ClickAim();
    void HitBerserker();
    void StartCoBerserkerMove();
    engine::Routine CoBerserkerMove();

protected:
    void awake() override;
    void onEnable() override;
};

}  // namespace game
