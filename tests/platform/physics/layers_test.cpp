// [Physics] Layers, the collision matrix and raycasts: a ball in a hole drops through the floor
// but not through the hole's walls; rays see the layers of their mask.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "physics_scene.h"
#include "platform/core/game_object.h"
#include "platform/physics/axial_collider.h"
#include "platform/physics/compound_collider.h"
#include "platform/physics/convex_hull_collider.h"
#include "platform/physics/mesh_collider.h"

using physics_test::PhysicsScene;

namespace {

// A hole's entry volume: a ball that enters moves to the in-hole layer.
class HoleEntry final : public platform::Component {
public:
    int enters = 0, exits = 0;
    void OnTriggerEnter(platform::Collider& other) override {
        ++enters;
        other.gameObject().SetLayer(platform::kLayerBallInHole);
    }
    void OnTriggerExit(platform::Collider&) override { ++exits; }
};

class Catcher final : public platform::Component {
public:
    int caught = 0;
    void OnTriggerEnter(platform::Collider&) override { ++caught; }
};

TEST(PhysicsLayers, BallInHoleFallsThroughTheFloorInsideTheWallsAndIsCaught) {
    PhysicsScene s;
    s.Box("floor", {0, -0.5f, 0}, {20, 1, 20}, platform::kLayerFloor);
    auto& entry = s.Box("entry", {0, 0.1f, 0}, {1, 0.2f, 1}, platform::kLayerDefault, true).AddComponent<HoleEntry>();
    // The hole: four walls and a bottom under the floor, on the level layer.
    for (float side : {-0.6f, 0.6f}) {
        s.Box("wall", {side, -1.5f, 0}, {0.1f, 3, 1.3f}, platform::kLayerLevel);
        s.Box("wall", {0, -1.5f, side}, {1.3f, 3, 0.1f}, platform::kLayerLevel);
    }
    s.Box("bottom", {0, -3.05f, 0}, {1.3f, 0.1f, 1.3f}, platform::kLayerLevel);
    auto& catcher = s.Box("catcher", {0, -2.5f, 0}, {1, 0.5f, 1}, platform::kLayerDefault, true).AddComponent<Catcher>();

    platform::Rigidbody& inHole = s.Ball({0, 0.5f, 0});
    platform::Rigidbody& onFloor = s.Ball({3, 0.5f, 0});
    s.Step(10);
    EXPECT_EQ(inHole.gameObject().layer(), platform::kLayerBallInHole);
    for (int i = 0; i < 60 && inHole.transform().position().y > -0.6f; ++i) s.Step();
    // Sideways speed inside the hole: the walls still hold the ball.
    inHole.SetVelocity({6, -2, 4});
    s.Step(170);
    EXPECT_EQ(catcher.caught, 1);
    // The change of layer keeps the ball in the entry volume: one enter, one exit as it drops out.
    EXPECT_EQ(entry.enters, 1);
    EXPECT_EQ(entry.exits, 1);
    const glm::vec3 p = inHole.transform().position();
    EXPECT_NEAR(p.y, -3.0f + 0.2f, 0.02f);
    EXPECT_LT(std::abs(p.x), 0.55f);
    EXPECT_LT(std::abs(p.z), 0.55f);
    EXPECT_EQ(onFloor.gameObject().layer(), platform::kLayerBall);
    EXPECT_NEAR(onFloor.transform().position().y, 0.2f, 0.01f);
}

TEST(PhysicsLayers, TheSweepOfAFastBallHonoursTheMatrix) {
    PhysicsScene s;
    s.Box("floor", {0, -0.5f, 0}, {20, 1, 20}, platform::kLayerFloor);
    platform::Rigidbody& onSurface = s.Ball({0, 3, 0});
    platform::Rigidbody& inHole = s.Ball({2, 3, 0}, 0.2f, platform::kLayerBallInHole);
    for (platform::Rigidbody* b : {&onSurface, &inHole}) b->SetVelocity({0, -100, 0});
    s.Step(3);
    EXPECT_GT(onSurface.transform().position().y, 0.0f);
    EXPECT_LT(inHole.transform().position().y, -2.0f);
}

TEST(PhysicsLayers, ASleepingBallGivenTheInHoleLayerWakesAndDropsThroughTheFloor) {
    PhysicsScene s;
    s.Box("floor", {0, -0.5f, 0}, {20, 1, 20}, platform::kLayerFloor);
    platform::Rigidbody& ball = s.Ball({0, 0.2f, 0});
    s.Step(600);
    ASSERT_TRUE(ball.IsSleeping());
    ball.gameObject().SetLayer(platform::kLayerBallInHole);
    s.Step(30);
    EXPECT_LT(ball.transform().position().y, -0.5f);
}

TEST(PhysicsLayers, RaysSeeOnlyTheLayersOfTheirMaskAndTriggersWhenAsked) {
    PhysicsScene s;
    // Along +z from the origin: a trigger at 2, an ignore-raycast box at 4, a default box at 6,
    // a level box at 8.
    s.Box("trigger", {0, 0, 2}, {1, 1, 0.2f}, platform::kLayerDefault, true);
    s.Box("ignored", {0, 0, 4}, {1, 1, 0.2f}, platform::kLayerIgnoreRaycast);
    s.Box("default", {0, 0, 6}, {1, 1, 0.2f}, platform::kLayerDefault);
    s.Box("level", {0, 0, 8}, {1, 1, 0.2f}, platform::kLayerLevel);
    const platform::Ray ray{{0, 0, 0}, {0, 0, 2}};  // any length of direction will do

    struct Case {
        std::uint32_t mask;
        bool triggers;
        float maxDistance;
        const char* expected;  // nullptr: no hit
    } cases[] = {
        {platform::kDefaultRaycastLayers, true, 100, "trigger"},
        {platform::kDefaultRaycastLayers, false, 100, "default"},
        {platform::kAllLayers, false, 100, "ignored"},
        {1u << platform::kLayerLevel, true, 100, "level"},
        {1u << platform::kLayerLevel, true, 7.5f, nullptr},
        {0, true, 100, nullptr},
    };
    for (const Case& c : cases) {
        const auto hit = s.world.Raycast(ray, c.maxDistance, c.mask, c.triggers);
        if (!c.expected) {
            EXPECT_FALSE(hit) << "mask " << c.mask;
            continue;
        }
        ASSERT_TRUE(hit) << c.expected;
        EXPECT_EQ(hit->gameObject->name(), c.expected);
        EXPECT_NEAR(hit->distance, hit->gameObject->transform().position().z - 0.1f, 1e-4f);
        EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
        EXPECT_NEAR(hit->point.z, hit->distance, 1e-4f);
    }

    // By default a ray passes through triggers and the ignore-raycast layer.
    const auto byDefault = s.world.Raycast(ray);
    ASSERT_TRUE(byDefault);
    EXPECT_EQ(byDefault->gameObject->name(), "default");

    std::vector<platform::RaycastHit> all;
    s.world.RaycastAll(ray, 100, platform::kAllLayers, true, all);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].gameObject->name(), "trigger");
    EXPECT_EQ(all[3].gameObject->name(), "level");

    // A ray that starts inside a box does not see that box.
    const auto fromInside = s.world.Raycast({{0, 0, 6}, {0, 0, 1}}, 100, platform::kAllLayers, false);
    ASSERT_TRUE(fromInside);
    EXPECT_EQ(fromInside->gameObject->name(), "level");
}

