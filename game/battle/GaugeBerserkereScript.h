#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

// The berserker gauge on the raid page: raid taps fill it, and the 100th starts berserker mode
// for iBerserkerModeSec seconds of scaled time (fire backdrop, the wandering berserker).
class GaugeBerserkereScript : public engine::Component {
public:
    void checkScene(engine::SceneCheck& check) const override;

    static constexpr int32_t berserkerTriggerCount = 100;

    bool isBerserker = false;
    int32_t iCurrentCount = 0;
    int32_t iBerserkerCount = 100;  // the fill's denominator, set in the scene
    engine::Image* imgFill = nullptr;
    int32_t iBerserkerModeSec = 10;  // set in the scene
    int32_t icurrentRemainSec = 0;
    engine::GameObject* backFire = nullptr;
    engine::GameObject* berserker = nullptr;
    engine::RoutineHandle coCoStartBerserkerMode;

    void IncreseBerserkerCount();
    void Init();
    void UiRefreshBerserker();
    void StartCoStartBerserkerMode();
    engine::Routine CoStartBerserkerMode();

protected:
    void awake() override;
    void start() override;
};

}  // namespace game
