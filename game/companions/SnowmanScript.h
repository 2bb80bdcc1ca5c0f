#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace game {

// The bought snowman: while it shows it makes medal coins every three seconds on the forge page.
class SnowmanScript : public engine::Component {
public:
    static constexpr float kFirstDelay = 1.5f, kInterval = 3;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    engine::Routine coProduce();
};

}  // namespace game