// Regression: short probe rays that start a hair outside a surface (a part's sweep between two
// drag frames) used to miss it, and a slow drag passed through the obstacle.
TEST(PhysicsLayers, AShortRayStartingJustOutsideABoxHitsIt) {
    PhysicsScene s;
    s.Box("wall", {0, 0, 1}, {1, 1, 0.2f}, platform::kLayerLevel);  // near face at z = 0.9
    for (const float gap : {0.001f, 0.005f, 0.01f, 0.015f, 0.03f}) {
        const platform::Ray ray{{0, 0, 0.9f - gap}, {0, 0, 1}};
        const auto hit = s.world.Raycast(ray, gap + 0.03f, 1u << platform::kLayerLevel, false);
        ASSERT_TRUE(hit) << "gap " << gap;
        EXPECT_NEAR(hit->distance, gap, 1e-3f) << "gap " << gap;
    }
}

TEST(PhysicsLayers, ARayAgainstOneColliderIgnoresTheRestAndFollowsItsScale) {
    PhysicsScene s;
    s.Box("front", {0, 0, 2}, {1, 1, 0.2f});
    platform::GameObject& target = s.engine.scene().CreateGameObject("target");
    target.transform().SetPosition({0, 0, 5});
    auto& sphere = target.AddComponent<platform::SphereCollider>();
    sphere.SetRadius(0.5f);
    const platform::Ray ray{{0, 0, 0}, {0, 0, 1}};

    auto hit = sphere.Raycast(ray, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &sphere);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
    EXPECT_FALSE(sphere.Raycast(ray, 4.0f));
    EXPECT_FALSE(sphere.Raycast({{2, 0, 0}, {0, 0, 1}}, 10));

    target.transform().SetLocalScale({2, 1, 1});  // a sphere grows by its largest axis
    hit = sphere.Raycast(ray, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4.0f, 1e-4f);
    EXPECT_NEAR(sphere.bounds().extents().x, 1.0f, 1e-4f);

    sphere.SetEnabled(false);
    EXPECT_FALSE(sphere.Raycast(ray, 10));
}

