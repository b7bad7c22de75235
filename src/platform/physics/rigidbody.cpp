/*
 * Keeps a body's settings on the component and passes its motion calls straight to the Bullet
 * body. Enabling looks up the physics world and attaches to it. From then on, a changed setting is
 * stored first and the world is told to re-read the component, so values set before that are
 * simply held. Velocities, forces and sleep state live only in Bullet: without a simulated body,
 * reads give zero or false and writes are dropped, not queued.
 */
#include "platform/physics/rigidbody.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_backend.h"
#include "platform/physics/physics_world.h"

namespace platform {

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() {
    world_ = engine().FindSystem<PhysicsWorld>();
    if (world_) world_->Attach(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->Detach(*this);
}

// Both checks are needed, since a backend can exist while its body is outside the world.
bool Rigidbody::simulated() const { return backend_ && backend_->inWorld; }

void Rigidbody::SetMass(float mass) {
    mass_ = mass;
    if (world_) world_->Reconfigure(*this);
}

void Rigidbody::SetDrag(float drag) {
    drag_ = drag;
    if (world_) world_->Reconfigure(*this);
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    angularDrag_ = angularDrag;
    if (world_) world_->Reconfigure(*this);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    if (world_) world_->Reconfigure(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    // Setting the same value again skips the reconfigure, unlike the other setters.
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    if (world_) world_->Reconfigure(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    if (world_) world_->Reconfigure(*this);
}

glm::vec3 Rigidbody::velocity() const { return simulated() ? ToGlm(backend_->body.getLinearVelocity()) : glm::vec3(0.0f); }

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (!simulated()) return;
    btRigidBody& body = backend_->body;
    // The factor removes motion on locked axes: (3, 5, 2) with factor (1, 0, 1) becomes (3, 0, 2).
    body.setLinearVelocity(ToBt(velocity) * body.getLinearFactor());
    // Bullet does not move a sleeping body, so the new velocity would have no effect until
    // something woke it.
    body.activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
    return simulated() ? ToGlm(backend_->body.getAngularVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& angularVelocity) {
    if (!simulated()) return;
    btRigidBody& body = backend_->body;
    body.setAngularVelocity(ToBt(angularVelocity) * body.getAngularFactor());
    body.activate(true);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!simulated()) return;
    btRigidBody& body = backend_->body;
    const btVector3 f = ToBt(force);
    // Forces accumulate until the step, while impulses change velocity at once. Bullet divides
    // both by mass, so the mass-independent modes multiply by it first: a VelocityChange of 3 on
    // mass 2 is an impulse of 6, which adds 3.
    switch (mode) {
        case ForceMode::Force: body.applyCentralForce(f); break;
        case ForceMode::Acceleration: body.applyCentralForce(f * body.getMass()); break;
        case ForceMode::Impulse: body.applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: body.applyCentralImpulse(f * body.getMass()); break;
    }
    body.activate(true);
}

void Rigidbody::AddExplosionForce(float explosionForce, const glm::vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!simulated()) return;
    const glm::vec3 centre = ToGlm(backend_->body.getWorldTransform().getOrigin());
    const float distance = glm::length(centre - position);
    if (radius > 0.0f && distance > radius) return;
    // Fades linearly to zero at the radius; a radius of zero or less means no limit and full
    // strength. Force 500 at distance 4 of radius 10 gives 300.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // Lowering the source tilts the push upwards without affecting the falloff, which uses the
    // real distance.
    const glm::vec3 away = centre - (position - glm::vec3(0.0f, upwardsModifier, 0.0f));
    const float length = glm::length(away);
    // A body right at the lowered source has no direction to normalise, so it goes straight up.
    const glm::vec3 direction = length > 1.0e-6f ? away / length : glm::vec3(0.0f, 1.0f, 0.0f);
    AddForce(direction * (explosionForce * falloff), mode);
}

// Moves the transform, not the body, which follows at the next sync.
void Rigidbody::MovePosition(const glm::vec3& position) { transform().SetPosition(position); }

void Rigidbody::MoveRotation(const glm::quat& rotation) { transform().SetRotation(rotation); }

void Rigidbody::WakeUp() {
    if (simulated()) backend_->body.activate(true);
}

void Rigidbody::Sleep() {
    if (!simulated()) return;
    btRigidBody& body = backend_->body;
    // Cleared first, or the old motion would resume on waking.
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setActivationState(ISLAND_SLEEPING);
}

bool Rigidbody::IsSleeping() const { return simulated() && backend_->body.getActivationState() == ISLAND_SLEEPING; }

}  // namespace platform
