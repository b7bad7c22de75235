/*
 * Tests the chute's obstacle sets by instantiating them in a scratch engine and inspecting the
 * resulting objects. A set must have a usable path, then load, then carry its controller on the
 * root; failing one of these records an error and moves on to the next set. Sets that get through
 * are walked in initialisation order, and the recorded order then shows whether a part precedes
 * the group that claims it. Faults are gathered in one list, so a single run can report several
 * sets.
 */
#include "flow/obstacle_set_check.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "endsequence/end_sequence_chute_controller.h"
#include "endsequence/end_sequence_obstacle_set_controller.h"
#include "endsequence/end_sequence_part_container.h"
#include "endsequence/end_sequence_part_controller.h"
#include "endsequence/end_sequence_part_group_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/resources/resource_path.h"
#include "platform/resources/resources.h"
#include "platform/resources/template.h"

namespace ballroute {
namespace {

// The parts and groups of a set in the order the set initialises them.
struct SetWalk {
    // Borrowed pointers into the scratch scene, valid only while the scratch engine lives.
    std::vector<const EndSequencePartController*> parts;
    std::vector<const EndSequencePartGroupController*> groups;
    // Per group: how many parts the walk had reached when the group claimed its parts.
    std::vector<std::size_t> partsBeforeGroup;

    // The part is recorded before the group, so an object carrying both counts its own part as
    // coming before its group. partsBeforeGroup grows together with groups, and the two must keep
    // matching indices.
    void Visit(const platform::GameObject& object) {
        if (const auto* part = object.GetComponent<EndSequencePartController>()) parts.push_back(part);
        if (const auto* group = object.GetComponent<EndSequencePartGroupController>()) {
            groups.push_back(group);
            partsBeforeGroup.push_back(parts.size());
        }
    }
};

// Names the first empty array in the order tested, so a group with two empty arrays shows the
// second only after the first is filled. An empty result means no fault.
std::string GroupFault(const EndSequencePartGroupController& group) {
    const char* empty = group.startingRotations.empty()      ? "startingRotations"
                        : group.startingPositions.empty()    ? "startingPositions"
                        : group.rotationChangeValues.empty() ? "rotationChangeValues"
                        : group.positionChangeValues.empty() ? "positionChangeValues"
                        : group.rotationModes.empty()        ? "rotationModes"
                                                             : nullptr;
    return empty ? std::string("an enabled group needs at least one entry in ") + empty : std::string();
}

}  // namespace

std::vector<platform::ContentError> CheckObstacleSets(const EndSequenceChuteController& chute,
                                                      platform::Resources& resources, std::string_view file) {
    std::vector<platform::ContentError> errors;
    // Copies that never wake: the batch stays open until the scratch engine goes.
    platform::Engine scratch;
    scratch.scene().BeginBatch();
    for (std::size_t i = 0; i < chute.obstacleSetNames.size(); ++i) {
        const std::string field = "EndSequenceChuteController.obstacleSetNames[" + std::to_string(i) + "]";
        const std::string path = chute.basePath + chute.obstacleSetNames[i];
        // The path test comes first, so Exists is asked only about paths that passed it.
        if (platform::ResourcePathProblem(path) || !resources.Exists(path)) {
            errors.emplace_back(std::string(file), "",
                                field + ": obstacle set \"" + path + "\" does not exist (no file " +
                                    platform::ResourceFile(path) + ")");
            continue;
        }
        const platform::GameObject* root = nullptr;
        try {
            root = &resources.Load(path).Instantiate(scratch.scene());
        } catch (const platform::ContentError& error) {
            // A load failure is passed on as thrown, without the list field's name. Other
            // exception types are not caught here and end the whole check.
            errors.push_back(error);
            continue;
        }
        const std::string setFile = platform::ResourceFile(path);
        if (!root->GetComponent<EndSequenceObstacleSetController>()) {
            errors.emplace_back(setFile, "", "the obstacle set's root carries no EndSequenceObstacleSetController");
            continue;
        }
        SetWalk walk;
        // The root itself is not visited. Its direct children are, and grandchildren only below a
        // child with an EndSequencePartContainer, straight after that child. This order has to
        // match the set's own initialisation, because the grouped-part test below depends on it.
        for (const platform::Transform* child : root->transform().children()) {
            walk.Visit(child->gameObject());
            if (!child->gameObject().GetComponent<EndSequencePartContainer>()) continue;
            for (const platform::Transform* grandchild : child->children()) walk.Visit(grandchild->gameObject());
        }
        // No skip here: a set without parts still has its groups checked.
        if (walk.parts.empty())
            errors.emplace_back(setFile, "", "the obstacle set holds no moving part (an EndSequencePartController)");
        for (std::size_t g = 0; g < walk.groups.size(); ++g) {
            const EndSequencePartGroupController& group = *walk.groups[g];
            // Disabled groups are exempt from both the array test and the part order test.
            if (!group.groupEnabled) continue;
            const std::string where = "group \"" + group.gameObject().name() + "\": ";
            if (const std::string fault = GroupFault(group); !fault.empty()) errors.emplace_back(setFile, "", where + fault);
            for (const auto& part : group.parts) {
                // A part marked groupControlled may stand anywhere, and empty references are
                // passed over.
                if (!part || part->groupControlled) continue;
                // For a walk of part A, part B, the group, then part C, partsBeforeGroup is 2. A
                // and B have positions 0 and 1 and are reported if the group lists them, while C
                // at position 2 is not. A listed part that the walk never met is not reported
                // here.
                const auto reached = std::find(walk.parts.begin(), walk.parts.end(), part.get());
                if (reached != walk.parts.end() &&
                    static_cast<std::size_t>(reached - walk.parts.begin()) < walk.partsBeforeGroup[g])
                    errors.emplace_back(setFile, "",
                                        where + "part \"" + part->gameObject().name() +
                                            "\" comes before its group without groupControlled, so it would also "
                                            "run a cycle of its own");
            }
        }
    }
    return errors;
}

}  // namespace ballroute
