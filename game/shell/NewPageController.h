#pragma once

#include "engine/core/Component.h"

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
};

}  // namespace game
