#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/routine/Routine.h"

namespace game {

class BoxEventScript;

// The two timed events of the forge: about every three minutes a bat in the middle of the screen,
// about every five minutes a box at one of six places, unless one is still waiting. Both timers run
// in real time and let an appearance pass while the game is paused, another page shows or a popup
// is open.
class BoxAndBatEventScript : public engine::Component {
public:
    engine::Prefab boxEventObj;
    std::vector<engine::Prefab> batEventObjs;
    std::vector<engine::GameObject*> eventPositions;
    engine::GameObject* eventPositionCenter = nullptr;

    // A box object exists (shared by every scheduler of the runtime).
    static bool isExistBoxYet(engine::Runtime& runtime);
    static void setIsExistBoxYet(engine::Runtime& runtime, bool exists);

    void RandomAppearBox();
    void CenterAppearBat();
    engine::Routine CoEventBoxAppear();
    engine::Routine CoEventBatAppear();
    // A box that reached the centre while the camera slides offers its video once the slide has
    // arrived. The box may hide with the forge page meanwhile, so the scheduler waits for it.
    void OfferAfterTheSlide(BoxEventScript& box);

    void checkScene(engine::SceneCheck& check) const override;

protected:
    void awake() override;
    void start() override;

private:
    bool eventsMayAppear() const;
    engine::Routine CoOfferAfterTheSlide(BoxEventScript* box, std::weak_ptr<const void> boxLife);
    bool isTest() const;
};

}  // namespace game
