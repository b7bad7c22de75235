// [Physics] How bodies move: explosion falloff, kinematic parts pushing balls, balls rolling to
// a stop without freezing mid-roll, gravity and the kinematic flag changed at run time.
#include <cmath>

#include <gtest/gtest.h>

#include "physics_scene.h"
#include "platform/core/game_object.h"

using physics_test::PhysicsScene;

namespace {

TEST(PhysicsMotion, ExplosionFallsOffLinearlyAndSparesBodiesBeyondItsRadius) {
    PhysicsScene s;
    s.world.SetGravity({0, 0, 0});
    const float distances[] = {1.0f, 2.0f, 3.0f, 4.5f};
    platform::Rigidbody* balls[4];
    for (int i = 0; i < 4; ++i) balls[i] = &s.Ball({distances[i], 0, 0});
    balls[1]->SetMass(2.0f);
    for (platform::Rigidbody* b : balls) b->AddExplosionForce(12.0f, {0, 0, 0}, 4.0f, 0.0f, platform::ForceMode::Impulse);
    for (int i = 0; i < 4; ++i) {
        const float mass = balls[i]->mass();
        const float expected = distances[i] > 4.0f ? 0.0f : 12.0f * (1.0f - distances[i] / 4.0f) / mass;
        EXPECT_NEAR(balls[i]->velocity().x, expected, 1e-4f) << "at " << distances[i];
        EXPECT_NEAR(balls[i]->velocity().y, 0.0f, 1e-6f);
    }
    // The upwards modifier lowers the centre, so the push lifts.
    platform::Rigidbody& lifted = s.Ball({0, 0, 2});
    lifted.AddExplosionForce(10.0f, {0, 0, 0}, 0.0f, 1.0f, platform::ForceMode::VelocityChange);
    EXPECT_NEAR(lifted.velocity().y, 10.0f / std::sqrt(5.0f), 1e-4f);
    EXPECT_NEAR(lifted.velocity().z, 20.0f / std::sqrt(5.0f), 1e-4f);
}

TEST(PhysicsMotion, KinematicPartsPushBallsWithTheSpeedOfTheirMotion) {
    // A bar that slides along +x, and a paddle that turns about y, each meeting a resting ball.
    struct Case {
        const char* name;
        bool turns;
        float expectedSpeed;  // of the ball just after the part hits it
    } cases[] = {{"slide at 2 units/s", false, 2.0f}, {"turn at 90 deg/s, ball at 1.6", true, 1.6f * 3.14159265f / 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        s.world.SetGravity({0, 0, 0});
        platform::GameObject& part = s.KinematicBox("part", {0, 0, 0}, c.turns ? glm::vec3(4, 0.4f, 0.2f) : glm::vec3(0.2f, 0.4f, 2));
        platform::Rigidbody& ball = s.Ball(c.turns ? glm::vec3(1.5f, 0, -0.6f) : glm::vec3(1, 0, 0));
        int sinceHit = -1;
        float speed = 0.0f;
        for (int i = 0; i < 40; ++i) {
            if (c.turns)
                part.transform().Rotate({0, 1, 0}, 1.5f, platform::Space::World);
            else
                part.transform().Translate({2.0f / 60.0f, 0, 0}, platform::Space::World);
            s.Step();
            if (sinceHit < 0 && glm::length(ball.velocity()) > 0.1f) sinceHit = 0;
            if (sinceHit >= 0 && sinceHit++ == 3) speed = glm::length(ball.velocity());
        }
        EXPECT_NEAR(speed, c.expectedSpeed, 0.25f * c.expectedSpeed);
        // The ball stays in front of the part: pressed into it by less than half its radius.
        const glm::vec3 local = part.transform().InverseTransformPoint(ball.transform().position());
        if (c.turns)  // a positive yaw turns +x towards -z
            EXPECT_LT(local.z, -(0.1f + 0.1f));
        else
            EXPECT_GT(local.x, 0.1f + 0.1f);
    }
}

TEST(PhysicsMotion, ASlowBallKeepsRollingAndARestingOneFallsAsleep) {
    PhysicsScene s;
    s.Box("floor", {0, -0.5f, 0}, {200, 1, 200}, platform::kLayerFloor);
    // Rolling at 0.1 units/s (0.5 rad/s): below Bullet's default thresholds, which would stop it.
    platform::Rigidbody& rolling = s.Ball({0, 0.2f, 0});
    platform::Rigidbody& resting = s.Ball({5, 0.2f, 0});
    s.Step();
    rolling.SetVelocity({0.1f, 0, 0});
    rolling.SetAngularVelocity({0, 0, -0.5f});
    for (int i = 0; i < 5 * 60; ++i) {
        s.Step();
        ASSERT_FALSE(rolling.IsSleeping()) << "froze after " << i << " steps";
    }
    EXPECT_GT(rolling.transform().position().x, 0.4f);
    EXPECT_GT(rolling.velocity().x, 0.08f);
    EXPECT_TRUE(resting.IsSleeping());

    // A sleeping ball wakes when asked and when pushed.
    resting.WakeUp();
    EXPECT_FALSE(resting.IsSleeping());
    resting.Sleep();
    EXPECT_TRUE(resting.IsSleeping());
    resting.AddForce({0, 0, 1}, platform::ForceMode::VelocityChange);
    EXPECT_FALSE(resting.IsSleeping());
    EXPECT_NEAR(resting.velocity().z, 1.0f, 1e-5f);
}

TEST(PhysicsMotion, ScalingABallGrowsItsBody) {
    PhysicsScene s;
    s.Box("floor", {0, -0.5f, 0}, {10, 1, 10}, platform::kLayerFloor);
    platform::Rigidbody& ball = s.Ball({0, 0.2f, 0});
    s.Step(30);
    // A turret's scale-up: the ball grows over a few frames and rises on its larger radius.
    for (int i = 1; i <= 20; ++i) {
        ball.transform().SetLocalScale(glm::vec3(1.0f + 0.05f * static_cast<float>(i)));
        s.Step();
    }
    s.Step(60);
    EXPECT_NEAR(ball.transform().position().y, 0.4f, 0.01f);
    EXPECT_NEAR(ball.transform().position().x, 0.0f, 0.01f);
}

TEST(PhysicsMotion, GravityAndTheKinematicFlagChangeAtRunTime) {
    PhysicsScene s;
    platform::Rigidbody& ball = s.Ball({0, 0, 0});
    ball.SetIsKinematic(true);
    s.Step(30);
    EXPECT_EQ(ball.transform().position(), glm::vec3(0.0f));
    EXPECT_EQ(ball.velocity(), glm::vec3(0.0f));

    s.world.SetGravity({0, 0, -9.81f});  // the end sequence's gravity
    ball.SetIsKinematic(false);
    s.Step(60);
    const glm::vec3 p = ball.transform().position();
    EXPECT_NEAR(p.z, -0.5f * 9.81f * 1.0f, 0.2f);
    EXPECT_NEAR(p.y, 0.0f, 1e-5f);
    EXPECT_NEAR(ball.velocity().z, -9.81f, 0.5f);

    // Moving the transform of a dynamic body teleports it, keeping its velocity.
    ball.transform().SetPosition({3, 0, 0});
    s.Step();
    EXPECT_NEAR(ball.transform().position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(ball.velocity().z, -9.81f - 9.81f / 60.0f, 0.5f);
}

}  // namespace
