// [Physics] Trigger and collision callbacks: enter once, stay every step, exit on leaving,
// nothing after deactivation.
#include <vector>

#include <gtest/gtest.h>

#include "../render/allocation_count.h"
#include "physics_scene.h"

using physics_test::PhysicsScene;

namespace {

// Counts what one object hears, and optionally hides the other side on entry.
class Listener final : public platform::Component {
public:
    int enters = 0, stays = 0, exits = 0, collisions = 0;
    bool hideOnEnter = false;
    platform::Collision lastCollision;

    void OnTriggerEnter(platform::Collider& other) override {
        ++enters;
        if (hideOnEnter) other.gameObject().SetActive(false);
    }
    void OnTriggerStay(platform::Collider&) override { ++stays; }
    void OnTriggerExit(platform::Collider&) override { ++exits; }
    void OnCollisionEnter(const platform::Collision& collision) override {
        ++collisions;
        lastCollision = collision;
    }
};

TEST(PhysicsCallbacks, BallFallingThroughTriggerEntersOnceStaysEveryStepAndExits) {
    PhysicsScene s;
    auto& trigger = s.Box("volume", {0, 0, 0}, {2, 1, 2}, platform::kLayerDefault, true).AddComponent<Listener>();
    platform::Rigidbody& ball = s.Ball({0, 2, 0});
    auto& ballSide = ball.gameObject().AddComponent<Listener>();

    int stepsWithStay = 0;
    for (int i = 0; i < 90; ++i) {
        const int before = trigger.stays;
        s.Step();
        EXPECT_LE(trigger.stays - before, 1);
        stepsWithStay += trigger.stays > before ? 1 : 0;
    }
    EXPECT_EQ(trigger.enters, 1);
    EXPECT_EQ(trigger.exits, 1);
    EXPECT_GT(trigger.stays, 5);
    EXPECT_EQ(stepsWithStay, trigger.stays);
    // Both sides hear the same events.
    EXPECT_EQ(ballSide.enters, 1);
    EXPECT_EQ(ballSide.stays, trigger.stays);
    EXPECT_EQ(ballSide.exits, 1);
}

TEST(PhysicsCallbacks, CollisionEnterComesOnceWhenABallLandsAndNamesTheOtherSide) {
    PhysicsScene s;
    auto& floor = s.Box("floor", {0, -0.5f, 0}, {10, 1, 10}, platform::kLayerFloor).AddComponent<Listener>();
    platform::Rigidbody& ball = s.Ball({0, 1, 0});
    auto& ballSide = ball.gameObject().AddComponent<Listener>();
    s.Step(240);  // lands, rests, falls asleep
    EXPECT_EQ(floor.collisions, 1);
    EXPECT_EQ(ballSide.collisions, 1);
    EXPECT_EQ(ballSide.lastCollision.gameObject, &floor.gameObject());
    EXPECT_EQ(floor.lastCollision.rigidbody, &ball);
    ASSERT_GE(ballSide.lastCollision.contactCount, 1);
    // The normal points from the floor towards the ball.
    EXPECT_GT(ballSide.lastCollision.contacts[0].normal.y, 0.9f);
    EXPECT_LT(floor.lastCollision.contacts[0].normal.y, -0.9f);
    EXPECT_TRUE(ball.IsSleeping());
}

// A turret's worth of balls landing in a heap: the first time contacts pile up, tracking them
// and delivering their collisions makes no heap allocation.
TEST(PhysicsCallbacks, ContactsOfAPileOfLandingBallsAreTrackedWithoutHeapAllocation) {
    PhysicsScene s;
    auto& floor = s.Box("floor", {0, -0.5f, 0}, {10, 1, 10}, platform::kLayerFloor).AddComponent<Listener>();
    for (int layer = 0; layer < 3; ++layer)
        for (int i = 0; i < 100; ++i)
            s.Ball({-2.25f + 0.5f * static_cast<float>(i % 10) + 0.1f * static_cast<float>(layer), 0.3f + 0.45f * static_cast<float>(layer),
                    -2.25f + 0.5f * static_cast<float>(i / 10)});
    s.Step(1);
    const std::size_t before = AllocationCount();
    s.Step(120);
    const std::size_t during = AllocationCount() - before;
    EXPECT_GE(floor.collisions, 100);
    if (kCountsAllocations) {
        EXPECT_EQ(during, 0u);
    }
}

TEST(PhysicsCallbacks, ABallHiddenOnEntryHearsNothingMoreAndNeverExits) {
    PhysicsScene s;
    // Two volumes that the ball enters in the same step; whichever hears it first hides it.
    auto& first = s.Box("first", {0, 0, 0}, {2, 1, 2}, platform::kLayerDefault, true).AddComponent<Listener>();
    auto& second = s.Box("second", {0, 0, 0}, {3, 1, 3}, platform::kLayerDefault, true).AddComponent<Listener>();
    first.hideOnEnter = second.hideOnEnter = true;
    platform::Rigidbody& ball = s.Ball({0, 0.8f, 0});
    auto& ballSide = ball.gameObject().AddComponent<Listener>();
    s.Step(30);
    EXPECT_EQ(first.enters + second.enters, 1);
    EXPECT_EQ(first.stays + second.stays, 0);
    EXPECT_EQ(first.exits + second.exits, 0);
    EXPECT_EQ(ballSide.enters + ballSide.stays + ballSide.exits, 0);

    // Brought back elsewhere, the ball starts afresh: no stale exit from the old volumes.
    ball.transform().SetPosition({10, 0, 0});
    ball.gameObject().SetActive(true);
    s.Step(5);
    EXPECT_EQ(first.exits + second.exits, 0);
}

// A collider given a new shape (a ball that grows) is a new collider to the world: what it touches
// hears it arrive once more, and goes on hearing it every step.
TEST(PhysicsCallbacks, ABallWhoseShapeIsRebuiltGoesOnBeingHeardByWhatItTouches) {
    PhysicsScene s;
    auto& floor = s.Box("floor", {0, -0.5f, 0}, {10, 1, 10}, platform::kLayerFloor).AddComponent<Listener>();
    auto& volume = s.Box("volume", {0, 0.5f, 0}, {2, 1, 2}, platform::kLayerDefault, true).AddComponent<Listener>();
    platform::Rigidbody& ball = s.Ball({0, 0.6f, 0});
    s.Step(30);
    ASSERT_EQ(floor.collisions, 1);
    ASSERT_EQ(volume.enters, 1);

    ball.gameObject().GetComponent<platform::SphereCollider>()->SetRadius(0.3f);
    const int stays = volume.stays;
    s.Step(10);
    EXPECT_GE(floor.collisions, 2);
    EXPECT_EQ(floor.lastCollision.rigidbody, &ball);
    EXPECT_EQ(volume.enters, 2);
    EXPECT_EQ(volume.stays - stays, 10);
    EXPECT_EQ(volume.exits, 0);
}

TEST(PhysicsCallbacks, DisabledColliderAndInactiveTriggerTakeNoPart) {
    PhysicsScene s;
    platform::GameObject& volume = s.Box("volume", {0, 0, 0}, {2, 1, 2}, platform::kLayerDefault, true);
    auto& listener = volume.AddComponent<Listener>();
    volume.SetActive(false);
    platform::GameObject& floor = s.Box("floor", {0, -1, 0}, {4, 0.2f, 4});
    floor.GetComponent<platform::BoxCollider>()->SetEnabled(false);
    platform::Rigidbody& ball = s.Ball({0, 1, 0});
    s.Step(60);
    EXPECT_EQ(listener.enters, 0);
    EXPECT_LT(ball.transform().position().y, -2.0f);  // fell through the disabled floor
}

}  // namespace
