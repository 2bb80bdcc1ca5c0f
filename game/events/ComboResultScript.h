#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class Text;
}

namespace game {

// The combo result popup of a candy run: the combo count, the medals it earns, and a count-down that
// takes the reward and closes the popup after five seconds. The reward is taken once per showing.
class ComboResultScript : public engine::Component {
public:
    static constexpr int kAutoCloseSeconds = 5;
    static constexpr float kPayDelay = 1.5f;  // seconds of scaled time, while the medals fly

    engine::Text* txtComboCount = nullptr;
    engine::Text* txtGetMedal = nullptr;
    engine::Text* txtLabelDesc = nullptr;
    engine::Text* txtDesc = nullptr;
    bool isClick = false;  // the reward of this showing was taken
    uint64_t finalMedal = 0;
    engine::RoutineHandle coCoAfter5SecClickBtnLater;

    // Bound to the showing of the popup: takes the run's combo count and writes it and the reward.
    void SetText();
    void StartCoAfter5SecClickBtnLater();
    engine::Routine CoAfter5SecClickBtnLater();
    // Bound to the confirm button; the count-down calls it too.
    void ClickBtnConfirm();
    void DelayGetMedal();
    void GenBatCoinInCenter(uint64_t medals);
    // The medals a combo earns: the combo times a multiplier that grows with it.
    static uint64_t CalcResultMedal(uint64_t input);

    void checkScene(engine::SceneCheck& check) const override;

protected:
    void awake() override;

private:
    void showSecondsLeft(int seconds);
};

}  // namespace game
