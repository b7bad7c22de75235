// A trigger volume under a movable part's containment parent, shown only while balls run. A ball
// that turns up inside the part's horizontal radius has passed through its colliders, and is
// taken out of play. Shooter levels send balls along the parts, so there the triggers stand
// down for good.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/interface_ref.h"

namespace platform {
class MeshRenderer;
}

namespace ballroute {

class LevelHost;

class ContainmentTriggerController final : public platform::Component {
public:
    // Read from level data and otherwise unused: it asks for diagnostic colouring, which only a
    // development host of the engine would draw, and no device does.
    bool enableTestMode = false;
    bool showMeshes = false;
    // Added to the measured radius, in world units.
    float triggerDistancePadding = 0.0f;

    template <class V>
    void fields(V& v) {
        v("mesh", mesh);
        v("enableTestMode", enableTestMode);
        v("showMeshes", showMeshes);
        v("centerPoint", centerPoint);
        v("triggerDistance", triggerDistance);
        v("triggerDistancePadding", triggerDistancePadding);
    }

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    platform::Ref<platform::MeshRenderer> mesh;
    // Found at the start: run-time, not content.
    platform::InterfaceRef<LevelHost> gameManager;
    // The part's centre: the world position of this trigger's parent.
    glm::vec3 centerPoint{0.0f};
    // Horizontal radius, in world units, within which a ball counts as inside the part.
    float triggerDistance = 0.0f;
};

}  // namespace ballroute
