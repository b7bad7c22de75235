// The physics world, an engine system: one Bullet step per fixed step of the clock, then the
// trigger and collision callbacks. Colliders and rigid bodies join it while they are enabled on
// active objects (without a world installed they stay inert); raycasts ask it. Components reach
// it as engine().system<PhysicsWorld>().
//
// Step order: bodies are synced from transforms that game code moved (teleports for dynamic
// bodies, targets for kinematic ones), the world steps once, dynamic poses are written back to
// their transforms, then trigger exit, enter and stay and collision enter are delivered to the
// components of both objects of each pair (and to the object of the body a collider belongs to,
// when that is another object).
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/engine.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/ray.h"

namespace platform {

class Collider;
class Rigidbody;

class PhysicsWorld final : public EngineSystem {
public:
    // Rays longer than this are cut to it (Bullet's ray tests lose precision beyond).
    static constexpr float kMaxRayDistance = 1.0e5f;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    glm::vec3 gravity() const;
    // Applies to every body at once; a sleeping body feels it when it wakes.
    void SetGravity(const glm::vec3& gravity);

    // The closest hit along the ray within maxDistance on the layers of layerMask; trigger
    // volumes count only with hitTriggers. A ray that starts inside a convex shape does not hit
    // it, and a triangle mesh is hit only from the side its triangles face.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kMaxRayDistance,
                                      std::uint32_t layerMask = kDefaultRaycastLayers,
                                      bool hitTriggers = false);
    // Every hit along the ray, nearest first, into hits (which is cleared first).
    void RaycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask, bool hitTriggers,
                    std::vector<RaycastHit>& hits);

    // Brings bodies in line with transforms moved since the last step. Steps and queries do
    // this themselves.
    void SyncTransforms();

    void FixedStep(Engine& engine, float step) override;

    // Clears what Bullet has built up over time (its broadphase tree and stages, the order of its
    // pairs, the solver's seed, objects' idle time) and puts the objects in the world back in
    // the order they first joined, so that what follows depends only on what stands in the world
    // now. For the start of a run, before anything moves: contacts in progress would lose what
    // Bullet remembers of them.
    void ResetSimulationState();

private:
    friend class Collider;
    friend class Rigidbody;
    friend class ContactTracker;

    struct Impl;

    void Attach(Collider& collider);
    void Detach(Collider& collider);
    // Builds a collider's shape anew after its parameters changed.
    void Reshape(Collider& collider);
    void Attach(Rigidbody& body);
    void Detach(Rigidbody& body);
    // Re-reads a body's settings (mass, drag, gravity, constraints, kinematic flag).
    void Reconfigure(Rigidbody& body);

    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
