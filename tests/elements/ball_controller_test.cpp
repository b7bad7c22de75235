/*
 * Checks what other element tests take for granted about a pooled ball: its body and mesh
 * references point at its own object's components, activation resets its force flag, and its
 * collider follows its scale.
 */
#include <gtest/gtest.h>

#include "../level/level_fixture.h"
#include "ball_placement.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/rigidbody.h"

namespace ballroute::testing {
namespace {

TEST(BallController, PooledBallsHoldTheirOwnBodyAndMesh) {
    LevelFixture f;
    BallController& ball = PlaceBall(f.gm, {0.0f, 1.0f, -4.0f});
    platform::GameObject& object = ball.gameObject();
    EXPECT_TRUE(object.CompareTag("Ball"));
    EXPECT_EQ(object.layer(), platform::kLayerBall);
    EXPECT_EQ(ball.rb.get(), object.GetComponent<platform::Rigidbody>());
    EXPECT_EQ(ball.mesh.get(), object.GetComponent<platform::MeshRenderer>());
    EXPECT_NE(ball.rb.get(), nullptr);
    EXPECT_NE(ball.mesh.get(), nullptr);
}

TEST(BallController, EveryActivationClearsDisableForces) {
    LevelFixture f;
    BallController& ball = PlaceBall(f.gm, {0.0f, 1.0f, -4.0f});
    ball.disableForces = true;
    // Hiding must leave the flag alone; the reset belongs to the activation that follows.
    ball.gameObject().SetActive(false);
    EXPECT_TRUE(ball.disableForces) << "a hidden ball keeps the flag until it comes back";
    ball.gameObject().SetActive(true);
    EXPECT_FALSE(ball.disableForces);
}

// The collider must match the level's ball size, or balls would float above or sink into the floor.
TEST(BallController, ABallOfTheLevelsSizeRollsOnTheFloorAtItsRadius) {
    LevelFixture f;
    BallController& ball = PlaceBall(f.gm, {0.0f, 1.0f, 4.0f});
    ball.transform().SetLocalScale(glm::vec3(f.level.ballScale));
    // 45 frames are 0.75 s, time for the drop from y = 1 to end. The centre then rests at half the
    // scale: a scale of 0.4 would give y = 0.2.
    f.Frames(45);
    EXPECT_NEAR(ball.transform().position().y, f.level.ballScale * 0.5f, 0.005f);
}

}  // namespace
}  // namespace ballroute::testing
