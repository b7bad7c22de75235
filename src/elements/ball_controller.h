// A pooled ball: the game manager hands it out for a level, turrets colour and fire it, holes
// and blockers act on it. Every ball carries the tag "Ball", which is how the level elements
// tell it from anything else.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/interface_ref.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"

namespace ballroute {

class BallTurretController;
class LevelHost;

class BallController final : public platform::Component {
public:
    platform::Ref<platform::Rigidbody> rb;
    // Turrets colour this renderer's material.
    platform::Ref<platform::MeshRenderer> mesh;
    // Set once a hole has caught the ball: the game manager then stops holding it at the
    // shooter speed.
    bool disableForces = false;
    // The shooter that fired or cloned the ball; a blocker clears it.
    platform::Ref<BallTurretController> ownedByTurret;
    // Found at creation, so that a callback holding only the ball can still reach the game (a
    // closure of one reference needs no heap).
    platform::InterfaceRef<LevelHost> gameManager;

    template <class V>
    void fields(V& v) {
        v("rb", rb);
        v("mesh", mesh);
        v("disableForces", disableForces);
        v("ownedByTurret", ownedByTurret);
    }

    void Awake() override;
    void OnEnable() override;
};

}  // namespace ballroute
