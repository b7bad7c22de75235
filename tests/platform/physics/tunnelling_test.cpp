// [Physics] Fast balls do not tunnel: a ball of radius 0.2 shot at 100 units/s (1.7 units per
// step) from random angles never comes out behind a wall 0.1 thick, static or moving.
#include <cmath>

#include <gtest/gtest.h>

#include "physics_scene.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"

using physics_test::PhysicsScene;

namespace {

constexpr int kShots = 1000;
constexpr float kSpeed = 100.0f;
constexpr float kHalfWall = 2.0f;  // the wall is 4 x 4 x 0.1, facing +z in its own frame

// Fires kShots balls at the wall and counts the shots whose centre ever got behind the wall's
// middle plane while over the wall. moveWall places the wall for a step.
template <class MoveWall>
int Tunnelled(PhysicsScene& s, platform::GameObject& wall, MoveWall moveWall) {
    platform::Random random(11);
    platform::Rigidbody& ball = s.Ball({0, 0, 3});
    int tunnelled = 0, step = 0;
    for (int shot = 0; shot < kShots; ++shot) {
        moveWall(step);
        // Aim at a point of the wall's inner part, from up to 75 degrees off its normal.
        const platform::Transform& w = wall.transform();
        const glm::vec3 aim = w.TransformPoint({random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), 0});
        const float tilt = glm::radians(random.Range(0.0f, 75.0f)), turn = glm::radians(random.Range(0.0f, 360.0f));
        const glm::vec3 from = w.TransformDirection({std::sin(tilt) * std::cos(turn), std::sin(tilt) * std::sin(turn), std::cos(tilt)});
        ball.transform().SetPosition(aim + from * 3.0f);
        ball.SetVelocity(-from * kSpeed);
        ball.SetAngularVelocity({0, 0, 0});
        bool behind = false;
        for (int i = 0; i < 12 && !behind; ++i) {
            moveWall(++step);
            s.Step();
            const glm::vec3 local = wall.transform().InverseTransformPoint(ball.transform().position());
            behind = local.z < 0.0f && std::abs(local.x) < kHalfWall && std::abs(local.y) < kHalfWall;
        }
        tunnelled += behind ? 1 : 0;
    }
    return tunnelled;
}

TEST(PhysicsTunnelling, FastBallsNeverPassAStaticWall) {
    PhysicsScene s;
    s.world.SetGravity({0, 0, 0});
    platform::GameObject& wall = s.Box("wall", {0, 0, 0}, {2 * kHalfWall, 2 * kHalfWall, 0.1f}, platform::kLayerLevel);
    EXPECT_EQ(Tunnelled(s, wall, [](int) {}), 0);
}

TEST(PhysicsTunnelling, FastBallsNeverPassAMovingKinematicPart) {
    PhysicsScene s;
    s.world.SetGravity({0, 0, 0});
    platform::GameObject& wall = s.KinematicBox("part", {0, 0, 0}, {2 * kHalfWall, 2 * kHalfWall, 0.1f});
    // Slides sideways and back and forth (up to 3 and 2 units/s) and swings up to 20 degrees.
    auto move = [&](int step) {
        const float t = static_cast<float>(step) / 60.0f;
        wall.transform().SetPositionAndRotation({1.5f * std::sin(2.0f * t), 0, 0.5f * std::sin(4.0f * t)},
                                                platform::EulerToQuat({0, 20.0f * std::sin(3.0f * t), 0}));
    };
    EXPECT_EQ(Tunnelled(s, wall, move), 0);
}

}  // namespace
