#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// A body of the physics world on an object: made when the object first becomes active, in the
// simulation while it is active, gone with it. The body follows its transform: where code puts the
// object, the body is before the next step; where a moving body goes, the transform follows after
// each step. Its position and angle are the transform's world position and z rotation, in the
// pixels of its space (the canvas for UI objects); the transform's scale does not size colliders.
class PhysicsBody : public Component, public BodyOwner {
public:
    explicit PhysicsBody(BodyDef definition = {}, std::vector<ColliderDef> colliders = {})
        : definition_(definition), colliders_(std::move(colliders)) {}

    BodyId id() const { return id_; }
    BodyType bodyType() const;
    // Stops the body as it changes its type.
    void setBodyType(BodyType type);
    Vec2 velocity() const;  // metres per second
    void setVelocity(Vec2 velocity);
    // A force in newtons for the next step; call it every step for a continuous force.
    void addForce(Vec2 force);
    // Changes the velocity by `change` metres per second, whatever the mass.
    void addVelocityChange(Vec2 change);

    // The object of another body's collider as it enters or leaves a trigger volume of this body.
    Signal<GameObject&> onTriggerEnter;
    Signal<GameObject&> onTriggerExit;

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void beforeStep() override;
    void afterStep() override;
    void triggerEntered(const TriggerContact& contact) override;
    void triggerExited(const TriggerContact& contact) override;

    PhysicsWorld& world() const;
    void moveBodyToTransform();
    void remember();
    GameObject* objectOf(BodyId body) const;

    BodyDef definition_;
    std::vector<ColliderDef> colliders_;
    BodyId id_;
    // The transform as the body last saw it (a difference is a move made by code), and the body as
    // the transform last saw it (a difference is a move of the simulation).
    Vec2 syncedPosition_;
    float syncedAngle_ = 0;
    Vec2 bodyPosition_;
    float bodyAngle_ = 0;
};

}  // namespace engine
