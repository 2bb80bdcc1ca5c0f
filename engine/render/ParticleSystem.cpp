/*
 * Emits, moves and draws particles that live in world space, so those already out do not follow
 * the object when it moves. lateUpdate() ages and moves the live ones first and then emits, so new
 * particles start at age 0 in the frame they appear. Stopping ends only the emission; disabling
 * also removes the particles.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

// A cycle shorter than this would make a looping system spin through cycles within one frame.
constexpr float kShortestCycle = 0.01f;

// Undoes the linear part first and derives the offset from it: scale 2 with offset 10 inverts to
// scale 0.5 with offset -5, so 4 goes to 18 and back to 4. A flattened transform has no inverse
// and yields a default Affine.
Affine inverse(const Affine& m) {
    const float det = m.a * m.d - m.b * m.c;
    if (det == 0 || m.sz == 0) return {};
    Affine inv{m.d / det, -m.b / det, -m.c / det, m.a / det, 0, 0, 1 / m.sz, -m.tz / m.sz};
    inv.tx = -(inv.a * m.tx + inv.c * m.ty);
    inv.ty = -(inv.b * m.tx + inv.d * m.ty);
    return inv;
}

}  // namespace

void ParticleSystem::play() {
    emitting_ = true;
    startCycle();
}

void ParticleSystem::stop() { emitting_ = false; }

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::onEnable() {
    if (playOnEnable) play();
}

void ParticleSystem::onDisable() {
    stop();
    clear();
}

void ParticleSystem::startCycle() {
    cycleTime_ = 0;
    pendingEmission_ = 0;
    emit(burstCount);
}

void ParticleSystem::emit(int count) {
    const Vec2 origin = transform().position().xy();
    // Angle 0 points right, so 90 degrees are added to emit along the object's up direction.
    // Unrotated with a spread of 30, angles run from 75 to 105.
    const float up = transform().eulerAngles().z + 90;
    Random& random = runtime().effectsRandom();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        const float angle = (up + random.range(-spreadAngle / 2, spreadAngle / 2)) * kDegToRad;
        const float speed = random.range(minSpeed, maxSpeed);
        particles_.push_back({origin, Vec2{std::cos(angle), std::sin(angle)} * speed, 0});
    }
}

void ParticleSystem::lateUpdate() {
    const float dt = runtime().deltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        // The velocity is updated before the position uses it, which keeps the motion steadier
        // than the reverse order.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });

    const float cycle = std::max(duration, kShortestCycle);
    // Splits the frame at cycle ends: with a duration of 1, 0.9 already elapsed and a frame of
    // 0.3, it emits for 0.1, restarts with a burst and emits for the remaining 0.2.
    for (float left = dt; emitting_ && left > 0;) {
        const float step = std::min(left, cycle - cycleTime_);
        pendingEmission_ += emissionRate * step;
        // The fraction is carried over: 2.5 due emits 2 and keeps 0.5, so slow rates still emit at
        // high frame rates.
        const int due = static_cast<int>(pendingEmission_);
        pendingEmission_ -= static_cast<float>(due);
        emit(due);
        cycleTime_ += step;
        left -= step;
        if (cycleTime_ < cycle) continue;
        if (looping) startCycle();
        else emitting_ = false;
    }
}

void ParticleSystem::draw(DrawContext& context) {
    if (particles_.empty()) return;
    // The context's matrix includes the object's transform, which is cancelled here because the
    // particles are already in world space.
    const Affine worldToDevice = context.toDevice * inverse(transform().localToWorld());
    for (const Particle& p : particles_) {
        const float t = lifetime > 0 ? std::min(p.age / lifetime, 1.0f) : 1.0f;
        const Color shade = lerp(startColor, endColor, t);
        const Color tint{shade.r * color_.r, shade.g * color_.g, shade.b * color_.b,
                         shade.a * color_.a * context.alpha};
        if (tint.a <= 0) continue;
        const float size = lerp(startSize, endSize, t);
        // Built before the texture is chosen, since its size on the device decides the resolution
        // at which the sprite is fetched.
        const Quad quad = deviceQuad(worldToDevice, {p.position.x - size / 2, p.position.y - size / 2, size, size});
        const Rect bounds = boundsOf(quad);
        TextureCache& pictures = context.device.textures();
        const Texture& texture =
            sprite.empty() ? context.device.white() : pictures.get(sprite, rasterSize(bounds.w), rasterSize(bounds.h));
        context.device.drawTexture(texture, quad, {0, 0, 1, 1}, tint);
    }
}

}  // namespace engine
