#pragma once

#include "engine/core/Component.h"

namespace game {

// On a pooled effect object: each time the pool hands the object out, it plays a hit or a forge sound.
class EffectSoundScript : public engine::Component {
public:
    enum class SOUNDTYPE { HIT = 0, FORGE = 1 };

    SOUNDTYPE soundType = SOUNDTYPE::HIT;
    // The pool activates its objects once when it makes them; that activation plays nothing.
    bool isFirstEnable = true;

protected:
    void onEnable() override;
};

}  // namespace game
