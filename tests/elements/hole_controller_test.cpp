#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "../level/level_fixture.h"
#include "ball_placement.h"
#include "elements/hole_controller.h"
#include "elements/hole_gravity_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/resources/resources.h"

namespace ballroute::testing {
namespace {

// Free floor of the fixture level (its top is at y = 0), away from its parts.
constexpr glm::vec3 kHoleSpot{0.0f, 0.0f, 7.0f};

HoleController& MakeHole(LevelFixture& f, const std::string& templateName, const glm::vec3& position = kHoleSpot) {
    platform::GameObject& object = f.game.engine.system<platform::Resources>().Instantiate(
        "prefabs/elements/" + templateName, f.game.engine.scene(), &f.level.transform());
    object.transform().SetPosition(position);
    HoleController& hole = *object.GetComponent<HoleController>();
    hole.InitHole(f.level);
    return hole;
}

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_LT(glm::distance(actual, expected), tolerance) << "at (" << actual.x << ", " << actual.y << ", "
                                                         << actual.z << "), expected (" << expected.x << ", "
                                                         << expected.y << ", " << expected.z << ")";
}

TEST(HoleInit, PreparesTheMeshesAndLeavesThePointsBehind) {
    LevelFixture f;
    HoleController& hole = MakeHole(f, "HoleRotate");
    EXPECT_FALSE(hole.confetti->activeSelf());
    EXPECT_TRUE(hole.DepthMask->activeSelf());
    auto* mask = hole.DepthMask->GetComponent<platform::MeshRenderer>();
    EXPECT_EQ(mask->material().GetInt("_ZWrite"), 0);
    EXPECT_EQ(hole.HoleMesh->material().renderQueue, platform::Material::kQueueBeforeGeometry);
    EXPECT_EQ(hole.level.get(), &f.level);
    EXPECT_FALSE(hole.movementTransform->IsChildOf(hole.transform()));
    ExpectNear(hole.movementTransform->position(), kHoleSpot + glm::vec3(-1.5f, 0.0f, 0.0f), 1e-5f);

    hole.ShowConfetti();
    EXPECT_TRUE(hole.confetti->activeSelf());
}

TEST(HoleInit, ThePivotGoesWithTheHole) {
    LevelFixture f;
    HoleController& hole = MakeHole(f, "HoleRotateAlternate");
    platform::Ref<platform::Transform> pivot = hole.movementTransform;
    f.game.engine.scene().Destroy(hole.gameObject());
    f.Frames(1);
    EXPECT_FALSE(pivot);
}

// Where a moving hole stands after so many frames of real time, at the game's normal speed and
// slowed to half: every motion of a hole ignores the time scale. The pivots stand 1.5 to the
// left of the hole's start; a positive turn takes +x towards -z.
TEST(HoleMotion, PeriodsRunOnRealTime) {
    struct Stop {
        int frame;
        glm::vec3 offset;  // from the hole's start
        float tolerance;
    };
    struct Case {
        std::string templateName;
        std::vector<Stop> stops;
    } cases[] = {
        {"HoleRotate",  // 10 degrees a second: a circle in 36 s
         {{540, {-1.5f, 0.0f, -1.5f}, 1e-3f},
          {1080, {-3.0f, 0.0f, 0.0f}, 1e-3f},
          {1620, {-1.5f, 0.0f, 1.5f}, 1e-3f},
          {2160, {0.0f, 0.0f, 0.0f}, 1e-3f}}},
        // Legs of 3 s, each of which may end a frame late or early on the tweens' float clocks.
        {"HoleRotateAlternate",  // a quarter turn in 3 s, then back, for ever
         {{90, {-1.5f + 1.5f * 0.70711f, 0.0f, -1.5f * 0.70711f}, 0.02f},
          {180, {-1.5f, 0.0f, -1.5f}, 5e-3f},
          {360, {0.0f, 0.0f, 0.0f}, 5e-3f},
          {540, {-1.5f, 0.0f, -1.5f}, 5e-3f},
          {720, {0.0f, 0.0f, 0.0f}, 5e-3f}}},
        {"HoleAlternate",  // 2 to the right in 3 s, then back
         {{90, {1.0f, 0.0f, 0.0f}, 5e-3f},
          {180, {2.0f, 0.0f, 0.0f}, 5e-3f},
          {360, {0.0f, 0.0f, 0.0f}, 5e-3f},
          {540, {2.0f, 0.0f, 0.0f}, 5e-3f}}},
    };
    for (const Case& c : cases) {
        for (float timeScale : {1.0f, 0.5f}) {
            SCOPED_TRACE(c.templateName + " at time scale " + std::to_string(timeScale));
            LevelFixture f;
            f.game.engine.clock().SetTimeScale(timeScale);
            HoleController& hole = MakeHole(f, c.templateName);
            const glm::quat turn = hole.transform().rotation();
            int frame = 0;
            for (const Stop& stop : c.stops) {
                f.Frames(stop.frame - frame);
                frame = stop.frame;
                SCOPED_TRACE("frame " + std::to_string(frame));
                ExpectNear(hole.transform().position(), kHoleSpot + stop.offset, stop.tolerance);
            }
            EXPECT_EQ(hole.transform().rotation(), turn) << "the hole circles without turning";
        }
    }
}

TEST(HoleMotion, ASwingNeverGoesBeyondItsQuarterTurn) {
    LevelFixture f;
    HoleController& hole = MakeHole(f, "HoleRotateAlternate");
    const glm::vec3 pivot = hole.movementTransform->position();
    float least = 0.0f, most = 0.0f;
    for (int i = 0; i < 800; ++i) {
        f.Frames(1);
        const glm::vec3 arm = hole.transform().position() - pivot;
        const float degrees = glm::degrees(std::atan2(-arm.z, arm.x));
        least = std::min(least, degrees);
        most = std::max(most, degrees);
    }
    EXPECT_GT(least, -0.01f);
    EXPECT_LT(most, 90.01f);
    EXPECT_GT(most, 89.99f);
}

TEST(HoleMotion, AGoalCompleteHoleStopsForGood) {
    for (const char* templateName : {"HoleAlternate", "HoleRotate", "HoleRotateAlternate"}) {
        SCOPED_TRACE(templateName);
        LevelFixture f;
        HoleController& hole = MakeHole(f, templateName);
        f.Frames(60);
        hole.OnGoalComplete();
        const glm::vec3 stoppedAt = hole.transform().position();
        f.Frames(400);
        EXPECT_EQ(hole.transform().position(), stoppedAt);
    }
}

TEST(HoleMotion, AFixedHoleStaysPut) {
    LevelFixture f;
    HoleController& hole = MakeHole(f, "Hole");
    f.Frames(200);
    EXPECT_EQ(hole.transform().position(), kHoleSpot);
}

// A ball dropped onto the hole falls through the floor, down the tube and into the catcher; one
// dropped beside it stays on the floor.
TEST(HoleCapture, ABallDroppedIntoTheHoleIsCaughtAndCounted) {
    LevelFixture f;
    MakeHole(f, "Hole");
    BallController& beside = PlaceBall(f.gm, kHoleSpot + glm::vec3(1.5f, 0.6f, 0.0f));
    BallController& ball = PlaceBall(f.gm, kHoleSpot + glm::vec3(0.05f, 0.6f, 0.0f));
    float lowest = ball.transform().position().y;
    for (int i = 0; i < 180 && ball.gameObject().activeSelf(); ++i) {
        f.Frames(1);
        lowest = std::min(lowest, ball.transform().position().y);
    }
    EXPECT_FALSE(ball.gameObject().activeSelf());
    EXPECT_LT(lowest, -0.7f) << "it fell through the floor";
    EXPECT_EQ(ball.gameObject().layer(), platform::kLayerBallInHole);
    EXPECT_TRUE(ball.disableForces);
    EXPECT_EQ(f.level.ballCapturedInHoleCount, 1);
    EXPECT_EQ(f.level.ballCapturedByReceiverCount, 0);
    EXPECT_NE(std::ranges::find(f.game.hapticsFired, platform::HapticKind::SoftImpact), f.game.hapticsFired.end());

    EXPECT_TRUE(beside.gameObject().activeSelf());
    EXPECT_EQ(beside.gameObject().layer(), platform::kLayerBall);
    EXPECT_NEAR(beside.transform().position().y, 0.2f, 0.01f) << "rests on the floor";
}

// A moving hole carries a kinematic body: a static collider moved by its transform would never
// meet a ball asleep in its path.
TEST(HoleCapture, AMovingHoleCatchesABallAsleepInItsPath) {
    LevelFixture f;
    f.game.engine.system<platform::PhysicsWorld>().SetGravity({0.0f, -9.81f, 0.0f});
    BallController& ball = PlaceBall(f.gm, kHoleSpot + glm::vec3(1.0f, 0.2f, 0.0f));
    f.Frames(300);
    ASSERT_TRUE(ball.rb->IsSleeping());
    MakeHole(f, "HoleAlternate");
    for (int i = 0; i < 300 && ball.gameObject().activeSelf(); ++i) f.Frames(1);
    EXPECT_FALSE(ball.gameObject().activeSelf());
    EXPECT_EQ(f.level.ballCapturedInHoleCount, 1);
}

// A ball that grazes the entry and is knocked away before it drops lands on the floor again: it
// leaves the entry above the hole's mouth, so it is a ball on the board once more, not one in the
// hole that falls through the floor beside it.
TEST(HoleCapture, ABallKnockedOutOfTheEntryBeforeItDropsStaysOnTheFloor) {
    const glm::vec3 knocks[] = {{4.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -4.0f}, {-3.0f, 1.0f, 3.0f}};
    for (const glm::vec3& knock : knocks) {
        SCOPED_TRACE("knocked at (" + std::to_string(knock.x) + ", " + std::to_string(knock.y) + ", " +
                     std::to_string(knock.z) + ")");
        LevelFixture f;
        MakeHole(f, "Hole");
        const glm::vec3 away = glm::normalize(glm::vec3(knock.x, 0.0f, knock.z));
        BallController& ball = PlaceBall(f.gm, kHoleSpot + 0.2f * away + glm::vec3(0.0f, 0.2f, 0.0f));
        f.Frames(1);
        ASSERT_EQ(ball.gameObject().layer(), platform::kLayerBallInHole) << "the ball touched the entry";
        ASSERT_TRUE(ball.disableForces);
        ball.rb->SetVelocity(knock);
        float lowest = ball.transform().position().y;
        for (int i = 0; i < 120; ++i) {
            f.Frames(1);
            lowest = std::min(lowest, ball.transform().position().y);
        }
        EXPECT_TRUE(ball.gameObject().activeSelf());
        EXPECT_EQ(ball.gameObject().layer(), platform::kLayerBall);
        EXPECT_FALSE(ball.disableForces) << "the shooter's speed floor applies again";
        EXPECT_GT(lowest, 0.1f) << "it sank into the floor";
        EXPECT_NEAR(ball.transform().position().y, 0.2f, 0.01f) << "rests on the floor";
        EXPECT_EQ(f.level.ballCapturedInHoleCount, 0);
    }
}

// A fast ball that clips the edge of the entry is already dropping when it leaves it, still above
// the mouth: it goes on down the hole instead of being lifted back onto the floor.
TEST(HoleCapture, AFastBallThatClipsTheEntryStillDropsIn) {
    for (float offset : {0.0f, 0.15f, 0.25f}) {
        SCOPED_TRACE("passing " + std::to_string(offset) + " from the centre");
        LevelFixture f;
        MakeHole(f, "Hole");
        BallController& ball = PlaceBall(f.gm, kHoleSpot + glm::vec3(-1.5f, 0.2f, offset), {4.0f, 0.0f, 0.0f});
        for (int i = 0; i < 180 && ball.gameObject().activeSelf(); ++i) f.Frames(1);
        EXPECT_FALSE(ball.gameObject().activeSelf());
        EXPECT_EQ(f.level.ballCapturedInHoleCount, 1);
    }
}

TEST(HoleCapture, AReceiverModeHoleCountsTheBallAsItEnters) {
    LevelFixture f;
    HoleController& hole = MakeHole(f, "Hole");
    hole.isInReceiverMode = true;
    BallController& ball = PlaceBall(f.gm, kHoleSpot + glm::vec3(0.0f, 0.6f, 0.0f));
    for (int i = 0; i < 60 && ball.gameObject().layer() != platform::kLayerBallInHole; ++i) f.Frames(1);
    ASSERT_EQ(ball.gameObject().layer(), platform::kLayerBallInHole);
    EXPECT_TRUE(ball.gameObject().activeSelf()) << "the entry does not hide the ball";
    EXPECT_TRUE(ball.disableForces);
    EXPECT_EQ(f.level.ballCapturedByReceiverCount, 1);
    EXPECT_EQ(f.level.ballCapturedInHoleCount, 0);
}

TEST(HoleCapture, OnlyBallsAreTaken) {
    LevelFixture f;
    MakeHole(f, "Hole");
    BallController& crate = PlaceBall(f.gm, kHoleSpot + glm::vec3(0.0f, 0.6f, 0.0f));
    crate.gameObject().SetTag("Untagged");
    f.Frames(120);
    EXPECT_EQ(crate.gameObject().layer(), platform::kLayerBall);
    EXPECT_TRUE(crate.gameObject().activeSelf());
    EXPECT_NEAR(crate.transform().position().y, 0.2f, 0.01f);
    EXPECT_EQ(f.level.ballCapturedInHoleCount, 0);
}

// The extra pull inside the hole, as the change of a weightless ball's vertical speed over one
// physics step.
float PullPerStep(float timeScale) {
    LevelFixture f;
    // Beyond the floor's edge: nothing but the hole's volumes around the ball.
    const glm::vec3 spot{0.0f, 0.0f, 20.0f};
    MakeHole(f, "Hole", spot);
    BallController& ball = PlaceBall(f.gm, spot + glm::vec3(0.0f, -0.3f, 0.0f));
    ball.rb->SetUseGravity(false);
    f.game.engine.clock().SetTimeScale(timeScale);
    std::vector<float> speeds;
    for (int i = 0; i < 40 && speeds.size() < 4; ++i) {
        f.Frames(1);
        const float vy = ball.rb->velocity().y;
        if (vy != (speeds.empty() ? 0.0f : speeds.back())) speeds.push_back(vy);
    }
    return speeds.size() < 4 ? 0.0f : speeds[3] - speeds[2];
}

TEST(HoleGravity, ThePullDoublesWhenTheGameRunsAtHalfSpeed) {
    const float normal = PullPerStep(1.0f);
    const float slowed = PullPerStep(0.5f);
    const float step = 1.0f / 60.0f;
    EXPECT_NEAR(normal, -10.0f * step, 1e-4f);
    EXPECT_NEAR(slowed, -20.0f * step, 1e-4f);
}

TEST(HoleGravity, AStoppedGameGetsNoPull) {
    LevelFixture f;
    const glm::vec3 spot{0.0f, 0.0f, 20.0f};
    HoleController& hole = MakeHole(f, "Hole", spot);
    BallController& ball = PlaceBall(f.gm, spot + glm::vec3(0.0f, 3.0f, 0.0f));
    ball.rb->SetUseGravity(false);
    f.game.engine.clock().SetTimeScale(0.0f);
    auto* gravity = hole.transform().Find("Gravity")->gameObject().GetComponent<HoleGravityController>();
    gravity->OnTriggerStay(*ball.gameObject().GetComponent<platform::Collider>());
    f.game.engine.clock().SetTimeScale(1.0f);
    f.Frames(1);
    EXPECT_EQ(ball.rb->velocity(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace ballroute::testing
