// A rigid body: makes its object, and the colliders on it and below it, move under physics.
// A dynamic body is moved by the world and writes its pose back to the transform after every
// step; moving its transform from game code teleports it. A kinematic body follows its transform
// and pushes dynamic bodies out of its way with the velocity of that motion.
#pragma once

#include <cstdint>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/component.h"

namespace platform {

class PhysicsWorld;
struct BodyBackend;

enum class ForceMode {
    Force,  // continuous, mass-dependent: applied over the next step
    Acceleration,  // continuous, ignores the mass
    Impulse,  // one-off, mass-dependent
    VelocityChange,  // one-off, ignores the mass
};

// Bit flags; the values follow the usual engine numbering.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
    FreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
    FreezeAll = (1 << 1) | (1 << 2) | (1 << 3) | (1 << 4) | (1 << 5) | (1 << 6),
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    template <class V>
    void fields(V& v) {
        v("mass", mass_);
        v("drag", drag_);
        v("angularDrag", angularDrag_);
        v("useGravity", useGravity_);
        v("isKinematic", isKinematic_);
        v("constraints", constraints_);
    }

    float mass() const { return mass_; }
    void SetMass(float mass);
    // Velocity lost per second, in the usual engine sense (about drag x velocity).
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float angularDrag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);

    // Zero for a kinematic body or one out of the world.
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    // Radians per second about each world axis.
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& angularVelocity);

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // Pushes the body away from position with explosionForce, falling off linearly to nothing
    // at radius (a radius of 0 means no falloff); a body farther than radius is untouched.
    // upwardsModifier moves the apparent centre down by that much, so the push lifts.
    void AddExplosionForce(float explosionForce, const glm::vec3& position, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    // Where a kinematic body goes by the next step (its velocity comes from the move); a
    // dynamic body is placed there at once.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    void WakeUp();
    void Sleep();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    // Whether a dynamic body is simulated now (kinematic bodies have no body of their own).
    bool simulated() const;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<BodyBackend> backend_;
};

}  // namespace platform
