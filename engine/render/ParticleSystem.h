#pragma once

#include <string>
#include <vector>

#include "engine/render/Renderable.h"

namespace engine {

// Sparks and glitter: small pictures (plain squares without one) thrown out of the object's
// position. Particles live in world space (on a canvas: its logical pixels), so they stay where they
// were thrown when the emitter moves. They advance in scaled time.
//
// One emission cycle lasts `duration`: `burstCount` particles at its start and `emissionRate` per
// second during it. A looping system repeats cycles until stop().
class ParticleSystem : public Renderable {
public:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
    };

    std::string sprite;
    float duration = 1;
    bool looping = false;
    float emissionRate = 0;
    int burstCount = 0;
    float lifetime = 1;
    float minSpeed = 1, maxSpeed = 2;
    float spreadAngle = 360;  // degrees, centred on the object's up direction
    Vec2 gravity{};
    float startSize = 0.2f, endSize = 0.2f;
    Color startColor = Color::white();
    Color endColor = Color::white().withAlpha(0);
    bool playOnEnable = false;
    int maxParticles = 256;

    void play();
    // Stops emitting; the particles in the air live out their lifetime.
    void stop();
    // Removes every particle at once.
    void clear();
    // Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    const std::vector<Particle>& particles() const { return particles_; }

    void draw(DrawContext& context) override;

protected:
    void onEnable() override;
    // A deactivated effect starts clean when it is used again.
    void onDisable() override;
    void lateUpdate() override;

private:
    void emit(int count);
    void startCycle();

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float cycleTime_ = 0;
    float pendingEmission_ = 0;  // the fraction of a particle carried to the next frame
};

}  // namespace engine
