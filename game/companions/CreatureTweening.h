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

    // The move under way and where it goes: a new one starts only when it has arrived or the page now
    // wants the creature elsewhere, so moves never pile up and a page change is followed at once.
    engine::TweenRef move_;
    float moveTarget_ = 0;
};

}  // namespace game
