#include "platform/physics/physics_content.h"

#include "platform/physics/axial_collider.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/compound_collider.h"
#include "platform/physics/convex_hull_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/resources/component_registry.h"

namespace platform {

// MeshCollider is built in code from generated meshes (its indices are unsigned), not named in
// content.
void RegisterPhysicsContent(ComponentRegistry& components) {
    components.Register<Rigidbody>("Rigidbody");
    components.Register<BoxCollider>("BoxCollider");
    components.Register<SphereCollider>("SphereCollider");
    components.Register<CapsuleCollider>("CapsuleCollider");
    components.Register<CylinderCollider>("CylinderCollider");
    components.Register<ConvexHullCollider>("ConvexHullCollider");
    components.Register<CompoundCollider>("CompoundCollider");
}

}  // namespace platform
