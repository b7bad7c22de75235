// [TransformTweens] Moves, shortest-way and additive rotations, scales and punches on real
// scene transforms.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine.h"
#include "platform/tween/tween_scheduler.h"

using platform::Ease;
using platform::Space;

namespace {

class TransformTweensTest : public ::testing::Test {
protected:
    platform::Engine engine;
    // The engine takes ownership and hands back a reference, so it must be declared before this
    // member and the parent.
    platform::TweenScheduler& tweens = engine.AddSystem(std::make_unique<platform::TweenScheduler>());
    platform::Transform& parent = engine.scene().CreateGameObject("parent").transform();

    // Each call makes a new object, so tests can run several tweens side by side from the same
    // start.
    platform::Transform& Child() { return engine.scene().CreateGameObject("child", &parent).transform(); }
};

// Angular distance in degrees between two angles.
float AngleBetween(float a, float b) {
    // Takes the shorter side of the circle: 359.99 and 0 are 0.01 apart, not 359.99.
    const float d = std::fmod(std::abs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

// A quaternion and its negative are the same rotation, hence the absolute value. For unit
// quaternions the limit lets through about half a degree.
bool SameOrientation(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f; }

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(TransformTweensTest, MovesInWorldAndLocalSpaceAndAlongOneAxis) {
    // With the parent both moved and turned, a tween that mixed up world and local coordinates
    // would miss the expected points.
    parent.SetPosition({10.0f, 0.0f, 0.0f});
    parent.SetEulerAngles({0.0f, 90.0f, 0.0f});
    platform::Transform& world = Child();
    platform::Transform& local = Child();
    platform::Transform& axis = Child();
    // All three share one local position and so one world start, which is why worldStart also
    // serves the single-axis check.
    for (platform::Transform* t : {&world, &local, &axis}) t->SetLocalPosition({1.0f, 2.0f, 3.0f});
    const glm::vec3 worldStart = world.position();

    tweens.Move(world, {0.0f, 5.0f, 0.0f}, 0.5f).SetEase(Ease::Linear);
    tweens.LocalMove(local, {0.0f, 0.0f, 2.0f}, 0.5f).SetEase(Ease::Linear);
    tweens.MoveY(axis, -4.0f, 0.5f).SetEase(Ease::Linear);
    engine.RunFixedFrames(15);
    ExpectNear(world.position(), (worldStart + glm::vec3(0.0f, 5.0f, 0.0f)) * 0.5f);
    ExpectNear(local.localPosition(), {0.5f, 1.0f, 2.5f});
    // The parent sits at height 0 and turns about y only, so the world height starts at 2. Halfway
    // to -4 is -1, while x and z must stay put.
    ExpectNear(axis.position(), {worldStart.x, -1.0f, worldStart.z});
    engine.RunFixedFrames(15);
    ExpectNear(world.position(), {0.0f, 5.0f, 0.0f});
    ExpectNear(local.localPosition(), {0.0f, 0.0f, 2.0f});
    ExpectNear(axis.position(), {worldStart.x, -4.0f, worldStart.z});
}

TEST_F(TransformTweensTest, RotateTakesTheShortestWay) {
    platform::Transform& t = Child();
    // From 350 to 10 the short way is 20 degrees up through 0, not 340 down. A quarter of the time
    // gives 355, half gives 0.
    t.SetEulerAngles({0.0f, 350.0f, 0.0f});
    tweens.Rotate(t, {0.0f, 10.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    engine.RunFixedFrames(15);
    EXPECT_LT(AngleBetween(t.eulerAngles().y, 355.0f), 0.01f);
    engine.RunFixedFrames(15);
    EXPECT_LT(AngleBetween(t.eulerAngles().y, 0.0f), 0.01f);
    engine.RunFixedFrames(30);
    EXPECT_LT(AngleBetween(t.eulerAngles().y, 10.0f), 0.01f);

    // In local space under a turned parent: 20 to 300 goes back through 0 (80 degrees), not on (280).
    parent.SetEulerAngles({0.0f, 90.0f, 0.0f});
    t.SetLocalEulerAngles({0.0f, 20.0f, 0.0f});
    tweens.LocalRotate(t, {0.0f, 300.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    engine.RunFixedFrames(30);
    EXPECT_LT(AngleBetween(t.localEulerAngles().y, 340.0f), 0.01f);
    // The parent's 90 degrees come on top: 340 + 90 = 430, which is 70.
    EXPECT_LT(AngleBetween(t.eulerAngles().y, 70.0f), 0.01f);
    engine.RunFixedFrames(30);
    EXPECT_LT(AngleBetween(t.localEulerAngles().y, 300.0f), 0.01f);
}

TEST_F(TransformTweensTest, RotateByAddsWholeTurns) {
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    platform::Transform& t = Child();
    t.SetEulerAngles({30.0f, 0.0f, 0.0f});
    const glm::quat start = t.rotation();
    // 720 degrees in 48 frames are 15 a frame. Start and end are the same orientation, so blending
    // between the two would not turn the object at all; the angle itself has to be tweened.
    tweens.RotateBy(t, up, 720.0f, 0.8f).SetEase(Ease::Linear);
    engine.RunFixedFrames(6);  // an eighth: a quarter turn
    // A turn about a world axis goes on the left of the start rotation. The 30 degree tilt set
    // above makes the order matter.
    EXPECT_TRUE(SameOrientation(t.rotation(), glm::angleAxis(glm::radians(90.0f), up) * start));
    engine.RunFixedFrames(6);  // a quarter: half a turn
    EXPECT_TRUE(SameOrientation(t.rotation(), glm::angleAxis(glm::radians(180.0f), up) * start));
    engine.RunFixedFrames(12);  // half: one full turn
    EXPECT_TRUE(SameOrientation(t.rotation(), start));
    engine.RunFixedFrames(24);
    EXPECT_TRUE(SameOrientation(t.rotation(), start));

    // About the object's own forward axis, under a turned parent.
    parent.SetEulerAngles({0.0f, 45.0f, 0.0f});
    const glm::vec3 forward(0.0f, 0.0f, 1.0f);
    const glm::quat localStart = t.localRotation();
    tweens.RotateBy(t, forward, 180.0f, 0.5f, Space::Self).SetEase(Ease::Linear);
    engine.RunFixedFrames(15);
    // A turn about the object's own axis goes on the right. Comparing local rotations keeps the
    // parent's 45 degrees out of the check.
    EXPECT_TRUE(SameOrientation(t.localRotation(), localStart * glm::angleAxis(glm::radians(90.0f), forward)));
    engine.RunFixedFrames(15);
    EXPECT_TRUE(SameOrientation(t.localRotation(), localStart * glm::angleAxis(glm::radians(180.0f), forward)));
}

TEST_F(TransformTweensTest, ScaleUniformAndPerAxis) {
    platform::Transform& a = Child();
    platform::Transform& b = Child();
    tweens.Scale(a, 3.0f, 0.5f).SetEase(Ease::Linear);
    tweens.Scale(b, {2.0f, 0.0f, 1.0f}, 0.5f).SetEase(Ease::Linear);
    engine.RunFixedFrames(15);
    ExpectNear(a.localScale(), glm::vec3(2.0f));
    ExpectNear(b.localScale(), {1.5f, 0.5f, 1.0f});
    engine.RunFixedFrames(15);
    // Exact comparison: the last frame must set the end value itself, not a sum that comes close,
    // and a zero on one axis must arrive as zero.
    EXPECT_EQ(a.localScale(), glm::vec3(3.0f));
    EXPECT_EQ(b.localScale(), glm::vec3(2.0f, 0.0f, 1.0f));
}

// One bump of a quarter up at the middle, then exactly back to a rest scale that is not 1.
TEST_F(TransformTweensTest, PunchScaleReturnsExactlyToStart) {
    platform::Transform& t = Child();
    const glm::vec3 rest(0.8f, 0.7f, 0.9f);
    t.SetLocalScale(rest);
    // The punch is added to the rest scale, not multiplied with it: x peaks at 0.8 + 1.25 = 2.05.
    tweens.PunchScale(t, glm::vec3(1.25f), 0.5f, 1, 0.5f);
    float highest = 0.0f, lowest = 10.0f;
    for (int frame = 0; frame < 30; ++frame) {
        engine.RunFixedFrames(1);
        highest = std::max(highest, t.localScale().x);
        lowest = std::min(lowest, t.localScale().x);
    }
    EXPECT_NEAR(highest, rest.x + 1.25f, 1e-4f);
    // With a vibrato of 1 there is a single bump, so the scale must not dip below rest on the way
    // back.
    EXPECT_GE(lowest, rest.x);
    EXPECT_EQ(t.localScale(), rest);
}

TEST_F(TransformTweensTest, PunchPositionOscillatesByVibratoAndElasticity) {
    for (float elasticity : {1.0f, 0.0f}) {
        SCOPED_TRACE("elasticity " + std::to_string(elasticity));
        // A fresh child for each elasticity, so the second pass inherits nothing from the first.
        platform::Transform& t = Child();
        const glm::vec3 start(1.0f, 2.0f, 3.0f);
        t.SetLocalPosition(start);
        tweens.PunchPosition(t, {0.0f, 25.0f, 0.0f}, 1.0f, 10, elasticity);
        float lowest = start.y;
        int swingsUp = 0;
        bool up = false;
        for (int frame = 0; frame < 60; ++frame) {
            engine.RunFixedFrames(1);
            const float y = t.localPosition().y;
            lowest = std::min(lowest, y);
            // Counts a swing only when y goes from not above the start to above it, so the frames
            // spent within one swing count once. The margin keeps rounding around the start from
            // counting as a swing.
            if (y > start.y + 1e-3f && !up) ++swingsUp;
            up = y > start.y + 1e-3f;
            EXPECT_EQ(t.localPosition().x, start.x);
        }
        EXPECT_EQ(swingsUp, 10);  // ten oscillations per second
        if (elasticity > 0.0f)
            EXPECT_LT(lowest, start.y - 15.0f);  // swings back past the start almost as far
        else
            EXPECT_EQ(lowest, start.y);  // only between the start and the punch
        EXPECT_EQ(t.localPosition(), start);
    }
}

}  // namespace
