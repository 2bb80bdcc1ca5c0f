/*
 * Turns each activation after the first into one random hit or forge sound, played through the
 * scene's SoundManager. Without a SoundManager nothing plays, and the first activation only clears
 * isFirstEnable.
 */
#include "game/shell/EffectSoundScript.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/shell/SoundManager.h"

namespace game {

void EffectSoundScript::onEnable() {
    if (isFirstEnable) {
        isFirstEnable = false;
        return;
    }
    SoundManager* sound = scene().instance<SoundManager>();
    if (!sound) return;
    if (soundType == SOUNDTYPE::HIT) {
        runtime().log().tagged("09172", "HIT");
        sound->HitSoundOneShotRandom();
        return;
    }
    runtime().log().tagged("09172", soundType == SOUNDTYPE::FORGE ? "FORGE" : "Default");
    sound->ForgeSoundOneShotRandom();
}

}  // namespace game
