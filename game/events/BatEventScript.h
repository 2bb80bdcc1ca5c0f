#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace game {

// A bat of the bat event (tagged "bat"): it darts about for 10 s of real time and pays coins of
// 50 medals for every tap, until its hit points run out.
class BatEventScript : public engine::Component {
public:
    bool isTestMode = false;  // stays after its lifetime
    int batHp = 100;          // taps left
    int batGetMedal = 0;      // medals per tap, paid in coins of 50

    void ClickBat();
    engine::Routine coBatAI_Move();
    engine::Routine TimeToDisappearTime();

    void checkScene(engine::SceneCheck& check) const override;

protected:
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDestroy() override;

private:
    void startLife();

    bool alive_ = false;  // its first frame has passed
    double leavesAt_ = 0;  // real time
};

}  // namespace game
