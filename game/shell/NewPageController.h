#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class Scene;
}  // namespace engine

namespace game {

// Counts the popups open over a page: 0 means none, and gameplay acts only then.
class NewPageController : public engine::Component {
public:
    enum class PAGE_STATUS { REINFORCE = 0, RAID = 1, ETC = 2 };

    int openPopupCount = 0;

    void OpenPopupCountChange(int change);
    void SetCurrentPAGE_STATUS(int enumIndex);
    PAGE_STATUS currentPAGE_STATUS() const;
    PAGE_STATUS beforePAGE_STATUS() const;

protected:
    void awake() override;

private:
    engine::Routine CoBuffLabelCatchUp();
};

// Gameplay acts only while no popup is open over the page.
bool isPopupOpen(const engine::Scene& scene);

}  // namespace game
