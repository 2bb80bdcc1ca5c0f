#pragma once

#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
struct AnimationEvent;
}  // namespace engine

namespace game {

// The hatched creature: every three seconds it hammers the sword on the forge page or breathes fire
// on the boss on the raid page, with the animations of its current form. The hits come from the
// animations' "hammerHit" and "fireHit" events.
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

    // The form's fire breath ("action1") and hammering ("action2"), then back to its looping idle.
    void Action_01_FireBreath(int form);
    void Action_02_Hammering(int form);
    // A hit event of a form's animation: fire hits the boss off the forge page, hammer blows hit the
    // sword on the forge page; nothing while the forge page is covered by a popup, except fire.
    void AnimationState_Event(const engine::AnimationEvent& event);

    void checkScene(engine::SceneCheck& check) const override;

protected:
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;

private:
    engine::SkeletonAnimation* skeletonOf(int form) const;
    void playAction(int form, std::string_view clip);
    void fadeForms(float alpha);
};

}  // namespace game
