/*
 * Starts and stops four particle systems according to the potion flags of the raid. awake()
 * registers the three public methods as named operations. StartParticle only schedules
 * DelayParticleStart, which reads the flags and plays the matching systems, while StopParticle
 * ignores the flags and halts whatever is playing.
 */
#include "game/forge/ParticleController.h"

#include <array>
#include <utility>

#include "engine/core/Operations.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneCheck.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/RaidPotionFunctionScript.h"

namespace game {

namespace {

constexpr float kStartDelay = 0.5f;  // scaled seconds

}  // namespace

void ParticleController::checkScene(engine::SceneCheck& check) const {
    check.require(*this, "ps1", ps1);
    check.require(*this, "ps2", ps2);
    check.require(*this, "ps3", ps3);
    check.require(*this, "ps4", ps4);
}

void ParticleController::awake() {
    auto& ops = runtime().service<engine::Operations>();
    ops.add(*this, "ParticleController.StartParticle", [this] { StartParticle(); });
    ops.add(*this, "ParticleController.DelayParticleStart", [this] { DelayParticleStart(); });
    ops.add(*this, "ParticleController.StopParticle", [this] { StopParticle(); });
}

// The potion flags are read when the delay ends, not at this call, so a potion that starts within
// that half second still gets its effect.
void ParticleController::StartParticle() { invoke([this] { DelayParticleStart(); }, kStartDelay); }

void ParticleController::DelayParticleStart() {
    const RaidPotionFunctionScript* potions = scene().instance<RaidPotionFunctionScript>();
    if (!potions) return;
    const std::array<std::pair<bool, engine::ParticleSystem*>, 4> running{{
        {potions->isRemainPotion_01_buff, ps1},
        {potions->isRemainPotion_02_buff, ps2},
        {potions->isRemainPotion_03_buff, ps3},
        {potions->isRemainPotion_04_buff, ps4},
    }};
    // This pass only starts systems. One whose flag is off is left as it is, and an empty slot is
    // skipped.
    for (auto [isRunning, ps] : running)
        if (isRunning && ps) ps->play();
}

void ParticleController::StopParticle() {
    for (engine::ParticleSystem* ps : {ps1, ps2, ps3, ps4})
        if (ps && ps->isPlaying()) ps->stop();
}

}  // namespace game
