#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace game {

// Asks for the bottom banner shortly after the scene starts.
class BottomBannerScript : public engine::Component {
public:
    engine::Routine RequestBanner();

protected:
    void start() override { startRoutine(RequestBanner()); }
};

}  // namespace game
