#pragma once

#include "engine/core/Component.h"

namespace game {

// The sparkle on the medal counter: it hides itself 1.2 s (scaled time) after each activation.
class GetCoinEffectScript : public engine::Component {
public:
    static constexpr float kShownSeconds = 1.2f;

    bool isFirstEnable = true;

protected:
    void onEnable() override;

private:
    engine::Routine hideLater();
};

}  // namespace game
