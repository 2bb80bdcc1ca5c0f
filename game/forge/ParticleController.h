#pragma once

#include "engine/core/Component.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// The particle effects of the raid potions: one system per potion, played while its potion runs.
// Scene bindings start and stop them (entering and leaving the raid, using a potion).
class ParticleController : public engine::Component {
public:
    void checkScene(engine::SceneCheck& check) const override;

    engine::ParticleSystem* ps1 = nullptr;
    engine::ParticleSystem* ps2 = nullptr;
    engine::ParticleSystem* ps3 = nullptr;
    engine::ParticleSystem* ps4 = nullptr;

    void StartParticle();
    void DelayParticleStart();
    void StopParticle();

protected:
    void awake() override;
};

}  // namespace game
