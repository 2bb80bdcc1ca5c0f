#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace game {

class DataManager;

// The double-ability buff of the rewarded video: counts its remaining time down in real time.
class RewardScript : public engine::Component {
public:
    DataManager* dm = nullptr;
    engine::RoutineHandle coDoubleAblility;

    void StartCoDoubleAblilityStart(double addMin);
    void StopCoDoubleAblilityStart();
    engine::Routine CoDoubleAblilityStart(double addMin);

    void checkScene(engine::SceneCheck& check) const override;

protected:
    void awake() override;

private:
    void endBuff();
};

}  // namespace game
