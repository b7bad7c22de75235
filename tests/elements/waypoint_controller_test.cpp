/*
 * Steps a fixture level at 60 frames a second to check how waypoints move and how the level scores
 * them. One test compares the turning carrier with its two marker transforms at the ends of a bob.
 * The other puts a ball on one waypoint, leaves a second alone and follows both to the level's
 * verdict, so each group of checks there builds on the state the last one left.
 */
#include <gtest/gtest.h>

#include "element_helpers.h"
#include "elements/waypoint_controller.h"
#include "platform/canvas/text.h"
#include "platform/core/game_object.h"
#include "platform/render/mesh_renderer.h"

namespace ballroute::testing {
namespace {

glm::vec3 Centre(const WaypointController& waypoint) { return waypoint.transform().position() + glm::vec3(0, 0.5f, 0); }

TEST(WaypointBob, TheCarrierBobsBetweenItsMarkersAndTurns) {
    LevelFixture f(kElementsLevel);
    WaypointController& waypoint = Named(f.level.waypoints, "WaypointA");
    const float bottom = waypoint.meshBottomPosition->position().y;
    const float top = waypoint.meshTopPosition->position().y;
    const glm::quat start = waypoint.meshRotator->rotation();
    f.Frames(60);
    EXPECT_NEAR(waypoint.meshRotator->position().y, top, 0.01f);
    f.Frames(60);
    EXPECT_NEAR(waypoint.meshRotator->position().y, bottom, 0.01f);
    EXPECT_NE(waypoint.meshRotator->rotation(), start);
}

// A hit waypoint shrinks away 1.5 s after the hit and still counts; the one no ball touched is
// shown as missed, and with all the balls in the level fails for it.
TEST(WaypointHit, AHitOneGoesAndCountsAMissedOneFailsTheLevel) {
    LevelFixture f(kElementsLevel);
    WaypointController& hit = Named(f.level.waypoints, "WaypointA");
    WaypointController& missed = Named(f.level.waypoints, "WaypointB");
    f.gm.play.goButtonPressed = true;

    BallAt(f.gm, Centre(hit));
    f.Frames(2);
    ASSERT_TRUE(hit.hasBeenTriggered);
    EXPECT_EQ(hit.mesh->sharedMaterial, hit.hitWaypointMaterial);
    // Two frames have already run, so 85 more make 87, or 1.45 s, and the next six make 93, or
    // 1.55 s; the two checks bracket the 1.5 s mark.
    f.Frames(85);
    EXPECT_TRUE(hit.gameObject().activeSelf()) << "still there at 1.45 s";
    f.Frames(6);
    EXPECT_FALSE(hit.gameObject().activeSelf()) << "gone by 1.55 s";

    EXPECT_FALSE(f.level.AllWaypointsHit());
    EXPECT_EQ(missed.mesh->sharedMaterial, missed.missedWaypointMaterial);
    EXPECT_NE(hit.mesh->sharedMaterial, hit.missedWaypointMaterial);

    f.level.ballCount = 1;
    f.level.OnBallCapturedInHole();
    f.Frames(3);
    EXPECT_TRUE(f.gm.play.levelFailed);
    EXPECT_TRUE(f.level.levelFailedForMissedWaypoint);
    EXPECT_EQ(f.gm.play.failSubText->text, "You missed a waypoint");

    // Set by hand, since no ball touches this one. The other waypoint is inactive by now, so a
    // true result shows that being hidden does not cancel its flag.
    missed.hasBeenTriggered = true;
    EXPECT_TRUE(f.level.AllWaypointsHit()) << "the hidden one still counts";
}

}  // namespace
}  // namespace ballroute::testing
