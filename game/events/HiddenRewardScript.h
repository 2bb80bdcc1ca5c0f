#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace game {

// Three secret swipe codes on the forge page. Up opens a three-second window (of real time) and
// Down judges the Left and Right swipes recorded; a code entered right for the first time shows its
// reward popup, and a stored flag keeps it from showing again. The reward stays pending until it is
// taken, as a rewarded video's does. The window's end empties the record.
class HiddenRewardScript : public engine::Component {
public:
    static constexpr float kWindowSeconds = 3;

    std::vector<std::string> listCommand;  // "Left" and "Right", in the order swiped
    engine::RoutineHandle coLimit3Sec;

    void StartInputGesture();
    void StartLimit3Sec();
    engine::Routine CoLimit3Sec();
    void InputGesture(const std::string& leftOrRight);
    void FinishInputAndJudgmentGesture();
    // The reward popup's confirmation: pays the code's medals, which are no longer pending.
    void ClickConfirmReward(int medals);

protected:
    void awake() override;
};

}  // namespace game