TEST(PhysicsLayers, EveryColliderKindIsHitWhereItsShapeIs) {
    PhysicsScene s;
    const std::vector<glm::vec3> cube = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f},
                                         {-0.5f, -0.5f, 0.5f},  {0.5f, -0.5f, 0.5f},  {-0.5f, 0.5f, 0.5f},  {0.5f, 0.5f, 0.5f}};
    const std::vector<glm::vec3> quad = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    struct Case {
        const char* name;
        std::function<platform::Collider&(platform::GameObject&)> make;
        float expected;  // distance along +z from the origin to an object at z = 5; < 0: no hit
    } cases[] = {
        {"box", [](platform::GameObject& g) -> platform::Collider& {
             auto& c = g.AddComponent<platform::BoxCollider>();
             c.SetSize({1, 1, 2});
             return c;
         }, 4.0f},
        {"capsule along z", [](platform::GameObject& g) -> platform::Collider& {
             auto& c = g.AddComponent<platform::CapsuleCollider>();
             c.SetRadius(0.25f);
             c.SetHeight(3);
             c.SetDirection(2);
             return c;
         }, 3.5f},
        {"cylinder along z", [](platform::GameObject& g) -> platform::Collider& {
             auto& c = g.AddComponent<platform::CylinderCollider>();
             c.SetRadius(0.5f);
             c.SetHeight(3);
             c.SetDirection(2);
             return c;
         }, 3.5f},
        {"convex hull", [&](platform::GameObject& g) -> platform::Collider& {
             auto& c = g.AddComponent<platform::ConvexHullCollider>();
             c.SetPoints(cube);
             return c;
         }, 4.5f},
        {"mesh facing the ray", [&](platform::GameObject& g) -> platform::Collider& {
             auto& c = g.AddComponent<platform::MeshCollider>();
             c.SetMesh(quad, {0, 2, 1, 0, 3, 2});
             return c;
         }, 5.0f},
        {"mesh facing away", [&](platform::GameObject& g) -> platform::Collider& {
             auto& c = g.AddComponent<platform::MeshCollider>();
             c.SetMesh(quad, {0, 1, 2, 0, 2, 3});
             return c;
         }, -1.0f},
        {"compound, centre moved", [&](platform::GameObject& g) -> platform::Collider& {
             auto& c = g.AddComponent<platform::CompoundCollider>();
             std::vector<glm::vec3> moved = cube;
             for (glm::vec3& p : moved) p.x += 3;
             c.SetPieces({{cube}, {moved}});
             c.SetCenter({0, 0, -1});
             return c;
         }, 3.5f},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::GameObject& go = s.engine.scene().CreateGameObject(c.name);
        go.transform().SetPosition({x, 0, 5});
        platform::Collider& collider = c.make(go);
        const auto hit = collider.Raycast({{x, 0, 0}, {0, 0, 1}}, 20);
        x += 10;
        if (c.expected < 0) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->distance, c.expected, 0.02f);
        EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
    }
}

// A body of two boxes: contacts name the box that touches, and the body's own object hears them.
TEST(PhysicsLayers, ContactsOnABodyOfSeveralCollidersNameTheOneThatTouches) {
    class Heard final : public platform::Component {
    public:
        platform::Collider* other = nullptr;
        void OnCollisionEnter(const platform::Collision& c) override { other = other ? other : c.collider; }
    };
    PhysicsScene s;
    auto& floor = s.Box("floor", {0, -0.5f, 0}, {10, 1, 10}).AddComponent<Heard>();
    platform::GameObject& body = s.engine.scene().CreateGameObject("dumbbell");
    body.transform().SetPosition({0, 1, 0});
    body.transform().SetEulerAngles({0, 0, -20});  // the right end hangs lower
    auto& bodyHeard = body.AddComponent<Heard>();
    platform::BoxCollider* ends[2];
    for (int i = 0; i < 2; ++i) {
        platform::GameObject& end = s.engine.scene().CreateGameObject(i == 0 ? "left" : "right", &body.transform());
        end.transform().SetLocalPosition({i == 0 ? -1.0f : 1.0f, 0, 0});
        ends[i] = &end.AddComponent<platform::BoxCollider>();
        ends[i]->SetSize({0.4f, 0.4f, 0.4f});
    }
    body.AddComponent<platform::Rigidbody>();
    s.Step(60);
    EXPECT_EQ(floor.other, ends[1]);
    EXPECT_EQ(bodyHeard.other, floor.gameObject().GetComponent<platform::BoxCollider>());
    EXPECT_EQ(ends[0]->attachedRigidbody(), body.GetComponent<platform::Rigidbody>());
    EXPECT_LT(body.transform().position().y, 0.6f);  // it fell onto the floor as one body
}

}  // namespace
