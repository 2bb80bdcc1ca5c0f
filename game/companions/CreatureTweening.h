#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

namespace game {

// Carries the acting creature to its place on the page shown: low beside the anvil on the forge,
// higher beside the boss on the raid.
class CreatureTweening : public engine::Component {
public:
    static constexpr float kForgeHeight = -110, kRaidHeight = 40;  // local heights
    static constexpr float kMoveSeconds = 1.5f;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    engine::Routine coFollowPage();

    // The move under way: a new one starts only when it has arrived, so moves never pile up.
    engine::TweenRef move_;
};

}  // namespace game
