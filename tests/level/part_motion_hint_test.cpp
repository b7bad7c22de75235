// [PartMotionHint] Before a part is touched it shows how it moves: a rotate part its pivot and the
// arc its far end sweeps within its limits, a slide part its rail with stops where its limits bring
// its ends. Parts that cannot move and static walls show nothing; Go takes the marks away.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "level/part_motion_hint.h"
#include "level_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"

namespace ballroute::testing {
namespace {

using MovableType = MovablePartController::MovableType;

class PartMotionHintTest : public ::testing::Test {
protected:
    PartMotionHintTest() : f("fixtures/PartLibrary") {}

    std::vector<PartMotionHint*> Hints() { return f.game.engine.scene().FindObjectsOfType<PartMotionHint>(); }

    PartMotionHint& HintOf(const MovablePartController& part) {
        for (PartMotionHint* hint : Hints())
            if (hint->part.get() == &part) return *hint;
        throw std::logic_error("no hint for " + part.gameObject().name());
    }

    // The world points of every vertex of the part's meshes.
    static std::vector<glm::vec3> PartPoints(const MovablePartController& part) {
        std::vector<glm::vec3> points;
        for (const auto& mesh : part.meshes) {
            const auto* renderer = mesh->gameObject().GetComponent<platform::MeshRenderer>();
            for (const platform::Vertex& v : renderer->mesh->data().vertices)
                points.push_back(mesh->transform().TransformPoint(v.position));
        }
        return points;
    }

    // Horizontal distance from a point to the nearest vertex of a mark.
    static float DistanceToMark(const platform::Transform& mark, const glm::vec3& world) {
        const auto* renderer = mark.gameObject().GetComponent<platform::MeshRenderer>();
        float best = std::numeric_limits<float>::max();
        for (const platform::Vertex& v : renderer->mesh->data().vertices) {
            const glm::vec3 p = mark.TransformPoint(v.position);
            best = std::min(best, glm::length(glm::vec2(p.x - world.x, p.z - world.z)));
        }
        return best;
    }

    static const platform::Transform* Mark(const PartMotionHint& hint, const std::string& name) {
        for (const platform::Transform* child : hint.transform().children())
            if (child->gameObject().name() == name) return child;
        return nullptr;
    }

    LevelFixture f;
};

TEST_F(PartMotionHintTest, EveryMovablePartShowsItsKindOfMoveAndNothingElseDoes) {
    int movable = 0;
    for (const auto& part : f.level.levelParts) {
        SCOPED_TRACE(part->gameObject().name());
        if (part->MovementDisabled) {
            EXPECT_THROW(HintOf(*part), std::logic_error) << "a part that cannot move shows how it would";
            continue;
        }
        ++movable;
        const PartMotionHint& hint = HintOf(*part);
        if (part->movableType == MovableType::Rotate) {
            EXPECT_NE(Mark(hint, "Pivot"), nullptr);
            EXPECT_NE(Mark(hint, "Arc0"), nullptr);
            EXPECT_EQ(Mark(hint, "Rail"), nullptr);
        } else {
            EXPECT_NE(Mark(hint, "Rail"), nullptr);
            EXPECT_EQ(Mark(hint, "Pivot"), nullptr);
            EXPECT_EQ(Mark(hint, "Arc0"), nullptr);
            EXPECT_EQ(Mark(hint, "StopLeft") != nullptr, part->limitMovement);
        }
    }
    // One per movable part: the static wall of the fixture has none.
    EXPECT_EQ(static_cast<int>(Hints().size()), movable);
    EXPECT_GT(movable, 10);
}

TEST_F(PartMotionHintTest, SlideStopsStandWhereTheLimitsBringThePartsEnds) {
    MovablePartController& rail = f.Part("Rail");  // limits 1 left, 3 right
    ASSERT_TRUE(rail.limitMovement);
    const PartMotionHint& hint = HintOf(rail);
    const glm::vec3 start = rail.transform().position();
    const glm::vec3 right = rail.transform().right();
    auto farthestAlong = [&](float sign) {
        glm::vec3 best = start;
        for (const glm::vec3& p : PartPoints(rail))
            if (sign * glm::dot(p - start, right) > sign * glm::dot(best - start, right)) best = p;
        return best;
    };
    rail.transform().SetPosition(start + right * rail.limitRightMovementAmount);
    EXPECT_LT(DistanceToMark(*Mark(hint, "StopRight"), farthestAlong(1.0f)), 0.3f);
    EXPECT_GT(DistanceToMark(*Mark(hint, "StopLeft"), farthestAlong(-1.0f)), 1.0f);
    rail.transform().SetPosition(start - right * rail.limitLeftMovementAmount);
    EXPECT_LT(DistanceToMark(*Mark(hint, "StopLeft"), farthestAlong(-1.0f)), 0.3f);
}

TEST_F(PartMotionHintTest, RotateArcReachesTheFarEndAtEachLimitAndNotBeyond) {
    // A wall turning about its end, so that no other end of it can stand where this one went.
    MovablePartController& gate = f.Part("Gate");
    gate.limitMovement = true;
    gate.limitLeftMovementAmount = 30.0f;
    gate.limitRightMovementAmount = 60.0f;
    gate.transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
    platform::GameObject& holder = f.game.engine.scene().CreateGameObject("LimitedGateHint");
    PartMotionHint& hint = holder.AddComponent<PartMotionHint>();
    hint.Build(gate, PartMotionHintStyle::Make(glm::vec4(0.5f), glm::vec4(1.0f)));
    ASSERT_EQ(hint.sweeps.size(), 1u);
    // How far the part's farthest point lies from the arc, at its present yaw.
    auto fromArc = [&] {
        const glm::vec3 pivot = gate.transform().position();
        const std::vector<glm::vec3> points = PartPoints(gate);
        const glm::vec3 tip = *std::max_element(points.begin(), points.end(), [&](const glm::vec3& a, const glm::vec3& b) {
            return glm::length(glm::vec2(a.x - pivot.x, a.z - pivot.z)) < glm::length(glm::vec2(b.x - pivot.x, b.z - pivot.z));
        });
        return DistanceToMark(*Mark(hint, "Arc0"), tip);
    };
    for (const float yaw : {0.0f, 60.0f, 330.0f}) {
        gate.transform().SetEulerAngles({0.0f, yaw, 0.0f});
        EXPECT_LT(fromArc(), 0.35f) << "yaw " << yaw;
    }
    for (const float yaw : {90.0f, 180.0f, 300.0f}) {
        gate.transform().SetEulerAngles({0.0f, yaw, 0.0f});
        EXPECT_GT(fromArc(), 1.0f) << "the arc runs on to yaw " << yaw;
    }
}

TEST_F(PartMotionHintTest, MarksShowUntilGoAndNeverCastShadows) {
    ASSERT_TRUE(f.level.partMotionHints);
    EXPECT_TRUE(f.level.partMotionHints->activeInHierarchy());
    for (PartMotionHint* hint : Hints())
        for (const platform::Transform* mark : hint->transform().children())
            EXPECT_FALSE(mark->gameObject().GetComponent<platform::MeshRenderer>()->castShadows);
    f.gm.play.OnGoButtonPressed();
    f.Frames(2);
    EXPECT_FALSE(f.level.partMotionHints->activeInHierarchy());
}

}  // namespace
}  // namespace ballroute::testing
