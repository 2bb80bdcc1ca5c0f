#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

// The brazier of the forge page: lit, it burns 10 medals a second while the forge shows and no popup
// is open, and doubles the hammering power from the first paid second until it goes out. Which of
// its two looks is active is its on/off state; nothing is stored.
class BrazierScript : public engine::Component {
public:
    static constexpr int kMedalsPerSecond = 10;

    engine::RoutineHandle coCoBrazierWorking;
    engine::GameObject* brazierEnableObj = nullptr;   // the lit look
    engine::GameObject* brazierDisableObj = nullptr;  // the unlit look

    // Shared by every brazier of the runtime; read by the hammering power.
    bool isBrazierWorking() const;

    void ClickBtnBrazier();
    void BrazierOnOff(bool onOff);
    void StartCoBrazierWorking();
    engine::Routine CoBrazierWorking();

    void checkScene(engine::SceneCheck& check) const override;

protected:
    void awake() override;

private:
    void setBrazierWorking(bool working);
};

}  // namespace game
