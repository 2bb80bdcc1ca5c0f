/*
 * Keeps a physics body and its object's transform in agreement, in both directions. awake()
 * creates the body from the transform; beforeStep() then carries moves made by code to the body,
 * and afterStep() carries the simulation's moves back. remember() records both sides after each
 * transfer, so that neither direction mistakes the other's write for a new move. While there is no
 * body, velocity and force calls do nothing.
 */
#include "engine/physics/PhysicsBody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

PhysicsWorld& PhysicsBody::world() const { return runtime().service<PhysicsWorld>(); }

BodyType PhysicsBody::bodyType() const { return id_ ? world().type(id_) : definition_.type; }

void PhysicsBody::setBodyType(BodyType type) {
    // Kept in the definition as well, so a type set before awake() is the one the body is created
    // with.
    definition_.type = type;
    if (id_) world().setType(id_, type);
}

Vec2 PhysicsBody::velocity() const { return id_ ? world().velocity(id_) : Vec2{}; }

void PhysicsBody::setVelocity(Vec2 velocity) {
    if (id_) world().setVelocity(id_, velocity);
}

void PhysicsBody::addForce(Vec2 force) {
    if (id_) world().addForce(id_, force);
}

void PhysicsBody::addVelocityChange(Vec2 change) {
    if (id_) world().addVelocityChange(id_, change);
}

void PhysicsBody::awake() {
    BodyDef def = definition_;
    // The transform overrides any position and angle in the definition. The owner set below is
    // what objectOf() later finds.
    def.position = transform().position().xy();
    def.angle = transform().eulerAngles().z;
    def.owner = this;
    PhysicsWorld& physics = world();
    id_ = physics.createBody(def);
    for (const ColliderDef& collider : colliders_) physics.addCollider(id_, collider);
    remember();
}

void PhysicsBody::onEnable() {
    // The object may have been moved while disabled, so the body is placed before it rejoins the
    // simulation.
    moveBodyToTransform();
    world().setEnabled(id_, true);
}

void PhysicsBody::onDisable() {
    // Looked up with a null check, unlike world(), so that an object can be disabled when the
    // physics service is not there.
    if (PhysicsWorld* physics = runtime().findService<PhysicsWorld>()) physics->setEnabled(id_, false);
}

void PhysicsBody::onDestroy() {
    if (PhysicsWorld* physics = runtime().findService<PhysicsWorld>()) physics->destroyBody(id_);
    id_ = {};
}

void PhysicsBody::remember() {
    syncedPosition_ = transform().position().xy();
    syncedAngle_ = transform().eulerAngles().z;
    // Read back from the world instead of reusing the values sent, so that rounding there does not
    // look like a move in afterStep().
    bodyPosition_ = world().position(id_);
    bodyAngle_ = world().angle(id_);
}

void PhysicsBody::moveBodyToTransform() {
    const Vec2 position = transform().position().xy();
    const float angle = transform().eulerAngles().z;
    // The exact comparison is intended: an untouched transform gives the same values again, and
    // the body is then left undisturbed.
    if (position == syncedPosition_ && angle == syncedAngle_) return;
    world().setTransform(id_, position, angle);
    remember();
}

void PhysicsBody::beforeStep() { moveBodyToTransform(); }

void PhysicsBody::afterStep() {
    PhysicsWorld& physics = world();
    const Vec2 position = physics.position(id_);
    // A body that did not move leaves its transform exactly where code put it.
    if (position == bodyPosition_ && physics.angle(id_) == bodyAngle_) return;
    // The simulation is flat, so the object keeps its own z.
    transform().setPosition({position.x, position.y, transform().position().z});
    if (!definition_.fixedRotation) {
        Vec3 euler = transform().eulerAngles();
        euler.z = physics.angle(id_);
        transform().setEulerAngles(euler);
    }
    // Without this the next beforeStep() would take the transform just written for a move by code
    // and set the body's position again.
    remember();
}

GameObject* PhysicsBody::objectOf(BodyId body) const {
    // The cast gives null when the owner is missing or is not a PhysicsBody; the trigger signals
    // are then not emitted.
    auto* other = dynamic_cast<PhysicsBody*>(world().owner(body));
    return other ? &other->gameObject() : nullptr;
}

void PhysicsBody::triggerEntered(const TriggerContact& contact) {
    if (GameObject* other = objectOf(contact.otherBody)) onTriggerEnter.emit(*other);
}

void PhysicsBody::triggerExited(const TriggerContact& contact) {
    if (GameObject* other = objectOf(contact.otherBody)) onTriggerExit.emit(*other);
}

}  // namespace engine
