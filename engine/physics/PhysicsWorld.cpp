/*
 * Runs a Box2D world behind slot-and-generation handles, turning pixels and degrees into metres
 * and radians on the way in and back on the way out. A slot's generation rises each time it is
 * filled, so a handle to its earlier holder no longer resolves. Box2D's contact callbacks only
 * append to pending_, whether they fire during a step or while a body is destroyed, disabled or
 * retyped. step() empties that list after the owners' afterStep calls.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <utility>

namespace engine {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// For positions and sizes only: 250 pixels become 2.5 metres. Velocities, forces and gravity go
// through toB2 unscaled, as they are in metres already.
b2Vec2 toMetres(Vec2 pixels) { return {pixels.x / kPixelsPerMetre, pixels.y / kPixelsPerMetre}; }
Vec2 toPixels(b2Vec2 metres) { return {metres.x * kPixelsPerMetre, metres.y * kPixelsPerMetre}; }
b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

b2BodyType toB2(BodyType type) {
    switch (type) {
        case BodyType::Static: return b2_staticBody;
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Dynamic: return b2_dynamicBody;
    }
    return b2_staticBody;
}

BodyType fromB2(b2BodyType type) {
    switch (type) {
        case b2_staticBody: return BodyType::Static;
        case b2_kinematicBody: return BodyType::Kinematic;
        case b2_dynamicBody: return BodyType::Dynamic;
    }
    return BodyType::Static;
}

// Slots are kept in the user data: a body's slot index, a fixture's slot index plus one.
uint32_t slotOf(b2Body* body) { return static_cast<uint32_t>(body->GetUserData().pointer); }
uint32_t slotOf(b2Fixture* fixture) { return static_cast<uint32_t>(fixture->GetUserData().pointer - 1); }

}  // namespace

// Box2D reports contacts from inside the step and from destroying or disabling bodies.
class PhysicsWorld::ContactCollector : public b2ContactListener {
public:
    explicit ContactCollector(PhysicsWorld& world) : world_(world) {}
    void BeginContact(b2Contact* contact) override { report(contact, true); }
    void EndContact(b2Contact* contact) override { report(contact, false); }

private:
    void report(b2Contact* contact, bool entered) {
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        // Two overlapping triggers give two entries, one from each side, so both owners can hear
        // of it. A contact between two solid fixtures gives none.
        if (a->IsSensor()) world_.collect(a, b, entered);
        if (b->IsSensor()) world_.collect(b, a, entered);
    }

    PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld(Runtime&)
    : Service(FramePhase::Physics),
      collector_(std::make_unique<ContactCollector>(*this)), world_(std::make_unique<b2World>(toB2(gravity_))) {
    world_->SetContactListener(collector_.get());
}

// Members go in reverse order of declaration, so the slot vectors are destroyed before world_; a
// contact reported at that point would index them in collect().
PhysicsWorld::~PhysicsWorld() {
    // Tearing the world down reports nothing to the owners, which may be gone already.
    world_->SetContactListener(nullptr);
}

const PhysicsWorld::BodySlot* PhysicsWorld::find(BodyId id) const {
    if (!id || id.slot >= bodies_.size()) return nullptr;
    const BodySlot& slot = bodies_[id.slot];
    // After destroyBody the generation still matches, and only the null body rejects the handle.
    // Once slot 3 is reused its generation goes from 1 to 2, and handle {3, 1} fails on that
    // instead.
    return slot.body && slot.generation == id.generation ? &slot : nullptr;
}

b2Body* PhysicsWorld::body(BodyId id) const {
    const BodySlot* slot = find(id);
    return slot ? slot->body : nullptr;
}

BodyOwner* PhysicsWorld::owner(BodyId body) const {
    const BodySlot* slot = find(body);
    return slot ? slot->owner : nullptr;
}

BodyId PhysicsWorld::createBody(const BodyDef& def) {
    uint32_t index;
    if (!freeBodies_.empty()) {
        index = freeBodies_.back();
        freeBodies_.pop_back();
    } else {
        index = static_cast<uint32_t>(bodies_.size());
        bodies_.emplace_back();
    }
    b2BodyDef b2def;
    b2def.type = toB2(def.type);
    b2def.position = toMetres(def.position);
    b2def.angle = def.angle * kDegToRad;
    b2def.gravityScale = def.gravityScale;
    b2def.fixedRotation = def.fixedRotation;
    b2def.userData.pointer = index;
    BodySlot& slot = bodies_[index];
    slot.body = world_->CreateBody(&b2def);
    // A new slot starts at generation 0, so its first body gets 1, which tells its handle from an
    // empty one.
    slot.generation += 1;
    slot.mass = def.mass;
    slot.owner = def.owner;
    applyMass(slot);
    return {index, slot.generation};
}

void PhysicsWorld::destroyBody(BodyId id) {
    b2Body* b = body(id);
    if (!b) return;
    // Collider slots are released first, while the fixtures can still be walked. Generations stay
    // unchanged until reuse, so the exits that DestroyBody reports through collect() still carry
    // this body's ids. On delivery, those with this body as the trigger are dropped; those with it
    // as the other side can still be told.
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        ColliderSlot& collider = colliders_[slotOf(f)];
        collider.fixture = nullptr;
        freeColliders_.push_back(slotOf(f));
    }
    world_->DestroyBody(b);
    bodies_[id.slot].body = nullptr;
    bodies_[id.slot].owner = nullptr;
    freeBodies_.push_back(id.slot);
}

ColliderId PhysicsWorld::addCollider(BodyId id, const ColliderDef& def) {
    b2Body* b = body(id);
    if (!b) return {};
    b2PolygonShape box;
    b2CircleShape circle;
    b2Shape* shape = nullptr;
    if (def.shape == ColliderShape::Box) {
        // SetAsBox takes half extents: a size of 100 by 100 pixels gives 0.5 by 0.5 metres.
        const b2Vec2 half = toMetres(def.size * 0.5f);
        box.SetAsBox(half.x, half.y, toMetres(def.offset), 0);
        shape = &box;
    } else {
        circle.m_radius = def.radius / kPixelsPerMetre;
        circle.m_p = toMetres(def.offset);
        shape = &circle;
    }
    uint32_t index;
    if (!freeColliders_.empty()) {
        index = freeColliders_.back();
        freeColliders_.pop_back();
    } else {
        index = static_cast<uint32_t>(colliders_.size());
        colliders_.emplace_back();
    }
    b2FixtureDef fixture;
    fixture.shape = shape;
    fixture.density = def.density;
    fixture.friction = def.friction;
    fixture.restitution = def.restitution;
    fixture.isSensor = def.isTrigger;
    fixture.filter.groupIndex = def.group;
    fixture.userData.pointer = index + 1;
    ColliderSlot& slot = colliders_[index];
    slot.fixture = b->CreateFixture(&fixture);
    slot.generation += 1;
    // CreateFixture recomputes the mass from the colliders when the density is above zero,
    // overwriting the definition's mass, so it is put back after each collider.
    applyMass(bodies_[id.slot]);
    return {index, slot.generation};
}

// A mass of the definition replaces the one of the colliders; the rotational inertia follows it.
void PhysicsWorld::applyMass(const BodySlot& slot) {
    if (slot.mass <= 0 || slot.body->GetType() != b2_dynamicBody) return;
    b2MassData data;
    slot.body->GetMassData(&data);
    // Inertia scales with mass: colliders of 4 kg with inertia 2, set to 10 kg, give 2 * 10 / 4 =
    // 5. Without collider mass it is 0, which avoids a division by zero. The centre of mass stays
    // where the colliders put it.
    data.I = data.mass > 0 ? data.I * slot.mass / data.mass : 0;
    data.mass = slot.mass;
    slot.body->SetMassData(&data);
}

BodyType PhysicsWorld::type(BodyId id) const {
    const b2Body* b = body(id);
    return b ? fromB2(b->GetType()) : BodyType::Static;
}

void PhysicsWorld::setType(BodyId id, BodyType type) {
    b2Body* b = body(id);
    if (!b || b->GetType() == toB2(type)) return;
    // SetType recomputes the mass from the colliders, hence applyMass at the end, and drops the
    // body's contacts, so a trigger it was touching collects an exit here.
    b->SetType(toB2(type));
    b->SetLinearVelocity({0, 0});
    b->SetAngularVelocity(0);
    applyMass(bodies_[id.slot]);
}

void PhysicsWorld::setEnabled(BodyId id, bool enabled) {
    if (b2Body* b = body(id)) b->SetEnabled(enabled);
}

bool PhysicsWorld::isEnabled(BodyId id) const {
    const b2Body* b = body(id);
    return b && b->IsEnabled();
}

bool PhysicsWorld::isAwake(BodyId id) const {
    const b2Body* b = body(id);
    return b && b->IsAwake();
}

Vec2 PhysicsWorld::position(BodyId id) const {
    const b2Body* b = body(id);
    return b ? toPixels(b->GetPosition()) : Vec2{};
}

float PhysicsWorld::angle(BodyId id) const {
    const b2Body* b = body(id);
    return b ? b->GetAngle() * kRadToDeg : 0;
}

void PhysicsWorld::setTransform(BodyId id, Vec2 position, float angle) {
    if (b2Body* b = body(id)) b->SetTransform(toMetres(position), angle * kDegToRad);
}

Vec2 PhysicsWorld::velocity(BodyId id) const {
    const b2Body* b = body(id);
    return b ? fromB2(b->GetLinearVelocity()) : Vec2{};
}

void PhysicsWorld::setVelocity(BodyId id, Vec2 velocity) {
    if (b2Body* b = body(id)) b->SetLinearVelocity(toB2(velocity));
}

float PhysicsWorld::mass(BodyId id) const {
    const b2Body* b = body(id);
    return b ? b->GetMass() : 0;
}

void PhysicsWorld::addForce(BodyId id, Vec2 force) {
    if (b2Body* b = body(id)) b->ApplyForceToCenter(toB2(force), true);
}

void PhysicsWorld::addVelocityChange(BodyId id, Vec2 change) {
    if (b2Body* b = body(id)) b->ApplyLinearImpulseToCenter(toB2(change * b->GetMass()), true);
}

void PhysicsWorld::setGravity(Vec2 gravity) {
    gravity_ = gravity;
    world_->SetGravity(toB2(gravity));
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

// Stores handles rather than pointers, because the fixtures and bodies may be destroyed before
// delivery.
void PhysicsWorld::collect(b2Fixture* trigger, b2Fixture* other, bool entered) {
    auto idOf = [this](b2Fixture* f) {
        const uint32_t slot = slotOf(f);
        return ColliderId{slot, colliders_[slot].generation};
    };
    auto bodyOf = [this](b2Fixture* f) {
        const uint32_t slot = slotOf(f->GetBody());
        return BodyId{slot, bodies_[slot].generation};
    };
    pending_.push_back({entered, {idOf(trigger), bodyOf(trigger), idOf(other), bodyOf(other)}});
}

void PhysicsWorld::step(double seconds) {
    // A world whose every body is disabled or static has nothing to move or touch: Box2D's step
    // would only read its clock for its timings.
    bool moving = false;
    // Indexed, with bodies_ read afresh, because beforeStep may create bodies and so reallocate
    // the vector. Bodies appended on the way are visited too.
    for (size_t i = 0; i < bodies_.size(); ++i) {
        b2Body* b = bodies_[i].body;
        if (!b || !b->IsEnabled()) continue;
        moving = moving || b->GetType() != b2_staticBody;
        if (bodies_[i].owner) bodies_[i].owner->beforeStep();
    }
    if (moving) world_->Step(static_cast<float>(seconds), kVelocityIterations, kPositionIterations);
    for (size_t i = 0; i < bodies_.size(); ++i)
        if (bodies_[i].body && bodies_[i].owner && bodies_[i].body->IsEnabled()) bodies_[i].owner->afterStep();
    // Runs even when the step was skipped, so exits caused by disabling the last moving body are
    // still told.
    deliverContacts();
}

// An owner may disable or destroy bodies while it hears a contact; the exits that causes are told
// in the same round, after the contacts already collected.
void PhysicsWorld::deliverContacts() {
    while (!pending_.empty()) {
        // Taking the list out leaves pending_ free for contacts the callbacks cause, which the
        // outer loop picks up; appending to the vector being walked could invalidate the
        // iteration.
        const std::vector<PendingContact> contacts = std::exchange(pending_, {});
        for (const PendingContact& p : contacts) {
            // Looked up for each contact, as an earlier callback may have destroyed or disabled
            // the trigger's body; its remaining contacts are then dropped.
            const b2Body* b = body(p.contact.triggerBody);
            BodyOwner* listener = owner(p.contact.triggerBody);
            if (!b || !listener || !b->IsEnabled()) continue;
            if (p.entered) listener->triggerEntered(p.contact);
            else listener->triggerExited(p.contact);
        }
    }
}

}  // namespace engine
