#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// The hatched creature: every three seconds it hammers the sword on the forge page or breathes fire
// on the boss on the raid page, with the animations of its current form, which the spirit controller
// plays. The hits come from the animations' "hammerHit" and "fireHit" events, which it handles too.
class Creature : public engine::Component {
public:
    enum class CREATURE_STATUS { IDLE = 0, ACTION1 = 1, ACTION2 = 2 };
    static constexpr float kFadeSeconds = 2;

    // Forms 1-3, also the object's first three children, each with a skeleton whose clips are
    // "idle" (looping), "action1" (fire breath) and "action2" (hammering).
    std::array<engine::GameObject*, 3> creatures{};
    engine::RoutineHandle coCoCreatureAiPlay;
    CREATURE_STATUS creatureCurrentStatus = CREATURE_STATUS::IDLE;

    void StartCoCoCreatureAiPlay();
    engine::Routine CoCreatureAiPlay();
    void CurrentCreatureSet();
    void CreatureHammering();
    void CreatureFireBreath();

    // The form's fire breath and hammering, through the spirit controller.
    void Action_01_FireBreath(int form);
    void Action_02_Hammering(int form);

    void checkScene(engine::SceneCheck& check) const override;

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    void fadeForms(float alpha);
};

}  // namespace game
