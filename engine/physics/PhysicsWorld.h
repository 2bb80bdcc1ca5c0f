#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

class b2Body;
class b2Fixture;
class b2World;

namespace engine {

// The physics engine works in metres and is built for bodies of 0.1 to 10 m moving less than 2 m a
// step; our transforms are in pixels. Where things are and how big they are (positions, collider
// sizes and offsets) is given in the pixels of the transforms; how they move (velocities, forces,
// gravity) in metres, seconds and kilograms. The conversion happens only inside the world.
inline constexpr float kPixelsPerMetre = 100;

enum class BodyType { Static, Kinematic, Dynamic };

// Handles of bodies and colliders. A handle outlives what it names: once that is destroyed the
// handle is stale, reads give defaults and changes are ignored.
struct BodyId {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0: no body
    explicit operator bool() const { return generation != 0; }
    bool operator==(const BodyId&) const = default;
};
struct ColliderId {
    uint32_t slot = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    bool operator==(const ColliderId&) const = default;
};

// Who owns a body (a component, usually) hears from the world through this: the step about to run
// and the step done, to carry positions between its transform and the body, and the trigger
// contacts of the body's colliders.
struct TriggerContact;
class BodyOwner {
public:
    virtual void beforeStep() {}
    virtual void afterStep() {}
    virtual void triggerEntered(const TriggerContact&) {}
    virtual void triggerExited(const TriggerContact&) {}

protected:
    ~BodyOwner() = default;
};

struct BodyDef {
    BodyType type = BodyType::Dynamic;
    Vec2 position;      // pixels
    float angle = 0;    // degrees, counter-clockwise
    float mass = 0;     // kilograms; 0 takes the mass from the colliders' density
    float gravityScale = 1;
    bool fixedRotation = false;
    BodyOwner* owner = nullptr;
};

enum class ColliderShape { Box, Circle };

struct ColliderDef {
    ColliderShape shape = ColliderShape::Box;
    Vec2 size{100, 100};  // pixels: the box's width and height
    float radius = 50;    // pixels: the circle's
    Vec2 offset;          // pixels from the body's origin
    float density = 1;    // kilograms per square metre
    float friction = 0.2f;
    float restitution = 0;
    // A trigger volume takes no part in collisions; it reports what enters and leaves it.
    bool isTrigger = false;
    // Colliders of the same negative group never touch each other, trigger volumes included.
    int16_t group = 0;

    static ColliderDef box(Vec2 size, bool isTrigger = false) {
        ColliderDef def;
        def.size = size;
        def.isTrigger = isTrigger;
        return def;
    }
    static ColliderDef circle(float radius, bool isTrigger = false) {
        ColliderDef def;
        def.shape = ColliderShape::Circle;
        def.radius = radius;
        def.isTrigger = isTrigger;
        return def;
    }
};

// Another collider touching a trigger volume, or no longer touching it.
struct TriggerContact {
    ColliderId trigger;
    BodyId triggerBody;
    ColliderId other;
    BodyId otherBody;
};

// The scene's physics: Box2D behind handles, stepped on every fixed step (FramePhase::Physics). Contacts are collected
// while a step runs (the world cannot change then) and told to the trigger's owner after it; what
// happens between steps (a body disabled while touching a trigger) is told after the next step.
// Only enabled bodies with an owner hear anything.
class PhysicsWorld : public Service {
public:
    static constexpr Vec2 kDefaultGravity{0, -9.81f};

    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld() override;

    BodyId createBody(const BodyDef& def);
    void destroyBody(BodyId body);
    ColliderId addCollider(BodyId body, const ColliderDef& def);
    bool exists(BodyId body) const { return find(body) != nullptr; }
    BodyOwner* owner(BodyId body) const;

    BodyType type(BodyId body) const;
    // A change of type also stops the body, as a kinematic body let go starts from rest.
    void setType(BodyId body, BodyType type);
    // A disabled body leaves the simulation: it neither moves nor touches anything.
    void setEnabled(BodyId body, bool enabled);
    bool isEnabled(BodyId body) const;
    bool isAwake(BodyId body) const;

    Vec2 position(BodyId body) const;  // pixels
    float angle(BodyId body) const;    // degrees
    void setTransform(BodyId body, Vec2 position, float angle);
    Vec2 velocity(BodyId body) const;  // metres per second
    void setVelocity(BodyId body, Vec2 velocity);
    float mass(BodyId body) const;

    // A force in newtons that acts through the next step only, as a force added every step acts
    // continuously. It wakes the body; static and kinematic bodies ignore it.
    void addForce(BodyId body, Vec2 force);
    // Changes the velocity at once by `change` (metres per second), whatever the mass: an impulse
    // of mass × change. It wakes the body; static and kinematic bodies ignore it.
    void addVelocityChange(BodyId body, Vec2 change);

    Vec2 gravity() const { return gravity_; }
    // Wakes every body, so that sleeping ones feel the change.
    void setGravity(Vec2 gravity);

    // One step of simulated time: owners before, Box2D, owners after, then the trigger contacts.
    void step(double seconds);
    // Each fixed step of the frame, after the components' fixedUpdate.
    void runPhase() override { step(Runtime::kFixedDeltaTime); }

private:
    struct BodySlot {
        b2Body* body = nullptr;
        uint32_t generation = 0;
        float mass = 0;
        BodyOwner* owner = nullptr;
    };
    struct ColliderSlot {
        b2Fixture* fixture = nullptr;
        uint32_t generation = 0;
    };
    struct PendingContact {
        bool entered;
        TriggerContact contact;
    };
    class ContactCollector;

    const BodySlot* find(BodyId id) const;
    b2Body* body(BodyId id) const;
    void applyMass(const BodySlot& slot);
    void collect(b2Fixture* a, b2Fixture* b, bool entered);
    void deliverContacts();

    Vec2 gravity_ = kDefaultGravity;
    std::unique_ptr<ContactCollector> collector_;
    std::unique_ptr<b2World> world_;
    std::vector<BodySlot> bodies_;
    std::vector<uint32_t> freeBodies_;
    std::vector<ColliderSlot> colliders_;
    std::vector<uint32_t> freeColliders_;
    std::vector<PendingContact> pending_;
};

}  // namespace engine
