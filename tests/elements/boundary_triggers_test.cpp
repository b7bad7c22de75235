/*
 * Checks what three kinds of trigger do with bodies that reach them: an obstacle fails the level,
 * a containment trigger removes balls close enough to its part's centre, and a velocity corrector
 * redirects balls from the inner side. Each test sets its trigger up on free floor in a fresh
 * LevelFixture, places balls with a chosen velocity, steps frames, then reads the balls, the level
 * or the recorded publisher calls. The ball tag decides whether a body counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "../level/level_fixture.h"
#include "ball_placement.h"
#include "elements/ball_velocity_correct_controller.h"
#include "elements/containment_trigger_controller.h"
#include "elements/obstacle_hit_controller.h"
#include "platform/resources/resources.h"

namespace ballroute::testing {
namespace {

// Counts the recorded calls instead of reading a flag, so a level failed twice shows up as 2.
int Failures(const LevelFixture& f) {
    return static_cast<int>(std::ranges::count(f.game.publisherCalls, std::string("levelFailed")));
}

// Free floor of the fixture level, away from its parts.
constexpr glm::vec3 kClear{0.0f, 0.0f, -4.0f};

TEST(ObstacleHit, TheFirstBallFailsTheLevelOnceAndLaterBallsAreIgnored) {
    LevelFixture f;
    platform::GameObject& obstacle = f.game.engine.system<platform::Resources>().Instantiate(
        "prefabs/elements/Obstacle", f.game.engine.scene(), &f.level.transform());
    obstacle.transform().SetPosition(kClear + glm::vec3(0.0f, 0.5f, 0.0f));
    // At 4 units a second the ball covers the 1 unit to the obstacle's centre in about 15 frames,
    // so 30 frames leave time to spare.
    PlaceBall(f.gm, kClear + glm::vec3(-1.0f, 0.2f, 0.0f), {4.0f, 0.0f, 0.0f});
    f.Frames(30);
    EXPECT_TRUE(f.level.levelFailedForHitObstacle);
    EXPECT_EQ(Failures(f), 1);

    PlaceBall(f.gm, kClear + glm::vec3(1.0f, 0.2f, 0.0f), {-4.0f, 0.0f, 0.0f});
    f.Frames(30);
    EXPECT_EQ(Failures(f), 1);
}

TEST(ObstacleHit, OtherBodiesDoNotCount) {
    LevelFixture f;
    platform::GameObject& obstacle = f.game.engine.system<platform::Resources>().Instantiate(
        "prefabs/elements/Obstacle", f.game.engine.scene(), &f.level.transform());
    obstacle.transform().SetPosition(kClear + glm::vec3(0.0f, 0.5f, 0.0f));
    BallController& crate = PlaceBall(f.gm, kClear + glm::vec3(-1.0f, 0.2f, 0.0f), {4.0f, 0.0f, 0.0f});
    // Still a complete ball apart from its tag, so the tag alone must make the difference.
    crate.gameObject().SetTag("Untagged");
    f.Frames(30);
    EXPECT_FALSE(f.level.levelFailedForHitObstacle);
    EXPECT_EQ(Failures(f), 0);

    PlaceBall(f.gm, kClear + glm::vec3(1.0f, 0.2f, 0.0f), {-4.0f, 0.0f, 0.0f});
    f.Frames(30);
    EXPECT_EQ(Failures(f), 1) << "the untagged body used up nothing";
}

// A part's containment zone centred at kClear, with one trigger volume 1 unit off its centre
// (along +x) that spans 0.5 to 1.5 from the centre.
ContainmentTriggerController& AddContainmentTrigger(LevelFixture& f, float padding) {
    platform::Scene& scene = f.game.engine.scene();
    platform::GameObject& zone = scene.CreateGameObject("ContainmentTriggersParent", &f.level.transform());
    zone.transform().SetPosition(kClear + glm::vec3(0.0f, 0.5f, 0.0f));
    platform::GameObject& trigger =
        AddTriggerBox(scene, zone.transform(), "ContainmentTrigger", kClear + glm::vec3(1.0f, 0.5f, 0.0f), glm::vec3(1.0f));
    trigger.AddComponent<platform::MeshRenderer>();
    auto& controller = trigger.AddComponent<ContainmentTriggerController>();
    // Callers step their first frame after this returns, so the padding, and showMeshes where a
    // test sets it, are in place before the trigger's first frame.
    controller.triggerDistancePadding = padding;
    return controller;
}

TEST(ContainmentTrigger, RemovesBallsWithinThePartsRadius) {
    // Every offset lies inside the trigger volume, so touching it is not enough: the distance from
    // the zone's centre decides. The results fit a limit of the trigger's own distance, 1, plus
    // the padding: 0.95 is within 1, while 1.3 is beyond 1 but within 1.4. That holds even if the
    // 0.3 height difference counts, as 0.95 then becomes about 0.996 and 1.3 about 1.33.
    struct Case {
        float ballOffset;  // from the zone's centre along +x
        float padding;
        bool removed;
    } cases[] = {
        {0.7f, 0.0f, true},
        {0.95f, 0.0f, true},
        {1.3f, 0.0f, false},
        {1.3f, 0.4f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "ball at " << c.ballOffset << " padding " << c.padding);
        // A new level for each case, so that no earlier ball or trigger can affect the result.
        LevelFixture f;
        ContainmentTriggerController& trigger = AddContainmentTrigger(f, c.padding);
        f.Frames(1);
        EXPECT_FALSE(trigger.gameObject().GetComponent<platform::MeshRenderer>()->enabled()) << "the mesh stays hidden by default";
        BallController& ball = PlaceBall(f.gm, kClear + glm::vec3(c.ballOffset, 0.2f, 0.0f));
        f.Frames(2);
        EXPECT_EQ(!ball.gameObject().activeSelf(), c.removed);
        // Unlike an escape or an obstacle hit, removal here must not count as a failure.
        EXPECT_EQ(Failures(f), 0);
    }
}

TEST(ContainmentTrigger, StandsDownForGoodInAShooterLevel) {
    LevelFixture f;
    // Set before the trigger exists, so that it finds the shooter mode on its first frame.
    f.level.levelTurretMode = TurretMode::Shooter;
    ContainmentTriggerController& trigger = AddContainmentTrigger(f, 0.0f);
    f.Frames(1);
    EXPECT_FALSE(trigger.gameObject().activeSelf());
    // Switching the parent off and on would bring back a child whose own active flag is still set.
    // The trigger must stay off, so a ball at 0.7, which the table above has removed, survives.
    trigger.transform().parent()->gameObject().SetActive(false);
    trigger.transform().parent()->gameObject().SetActive(true);
    BallController& ball = PlaceBall(f.gm, kClear + glm::vec3(0.7f, 0.2f, 0.0f));
    f.Frames(2);
    EXPECT_TRUE(ball.gameObject().activeSelf());
}

TEST(ContainmentTrigger, ShowsItsMeshWhenAsked) {
    LevelFixture f;
    ContainmentTriggerController& trigger = AddContainmentTrigger(f, 0.0f);
    trigger.showMeshes = true;
    f.Frames(1);
    EXPECT_TRUE(trigger.gameObject().GetComponent<platform::MeshRenderer>()->enabled());
}

// A part centred at kClear (at the height of its middle) with a corrector 2 units along +x that
// sends balls along +z.
BallVelocityCorrectController& AddVelocityCorrector(LevelFixture& f) {
    platform::Scene& scene = f.game.engine.scene();
    platform::GameObject& center = scene.CreateGameObject("PartCenter", &f.level.transform());
    center.transform().SetPosition(kClear + glm::vec3(0.0f, 0.5f, 0.0f));
    platform::GameObject& box =
        AddTriggerBox(scene, f.level.transform(), "VelocityCorrector", kClear + glm::vec3(2.0f, 0.5f, 0.0f), glm::vec3(1.0f));
    auto& corrector = box.AddComponent<BallVelocityCorrectController>();
    corrector.mesh = &box.AddComponent<platform::MeshRenderer>();
    // The centre is level with the box, so the inner and outer sides differ only along x.
    corrector.partCenterPoint = &center.transform();
    return corrector;
}

TEST(BallVelocityCorrect, BallsFromTheInnerSideLeaveAlongItsForwardAxisAtTheirSpeed) {
    LevelFixture f;
    BallVelocityCorrectController& corrector = AddVelocityCorrector(f);
    f.Frames(1);
    EXPECT_FALSE(corrector.mesh->enabled());
    // The box spans 1.5 to 2.5 along x. At 1.7 the ball starts inside it, on the near side of its
    // centre as seen from the part, so one frame should turn (3, 0, 0) into about (0, 0, 3).
    BallController& ball = PlaceBall(f.gm, kClear + glm::vec3(1.7f, 0.2f, 0.0f), {3.0f, 0.0f, 0.0f});
    f.Frames(1);
    const glm::vec3 velocity = ball.rb->velocity();
    EXPECT_NEAR(glm::length(velocity), 3.0f, 0.1f);
    EXPECT_NEAR(glm::dot(glm::normalize(velocity), glm::vec3(0.0f, 0.0f, 1.0f)), 1.0f, 1e-4f);
}

TEST(BallVelocityCorrect, BallsFromTheOuterSideKeepTheirVelocity) {
    LevelFixture f;
    AddVelocityCorrector(f);
    f.Frames(1);
    // At 2.3 the ball is also inside the box but beyond its centre. In one frame it moves only
    // 0.05 inwards, so it is still on the outer side when its velocity is read.
    BallController& ball = PlaceBall(f.gm, kClear + glm::vec3(2.3f, 0.2f, 0.0f), {-3.0f, 0.0f, 0.0f});
    f.Frames(1);
    const glm::vec3 velocity = ball.rb->velocity();
    EXPECT_NEAR(velocity.x, -3.0f, 0.1f);
    EXPECT_NEAR(velocity.z, 0.0f, 0.1f) << "only the board's tilt acts on it";
}

TEST(BoundaryTriggers, BodiesWithoutTheBallTagAreIgnored) {
    LevelFixture f;
    AddContainmentTrigger(f, 0.0f);
    AddVelocityCorrector(f);
    f.Frames(1);
    BallController& inZone = PlaceBall(f.gm, kClear + glm::vec3(0.7f, 0.2f, 0.0f));
    BallController& inCorrector = PlaceBall(f.gm, kClear + glm::vec3(1.7f, 0.2f, 0.0f), {3.0f, 0.0f, 0.0f});
    // The tags go before the next frame, so no physics step sees these bodies as balls. Their
    // positions and speeds are those at which tagged balls are removed or turned.
    inZone.gameObject().SetTag("Untagged");
    inCorrector.gameObject().SetTag("Untagged");
    f.Frames(1);
    EXPECT_TRUE(inZone.gameObject().activeSelf());
    EXPECT_NEAR(inCorrector.rb->velocity().z, 0.0f, 0.1f);
}

}  // namespace
}  // namespace ballroute::testing
