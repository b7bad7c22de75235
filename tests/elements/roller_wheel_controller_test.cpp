/*
 * Checks a wheel that turns with a ball near it, lights a power line and opens a gate, and also a
 * plain component that spins its object. The Wheel helper instantiates wheel and gate, connects
 * the gate's moving parts to the wheel and initialises it. Most tests then hand a ball's collider
 * straight to the trigger handlers through Enter and Leave and run frames to let time pass; one
 * leaves the detection to physics. Sixty frames make one second of game time, and the expected
 * angles, heights and sprite changes are derived from that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "../level/level_fixture.h"
#include "ball_placement.h"
#include "elements/roller_wheel_controller.h"
#include "elements/rotation_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resources.h"

namespace ballroute::testing {
namespace {

// Off to the side of the drag fixture's parts, where nothing else moves.
constexpr glm::vec3 kWheelSpot{-3.0f, 0.0f, 6.0f};

// Bundles a wheel with its gate and small readers for their state. It keeps a reference to the
// fixture, which therefore has to outlive it.
struct Wheel {
    explicit Wheel(LevelFixture& fixture) : f(fixture) {
        auto& resources = f.game.engine.system<platform::Resources>();
        platform::GameObject& gate =
            resources.Instantiate("prefabs/elements/RollerWheelGate", f.game.engine.scene(), &f.level.transform());
        gate.transform().SetPosition(kWheelSpot + glm::vec3(0.0f, 0.0f, -3.0f));
        platform::GameObject& object =
            resources.Instantiate("prefabs/elements/RollerWheel", f.game.engine.scene(), &f.level.transform());
        object.transform().SetPosition(kWheelSpot);
        wheel = object.GetComponent<RollerWheelController>();
        // The gate is a separate prefab, so its parts are assigned here, before the wheel is
        // initialised. The order matters to the tests: index 0 is the left rotator, which turns by
        // a positive angle, and index 1 the right one, which turns by a negative angle.
        wheel->rotators = {gate.transform().Find("PostLeft/Mount/Rotator"),
                           gate.transform().Find("PostRight/Mount/Rotator")};
        wheel->door = gate.transform().Find("DoorFrame/Door");
        wheel->InitRollerWheel(f.level);
    }

    // A ball held still at an offset from the wheel, above its volume so that only the test's
    // calls enter and leave it.
    platform::GameObject& Ball(const glm::vec3& offset) {
        BallController& ball = PlaceBall(f.gm, kWheelSpot + offset);
        ball.rb->SetUseGravity(false);
        return ball.gameObject();
    }
    static platform::Collider& ColliderOf(platform::GameObject& ball) {
        return *ball.GetComponent<platform::Collider>();
    }
    // Calls the handler as physics would, which makes the moment and the order of entries exact.
    void Enter(platform::GameObject& ball) { wheel->OnTriggerEnter(ColliderOf(ball)); }
    void Leave(platform::GameObject& ball) { wheel->OnTriggerExit(ColliderOf(ball)); }

    platform::Transform& mesh() const { return *wheel->rotateMesh; }
    // Measured in the door frame's space, where the door rests at 0.
    float doorHeight() const { return wheel->door->localPosition().y; }
    // Folds angles above 180 to negative ones, so 350 reads as -10 and the right rotator can be
    // compared with a negative angle.
    float rotatorRoll(int i) const {
        glm::vec3 euler = wheel->rotators[static_cast<std::size_t>(i)]->localEulerAngles();
        return euler.z > 180.0f ? euler.z - 360.0f : euler.z;
    }

    LevelFixture& f;
    RollerWheelController* wheel = nullptr;
};

// Bearing in degrees from +z towards +x, ignoring height: (1, 0, 0) gives 90 and (0, 0, -1) gives
// 180.
float Yaw(const glm::vec3& forward) { return glm::degrees(std::atan2(forward.x, forward.z)); }

// The dot product of two unit quaternions is the cosine of half the angle between them, hence the
// doubling: 0.7071 gives 45 and so 90 degrees. The absolute value is needed because q and -q are
// the same rotation, and the cap at 1 because acos of a value rounded above 1 is not a number.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::fabs(glm::dot(a, b)))));
}

TEST(RollerWheelInit, CollectsThePowerLineIdleAndPaintsTheMeshesInThePartsColour) {
    LevelFixture f;
    Wheel w(f);
    // Asserted first, since the loop over the sprites would pass on an empty list.
    ASSERT_EQ(w.wheel->spriteRenderers.size(), 4u);
    for (const auto& sprite : w.wheel->spriteRenderers) EXPECT_EQ(sprite->color, w.wheel->inactivePowerLineColor);
    for (const auto& mesh : w.wheel->colorMeshes)
        EXPECT_EQ(mesh->material().GetColor("_Color"), f.level.colorScheme.partsColor);
    EXPECT_FALSE(w.wheel->spritesActive());
}

TEST(RollerWheelInit, TheLevelSetUpInitialisesEveryWheelOfTheLevel) {
    // No helper here: the wheel is part of the loaded level, and the test makes no InitRollerWheel
    // call of its own.
    LevelFixture f("standard/Wheel1");
    RollerWheelController* wheel = f.level.transform().Find("Wheel")->gameObject().GetComponent<RollerWheelController>();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->spriteRenderers.size(), 4u);
    EXPECT_EQ(wheel->colorMeshes.front()->material().GetColor("_Color"), f.level.colorScheme.partsColor);
}

TEST(RollerWheelTracking, OneBallFollowedOneWaitingTheWaitingSlotKeptUntilTheFollowedLeaves) {
    LevelFixture f;
    Wheel w(f);
    platform::GameObject& a = w.Ball({0.5f, 2.0f, 0.0f});
    platform::GameObject& b = w.Ball({-0.5f, 2.0f, 0.0f});
    platform::GameObject& c = w.Ball({0.0f, 2.0f, 0.5f});

    w.Enter(a);
    EXPECT_EQ(w.wheel->objectBeingTracked.get(), &a.transform());
    // While a ball is followed the mesh hangs under utilTransform, the transform that is turned
    // towards the ball, and so turns with it.
    EXPECT_EQ(w.mesh().parent(), w.wheel->utilTransform.get());
    EXPECT_TRUE(w.wheel->spritesActive());

    w.Enter(b);
    EXPECT_EQ(w.wheel->nextObjectToBeTracked(), &b.transform());
    w.Enter(c);  // replaces the waiting ball
    EXPECT_EQ(w.wheel->nextObjectToBeTracked(), &c.transform());
    EXPECT_EQ(w.wheel->objectBeingTracked.get(), &a.transform());

    // Balls that are not followed change nothing when they leave, the waiting one included.
    w.Leave(b);
    w.Leave(c);
    EXPECT_EQ(w.wheel->objectBeingTracked.get(), &a.transform());
    EXPECT_EQ(w.wheel->nextObjectToBeTracked(), &c.transform());

    // The waiting ball moves up at once, although its own exit was already reported. The power
    // line stays lit and the mesh stays under utilTransform through the handover.
    w.Leave(a);
    EXPECT_EQ(w.wheel->objectBeingTracked.get(), &c.transform());
    EXPECT_EQ(w.wheel->nextObjectToBeTracked(), nullptr);
    EXPECT_TRUE(w.wheel->spritesActive());
    EXPECT_EQ(w.mesh().parent(), w.wheel->utilTransform.get());

    w.Leave(c);
    EXPECT_EQ(w.wheel->objectBeingTracked.get(), nullptr);
    EXPECT_FALSE(w.wheel->spritesActive());
    // With nobody left to follow, the mesh goes back under the wheel itself.
    EXPECT_EQ(w.mesh().parent(), &w.wheel->transform());
}

TEST(RollerWheelTracking, OnlyBallsStartTracking) {
    LevelFixture f;
    Wheel w(f);
    platform::GameObject& box = AddTriggerBox(f.game.engine.scene(), f.level.transform(), "Box",
                                              kWheelSpot + glm::vec3(0.5f, 0.3f, 0.0f), glm::vec3(0.2f));
    // The box is passed to the handler directly, so it is turned down for what it is and not for
    // missing the volume.
    w.Enter(box);
    EXPECT_EQ(w.wheel->objectBeingTracked.get(), nullptr);
    EXPECT_FALSE(w.wheel->spritesActive());
}

TEST(RollerWheelTracking, TheMeshTakesOverTheBallsBearingWithoutAJumpAndTurnsOnlyAboutTheVertical) {
    LevelFixture f;
    Wheel w(f);
    const glm::quat before = w.mesh().rotation();
    const float meshYawBefore = Yaw(w.mesh().forward());
    // High above the wheel's plane: only the bearing counts.
    platform::GameObject& ball = w.Ball({1.0f, 2.0f, 0.0f});
    w.Enter(ball);
    f.Frames(1);
    // The helper transform has turned to the ball's bearing of 90 degrees, yet the mesh must keep
    // the world rotation it had before the entry.
    EXPECT_LT(AngleBetween(w.mesh().rotation(), before), 1e-3f);
    EXPECT_NEAR(Yaw(w.wheel->utilTransform->forward()), 90.0f, 1e-3f);

    // A quarter turn of the ball around the wheel turns the mesh by a quarter turn.
    ball.transform().SetPosition(kWheelSpot + glm::vec3(0.0f, 2.0f, -1.0f));
    // The ball's bearing went from 90 to 180 degrees, so the mesh has to gain 90 on whatever yaw
    // it started with.
    f.Frames(1);
    // The ball is two units up, but the aim stays level; otherwise the mesh would tilt with it.
    EXPECT_NEAR(w.wheel->utilTransform->forward().y, 0.0f, 1e-5f);
    // Yaw jumps from 180 to -180, so the difference is wrapped: going from 135 to -135 gives -270,
    // which becomes 90.
    EXPECT_NEAR(std::remainder(Yaw(w.mesh().forward()) - meshYawBefore, 360.0f), 90.0f, 1e-2f);
    EXPECT_NEAR(w.mesh().up().y, 1.0f, 1e-5f);

    // Left behind, the mesh keeps its pose.
    const glm::quat turned = w.mesh().rotation();
    w.Leave(ball);
    ball.transform().SetPosition(kWheelSpot + glm::vec3(-1.0f, 2.0f, 0.0f));
    // The ball was moved after it left, so a wheel still following it would have turned by now.
    f.Frames(2);
    EXPECT_LT(AngleBetween(w.mesh().rotation(), turned), 1e-3f);
}

TEST(RollerWheelPowerLine, FramesCycleEveryQuarterSecondRepeatEverySecondAndHoldWhenIdle) {
    LevelFixture f;
    Wheel w(f);
    // Four different names make each change of sprite visible to the comparisons below. At a
    // quarter of a second each they fill the one-second cycle.
    w.wheel->powerLineSprites = {"f0", "f1", "f2", "f3"};
    platform::GameObject& ball = w.Ball({0.5f, 2.0f, 0.0f});
    w.Enter(ball);
    for (const auto& sprite : w.wheel->spriteRenderers) EXPECT_EQ(sprite->color, w.wheel->ActivePowerLineColor);

    // Sample once a frame for 2 s: frames change every 15 frames and repeat every 60.
    std::vector<std::string> shown;
    for (int frame = 0; frame < 120; ++frame) {
        f.Frames(1);
        shown.push_back(w.wheel->spriteRenderers[0]->sprite);
    }
    // Holds the indices of the samples whose sprite differs from the one before.
    std::vector<int> changes;
    for (std::size_t i = 1; i < shown.size(); ++i)
        if (shown[i] != shown[i - 1]) changes.push_back(static_cast<int>(i));
    // Two seconds have room for about eight changes. The assertion also makes sure that changes[0]
    // exists for the loop below.
    ASSERT_GE(changes.size(), 6u);
    // One frame of slack, because a quarter of a second need not end exactly on a sample.
    for (std::size_t i = 1; i < changes.size(); ++i) EXPECT_NEAR(changes[i] - changes[i - 1], 15, 1) << i;
    // From the first frame shown on (before it the sprites keep the sprite they were made with).
    for (std::size_t i = static_cast<std::size_t>(changes[0]) + 60; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], shown[i - 60]) << i;
    // The whole line shows the same sprite at any one time.
    for (const auto& sprite : w.wheel->spriteRenderers) EXPECT_EQ(sprite->sprite, shown.back());

    w.Leave(ball);
    f.Frames(60);
    for (const auto& sprite : w.wheel->spriteRenderers) {
        EXPECT_EQ(sprite->sprite, shown.back());
        EXPECT_EQ(sprite->color, w.wheel->inactivePowerLineColor);
    }
}

TEST(RollerWheelAnimation, AFullActivationRaisesTheDoorAndTurnsTheRotatorsForGood) {
    LevelFixture f;
    Wheel w(f);
    platform::GameObject& ball = w.Ball({0.5f, 2.0f, 0.0f});
    w.Enter(ball);
    // Slightly over one second, enough for the animation to run to its end.
    f.Frames(63);
    EXPECT_TRUE(w.wheel->animationComplete);
    EXPECT_NEAR(w.doorHeight(), w.wheel->doorRaiseHeight, 1e-4f);
    EXPECT_NEAR(w.rotatorRoll(0), w.wheel->rotationDegrees, 1e-2f);
    EXPECT_NEAR(w.rotatorRoll(1), -w.wheel->rotationDegrees, 1e-2f);

    // Once completed, the result has to survive the ball's leaving and a second entry: the door
    // stays up and the rotators stay turned. The 30 frames are about twice what an unfinished
    // wheel needs to return to rest.
    w.Leave(ball);
    f.Frames(30);
    w.Enter(ball);
    f.Frames(30);
    EXPECT_NEAR(w.doorHeight(), w.wheel->doorRaiseHeight, 1e-4f);
    EXPECT_NEAR(w.rotatorRoll(0), w.wheel->rotationDegrees, 1e-2f);
}

TEST(RollerWheelAnimation, LeftHalfWayItReturnsToRestInAQuarterSecondAndPlaysAgainNextTime) {
    LevelFixture f;
    Wheel w(f);
    platform::GameObject& ball = w.Ball({0.5f, 2.0f, 0.0f});
    w.Enter(ball);
    // Half a second in, door and rotators are under way but not finished, which is the state that
    // leaving has to undo.
    f.Frames(30);
    EXPECT_GT(w.doorHeight(), 0.3f);
    EXPECT_GT(w.rotatorRoll(0), 10.0f);
    EXPECT_LT(w.rotatorRoll(1), -10.0f);

    w.Leave(ball);
    // Eight frames are 0.13 s, about half of the quarter second that the return takes; the next
    // eight bring it to 0.27 s, just past the end.
    f.Frames(8);
    EXPECT_GT(w.doorHeight(), 0.05f);  // still on its way down
    f.Frames(8);
    EXPECT_NEAR(w.doorHeight(), 0.0f, 1e-5f);
    EXPECT_NEAR(w.rotatorRoll(0), 0.0f, 1e-3f);
    EXPECT_NEAR(w.rotatorRoll(1), 0.0f, 1e-3f);
    // The flag must stay false, since a completed wheel would no longer play on the next entry.
    EXPECT_FALSE(w.wheel->animationComplete);

    // Starting from rest again, the animation needs its full second and not just the half that was
    // left.
    w.Enter(ball);
    f.Frames(63);
    EXPECT_TRUE(w.wheel->animationComplete);
    EXPECT_NEAR(w.doorHeight(), w.wheel->doorRaiseHeight, 1e-4f);
}

TEST(RollerWheelPhysics, ABallRollingThroughTheVolumeIsFollowedAndLetGo) {
    LevelFixture f;
    Wheel w(f);
    // Starts two units to the side at 4 units a second, so it would be over the wheel's centre
    // after about 30 frames. With gravity off it keeps its height of 0.3.
    BallController& ball = PlaceBall(f.gm, kWheelSpot + glm::vec3(-2.0f, 0.3f, 0.0f), {4.0f, 0.0f, 0.0f});
    ball.rb->SetUseGravity(false);
    bool followed = false;
    // Ends as soon as the wheel follows this ball; the 90 frames are only a limit for the case
    // that it never does.
    for (int frame = 0; frame < 90 && !followed; ++frame) {
        f.Frames(1);
        followed = w.wheel->objectBeingTracked.get() == &ball.transform();
    }
    EXPECT_TRUE(followed);
    EXPECT_TRUE(w.wheel->spritesActive());
    // A further second is worth about four units at this speed, enough to leave the volume on the
    // far side.
    f.Frames(60);
    EXPECT_EQ(w.wheel->objectBeingTracked.get(), nullptr);
    EXPECT_FALSE(w.wheel->spritesActive());
}

TEST(RotationController, SpinsAboutItsOwnAxesOnGameTime) {
    LevelFixture f;
    platform::GameObject& object = f.game.engine.scene().CreateGameObject("Spinner", &f.level.transform());
    // The tilt makes the object's own z differ from the world's, so a spin about the wrong axis
    // would show.
    object.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    auto& rotator = object.AddComponent<RotationController>();
    // Degrees per second for each axis, so 60 frames turn the object by 45 degrees about its z.
    rotator.rotation = {0.0f, 0.0f, 45.0f};
    const glm::quat start = object.transform().rotation();
    f.Frames(60);
    // About its own z, which the tilt has laid along the world's vertical.
    EXPECT_NEAR(AngleBetween(object.transform().rotation(), start), 45.0f, 0.05f);
    // A spin about its own z leaves that axis where it was, so forward must still match the tilt
    // alone.
    EXPECT_NEAR(glm::dot(object.transform().forward(), platform::EulerToQuat({90.0f, 0.0f, 0.0f}) * glm::vec3(0, 0, 1)),
                1.0f, 1e-5f);

    const glm::quat stopped = object.transform().rotation();
    // Frames go on while game time stands still, and the rotation has to stand still with it.
    f.game.engine.clock().SetTimeScale(0.0f);
    f.Frames(30);
    EXPECT_LT(AngleBetween(object.transform().rotation(), stopped), 1e-4f);
}

}  // namespace
}  // namespace ballroute::testing
