/*
 * Walks the children of an obstacle set and starts what it finds: parts are coloured and set
 * going, and groups claim the parts they list.
 */
#include "endsequence/end_sequence_obstacle_set_controller.h"

#include "endsequence/end_sequence_part_container.h"
#include "endsequence/end_sequence_part_controller.h"
#include "endsequence/end_sequence_part_group_controller.h"
#include "level/level_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace ballroute {

void EndSequenceObstacleSetController::InitObstacleSet(LevelController& owner) {
    isInitialized = true;
    level = &owner;
    for (platform::Transform* child : transform().children()) {
        InitChild(child->gameObject(), owner);
        // A container gets its own InitChild first, then its children do. Deeper levels, and the
        // children of unmarked objects, are not reached from here.
        if (!child->gameObject().GetComponent<EndSequencePartContainer>()) continue;
        for (platform::Transform* grandchild : child->children()) InitChild(grandchild->gameObject(), owner);
    }
}

void EndSequenceObstacleSetController::InitChild(platform::GameObject& child, LevelController& owner) {
    if (auto* part = child.GetComponent<EndSequencePartController>()) part->InitPart(owner);
    if (auto* group = child.GetComponent<EndSequencePartGroupController>()) group->InitGroupController();
}

}  // namespace ballroute
