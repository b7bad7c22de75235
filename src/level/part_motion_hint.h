// Shows how a movable part moves before the player touches it. A rotate part gets a cap on its
// pivot and a faint arc on the floor along the path its far ends sweep within its limits; a slide
// part gets its rail on the floor, with stops where its limits bring its ends. The marks lie on
// the floor beside the part (not under it), so they stay where they are while the part moves.
#pragma once

#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace platform {
class Material;
class Mesh;
}  // namespace platform

namespace ballroute {

class MovablePartController;

// What the hints of one level share, so that their caps, rails and stops go out as one draw each.
struct PartMotionHintStyle {
    std::shared_ptr<platform::Material> floorMarks;
    std::shared_ptr<platform::Material> pivotCap;
    std::shared_ptr<platform::Mesh> capMesh;
    std::shared_ptr<platform::Mesh> unitBox;

    // markColor paints the floor marks, pivotColor the pivot caps.
    static PartMotionHintStyle Make(const glm::vec4& markColor, const glm::vec4& pivotColor);
};

class PartMotionHint final : public platform::Component {
public:
    // The path of one far end of a rotate part: a ring sector about the pivot, from yaw fromYaw
    // (degrees, +Z is 0, growing towards +X) over arcDegrees.
    struct Sweep {
        float radius = 0.0f;
        float fromYaw = 0.0f;
        float arcDegrees = 360.0f;
    };

    platform::Ref<MovablePartController> part;
    // Rotate part: one sweep per far end (one for a part that turns about its end).
    std::vector<Sweep> sweeps;
    // Slide part: the rail's ends as offsets along the part's right axis from where it started.
    float railFrom = 0.0f;
    float railTo = 0.0f;
    bool railHasStops = false;

    // Makes the marks for `target` as children of this object, which must stand at the level's
    // origin, unturned.
    void Build(MovablePartController& target, const PartMotionHintStyle& style);
};

}  // namespace ballroute
