#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace game {

class SpiritController;

// Spirit 1 wanders round the forge and now and then shows its second idle; it cheers medals
// through SpiritController::S1_Action. Its routines start on its first active frame.
class Spirit1AiMotionScript : public engine::Component {
public:
    engine::RoutineHandle coCoMotionAiIdle2;

    engine::Routine CoMotionAi();
    engine::Routine CoMotionAiIdle2();

protected:
    void start() override;
};

// Spirit 2 works the anvil: every 5 to 10 s an action phase of 1.5 s triples hammering power.
class Spirit2AiMotionScript : public engine::Component {
public:
    engine::RoutineHandle coCoMotionAi;
    engine::RoutineHandle coCoFever2Sec;

    engine::Routine CoMotionAi();
    engine::Routine CoFever2Sec();
    void StartCoFever2Sec();

protected:
    void onEnable() override;
    void onDisable() override;
};

// Spirit 3, the archer: on the forge it watches for a bat, aims by the bat's height and shoots.
class Spirit3AiMotionScript : public engine::Component {
public:
    engine::RoutineHandle coCoWaitForBatToAttack;
    engine::RoutineHandle coCoShot;

    engine::Routine CoStartWatching();
    engine::Routine CoWaitForBatToAttack();
    engine::Routine CoShot();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void lookForBat();
};

}  // namespace game
