// [PartLibrary] Every movable part template turns through a full circle, or runs the length of its
// rail, in an otherwise empty level without any sweep ray meeting something: a ray that does has
// met its own part, the sign of a raycast point that starts inside another mesh of the part (or
// whose path crosses one), which would stop the part at itself. Each step also reads back the
// direction of the move, which for a rotate part rests on its first right raycast point. What the
// run shows in place of the mesh colliders (a final collider, containment triggers) must stand
// where the meshes do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "elements/containment_trigger_controller.h"
#include "level_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/resources/resources.h"

namespace ballroute::testing {
namespace {

using MoveDirection = MovablePartController::MoveDirection;
using MovableType = MovablePartController::MovableType;

// Drag steps from a slow drag to a flick. A ray that starts inside a mesh does not see it, so a
// point whose path crosses another mesh is caught only by steps short enough to start outside.
constexpr float kTurnSteps[] = {1.0f, 5.0f, 15.0f};  // degrees
constexpr float kSlideSteps[] = {0.05f, 0.25f, 1.0f};

std::vector<std::string> PartTemplatePaths() {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(BALLROUTE_CONTENT_DIR) + "/prefabs/parts"))
        if (entry.path().extension() == ".json") paths.push_back("prefabs/parts/" + entry.path().stem().string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::string PointName(const RaycastResult& hit) {
    return hit.raycastTarget ? hit.raycastTarget->gameObject().name() : std::string("?");
}

// One drag step that the caller has made since the snapshot: no ray of the moving side may hit.
void ExpectFreeStep(MovablePartController& part, MoveDirection expected, const std::string& where) {
    EXPECT_EQ(part.GetMoveDirection(), expected) << where;
    for (const auto& mesh : part.meshes) {
        std::vector<RaycastResult> hits;
        mesh->GetRaycasts(expected, hits);
        for (const RaycastResult& hit : hits)
            ADD_FAILURE() << where << ": the ray of " << mesh->gameObject().name() << "/" << PointName(hit)
                          << " hit the part itself " << hit.distanceToHit << " from its start";
    }
}

void SweepRotate(MovablePartController& part, const std::string& name) {
    for (const float step : kTurnSteps) {
        for (const MoveDirection direction : {MoveDirection::Right, MoveDirection::Left}) {
            const float turn = direction == MoveDirection::Right ? step : -step;
            for (float yaw = 0.0f; std::abs(yaw) < 360.0f; yaw += turn) {
                part.SetYaw(yaw);
                part.TakePreMoveSnapShot();
                part.SetYaw(yaw + turn);
                ExpectFreeStep(part, direction, name + " turned by " + std::to_string(turn) + " to " +
                                                    std::to_string(yaw + turn));
            }
        }
    }
}

void SweepSlide(MovablePartController& part, const std::string& name) {
    ASSERT_TRUE(part.limitMovement) << name << ": a slide template keeps to a rail of its own length";
    const float left = -part.limitLeftMovementAmount, right = part.limitRightMovementAmount;
    for (const float step : kSlideSteps) {
        for (const MoveDirection direction : {MoveDirection::Right, MoveDirection::Left}) {
            const float move = direction == MoveDirection::Right ? step : -step;
            for (float at = move > 0 ? left : right; at >= left && at <= right; at += move) {
                part.SetRailOffset(at);
                part.TakePreMoveSnapShot();
                part.SetRailOffset(at + move);
                ExpectFreeStep(part, direction, name + " slid by " + std::to_string(move) + " to " +
                                                    std::to_string(at + move));
            }
        }
    }
}

platform::Bounds Union(const platform::Bounds& a, const platform::Bounds& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

// What the run shows in place of the drag colliders stands where they stood: the final collider
// covers their ground (give or take the rounding of a curve or a filled corner), and every
// containment trigger lies within it.
void ExpectRunCollidersMatchMeshes(MovablePartController& part, const std::string& name) {
    part.SetYaw(0.0f);
    platform::Bounds meshes = part.meshes.front()->thisCollider->bounds();
    for (const auto& mesh : part.meshes) meshes = Union(meshes, mesh->thisCollider->bounds());
    part.EnableFinalCollider();
    if (part.finalCollider) {
        const auto* final = part.finalCollider->GetComponent<platform::Collider>();
        ASSERT_NE(final, nullptr) << name << ": the final collider object carries no collider";
        const platform::Bounds run = final->bounds();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(run.min[axis], meshes.min[axis], 0.05f) << name << " axis " << axis;
            EXPECT_NEAR(run.max[axis], meshes.max[axis], 0.05f) << name << " axis " << axis;
        }
    }
    if (part.ContainmentTriggersParent) {
        std::vector<ContainmentTriggerController*> triggers;
        part.ContainmentTriggersParent->GetComponentsInChildren(triggers);
        EXPECT_FALSE(triggers.empty()) << name;
        for (const ContainmentTriggerController* trigger : triggers)
            EXPECT_TRUE(meshes.Contains(trigger->gameObject().GetComponent<platform::Collider>()->bounds().center()))
                << name << ": " << trigger->gameObject().name() << " lies outside the part";
    }
    part.DisableFinalCollider();
}

TEST(PartLibrary, EveryPartSweepsFreeOfItself) {
    LevelFixture f("fixtures/PartLibrary");
    platform::Transform& root = f.level.transform();
    for (int i = 0; i < root.childCount(); ++i) root.GetChild(i)->gameObject().SetActive(false);

    auto& resources = f.game.engine.system<platform::Resources>();
    int parts = 0;
    for (const std::string& path : PartTemplatePaths()) {
        SCOPED_TRACE(path);
        platform::GameObject& copy = resources.Instantiate(path, f.game.engine.scene(), &root);
        auto* part = copy.GetComponent<MovablePartController>();
        if (!part) {  // a static piece of the library
            copy.SetActive(false);
            continue;
        }
        ++parts;
        part->InitPart(f.level);
        ASSERT_FALSE(part->meshes.empty());
        if (part->movableType == MovableType::Rotate) SweepRotate(*part, path);
        else SweepSlide(*part, path);
        ExpectRunCollidersMatchMeshes(*part, path);
        copy.SetActive(false);
    }
    EXPECT_GE(parts, 2) << "the library holds rotate and slide parts";
}

}  // namespace
}  // namespace ballroute::testing
