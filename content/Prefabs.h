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
// A level gained: a banner rising over the shield and a burst.
engine::Prefab levelUp();
// A new sword: the popup that pays the new sword's clear reward, with its banner and a burst.
engine::Prefab swordChange();
// A medal flying to the medal counter, where it pays.
engine::Prefab flyingMedal();
// A medal that scatters wide and flies to the medal counter only to show a reward; it pays nothing.
engine::Prefab decoyMedal();
// The sparkle on the medal counter when medals arrive.
engine::Prefab medalSparkle();
// The "+12" or "-300" beside a counter.
engine::Prefab balanceChange(engine::Color color);
// A raid hit on the boss: a slash, sparks and a hit sound.
engine::Prefab raidHitEffect();
// A raid damage number, animated by DamageTween: child 0 the number; the critical one has its caption
// as child 1.
engine::Prefab damageNumber(engine::Color color, engine::Color outline, bool critical);

}  // namespace content::prefabs
