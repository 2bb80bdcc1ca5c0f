#pragma once

#include "game/effects/OneShot.h"

namespace game {

// A floating number of the forge (and the medal counters): each time its pool hands it out, every
// label below it pops in, rises and fades, and then the number goes back to its pool. Child 0 is the
// number that the game writes; a critical number has its caption as child 1.
class FloatingNumber : public OneShot {
public:
    float rise = 1;       // units over the whole lifetime
    float pop = 0.5f;     // scale it swells from, of the built scale
    float popTime = 0.25f;
    float fadeDelay = 0.35f;

protected:
    void awake() override;
};

}  // namespace game
