#pragma once

#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace content::prefabs {

// The templates of the main scene's pools. Each pooled object plays itself when its pool hands it
// out and goes back by itself.

// A hammer blow on the shield: a flash, a hammer swing, sparks and a hit sound.
engine::Prefab hitEffect();
// Floating hammering numbers: child 0 the number; the critical one has its caption as child 1.
engine::Prefab hammeringNumber();
engine::Prefab criticalNumber();
// A level gained and a new sword: a ring of light over the shield, a banner and a burst.
engine::Prefab levelUp();
engine::Prefab swordChange();
// A medal flying to the medal counter, where it pays.
engine::Prefab flyingMedal();
// The sparkle on the medal counter when medals arrive.
engine::Prefab medalSparkle();
// The "+12" or "-300" beside a counter.
engine::Prefab balanceChange(engine::Color color);

}  // namespace content::prefabs
