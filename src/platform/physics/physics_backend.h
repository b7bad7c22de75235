// The Bullet side of colliders and bodies, and the pair filter that applies the layer table.
// Private to the physics module.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/bullet_shape.h"
#include "platform/physics/ray.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// How a collision object moves. Followers are triggers and meshes that ride on a dynamic body.
enum class BodyMotion : int { Static = 0, Kinematic = 1, Dynamic = 2, Follower = 3 };

// What the pair filter and the queries need to know about a collision object, packed into its
// user index so that they read nothing beyond the object: layer, motion, trigger flag, and
// whether the user pointer leads to a BodyBackend (a dynamic body) or to a Collider.
struct ObjectTag {
    int layer = 0;
    BodyMotion motion = BodyMotion::Static;
    bool trigger = false;
    bool body = false;

    int Pack() const {
        return (layer & 31) | (static_cast<int>(motion) << 5) | (trigger ? 1 << 7 : 0) | (body ? 1 << 8 : 0);
    }
    static ObjectTag Unpack(int packed) {
        return {packed & 31, static_cast<BodyMotion>((packed >> 5) & 3), ((packed >> 7) & 1) != 0, ((packed >> 8) & 1) != 0};
    }
};

// A collision object's tag, and the serial of the body it belongs to (0 for none) in user index 2,
// so that the parts of one body never pair with each other.
void TagObject(btCollisionObject& object, const ObjectTag& tag, std::uint32_t bodySerial);

// Which pairs of collision objects Bullet may look at: layers that meet, never two parts of one
// body, a trigger only against something with a body, contacts only where something is dynamic.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
    static bool Allows(const btCollisionObject& a, const btCollisionObject& b);
};

struct ColliderBackend {
    enum class State { Out, Standalone, Merged };

    explicit ColliderBackend(const ShapeDesc& desc) : shape(desc) {}

    BulletShape shape;
    // The collider's own collision object while it stands alone (static, kinematic, follower);
    // made the first time it is needed and kept for later activations.
    std::unique_ptr<btRigidBody> object;
    State state = State::Out;
    Rigidbody* body = nullptr;  // the body it moves with, if any
    const Transform* parent = nullptr;  // of its object, when it joined: a new parent may mean a new body
    BodyMotion motion = BodyMotion::Static;
    std::uint32_t serial = 0;  // fixed order of pairs and callbacks
    std::uint32_t changeCount = 0;  // of its transform, when last synced
    glm::vec3 scale{1.0f};
    int layer = 0;
    int listIndex = -1;  // in the world's list of standalone colliders
};

struct BodyBackend {
    BodyBackend() : body(0.0f, nullptr, &empty, btVector3(0, 0, 0)), compound(false, 0) {}

    btEmptyShape empty;
    btRigidBody body;
    btCompoundShape compound;  // used when the body has more than one piece, or an offset one
    std::vector<Collider*> colliders;  // solid colliders merged into the body
    std::vector<Collider*> childOwners;  // which collider each child of the compound comes from
    // Every merged collider sits on the body's own transform, so the body's change count stands
    // for theirs and the per-step sync and write-back need not visit them.
    bool collidersOnOwnTransform = true;
    // The Rigidbody and its object while the body is in the world, so that the per-step sync and
    // write-back go straight from the world's list to what they touch.
    Rigidbody* owner = nullptr;
    GameObject* object = nullptr;
    bool attached = false;  // the Rigidbody is in the world (as kinematic, its colliders stand alone)
    bool inWorld = false;  // the dynamic body itself is in the Bullet world
    bool sleepWritten = false;  // its pose was written back since it fell asleep
    std::uint32_t serial = 0;
    std::uint32_t changeCount = 0;
    glm::vec3 writtenPosition{0.0f};
    glm::quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
    int layer = 0;
    int listIndex = -1;  // in the world's list of dynamic bodies

    // The collider that a contact or ray on child index child of this body belongs to.
    Collider* ColliderAt(int child) const;
};

// The collider that a contact or ray on the given child of a collision object belongs to.
Collider* ColliderOf(const btCollisionObject& object, int child);

// The world pose of a collider's shape: its object's pose moved by its scaled centre.
btTransform ColliderPose(const Collider& collider);

// Whether a ray with this layer mask looks at the object of a broadphase proxy.
bool RayMeets(const btBroadphaseProxy& proxy, std::uint32_t layerMask, bool hitTriggers);

// A hit at distance along the ray from origin (direction of unit length) on a child of object.
RaycastHit MakeHit(const btCollisionObject& object, int child, const glm::vec3& origin, const glm::vec3& direction,
                   float distance, const btVector3& normal);

}  // namespace platform
