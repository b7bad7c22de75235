/*
 * Checks how a pair of portals is linked, carries a ball from one to the other, shuts down once
 * its teleports are used up and blinks. MakePair instantiates both portals in a level fixture,
 * links the source to its target and then initialises the two; WeightlessBall supplies balls that
 * fly straight. Some tests call OnBallEnteredPortal directly and compare poses before a frame
 * runs, while others run frames and let physics bring the ball to the source. Portals and balls
 * live in the fixture, so a fresh fixture gives counters that start from zero.
 */
#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "../level/level_fixture.h"
#include "ball_placement.h"
#include "elements/portal_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resources.h"

namespace ballroute::testing {
namespace {

// Both portals hang in the air beyond the fixture's parts, so that balls with gravity off fly
// straight. The source faces -z: balls enter it flying towards +z.
constexpr glm::vec3 kSourceSpot{-3.0f, 2.0f, 8.0f};
constexpr glm::vec3 kSourceTurn{0.0f, 180.0f, 0.0f};
constexpr glm::vec3 kTargetSpot{3.0f, 2.5f, 8.0f};

// Parents the new portal to the level and places it in world space. The caller still has to call
// InitPortal, after setting targetPortal if there is one. The named prefab must carry a
// PortalController on its root, because the result is dereferenced unchecked.
PortalController& MakePortal(LevelFixture& f, const std::string& templateName, const glm::vec3& position,
                             const glm::vec3& euler) {
    platform::GameObject& object = f.game.engine.system<platform::Resources>().Instantiate(
        "prefabs/elements/" + templateName, f.game.engine.scene(), &f.level.transform());
    object.transform().SetPositionAndRotation(position, platform::EulerToQuat(euler));
    return *object.GetComponent<PortalController>();
}

// Refers to components owned by the scene, so a Pair must not outlive the fixture it was made
// from.
struct Pair {
    PortalController& source;
    PortalController& target;
};

Pair MakePair(LevelFixture& f, const std::string& sourceTemplate = "PortalSource",
              const glm::vec3& targetEuler = {0.0f, 90.0f, 0.0f}) {
    PortalController& source = MakePortal(f, sourceTemplate, kSourceSpot, kSourceTurn);
    PortalController& target = MakePortal(f, "PortalTarget", kTargetSpot, targetEuler);
    // The link has to exist before InitPortal: a source initialised without a target keeps its
    // quadCollider active, as the test of the lone source shows.
    source.targetPortal = &target;
    source.InitPortal(f.level);
    target.InitPortal(f.level);
    return {source, target};
}

// With gravity off the speed stays what the test gave, so exit velocities can be compared with
// tight tolerances.
BallController& WeightlessBall(LevelFixture& f, const glm::vec3& position, const glm::vec3& velocity) {
    BallController& ball = PlaceBall(f.gm, position, velocity);
    ball.rb->SetUseGravity(false);
    return ball;
}

// The way the arrow sprite points, in the world.
glm::vec3 ArrowDirection(const PortalController& portal) { return portal.directionSprite->transform().up(); }

// Bounds the length of the whole difference rather than each component, and prints both vectors on
// failure.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_LT(glm::distance(actual, expected), tolerance) << "got (" << actual.x << ", " << actual.y << ", "
                                                         << actual.z << "), expected (" << expected.x << ", "
                                                         << expected.y << ", " << expected.z << ")";
}

TEST(PortalInit, ASourceOpensItsFaceAndPointsInwardsItsTargetStaysSolid) {
    LevelFixture f;
    Pair pair = MakePair(f);
    // The back link was not set by MakePair, so it comes from initialisation.
    EXPECT_EQ(pair.target.sourcePortal.get(), &pair.source);
    EXPECT_FALSE(pair.source.quadCollider->activeSelf());
    EXPECT_TRUE(pair.target.quadCollider->activeSelf());
    // The arrow shows the direction of travel: against the source's forward axis, since balls fly
    // into its face, and along the target's, where they come out.
    ExpectNear(ArrowDirection(pair.source), -pair.source.transform().forward(), 1e-5f);
    ExpectNear(ArrowDirection(pair.target), pair.target.transform().forward(), 1e-5f);

    for (PortalController* portal : {&pair.source, &pair.target}) {
        EXPECT_FALSE(portal->rearBoxCollider->activeSelf());
        EXPECT_FALSE(portal->surroundCollider->activeSelf());
    }
    // The flag takes effect when PrepareColliders runs. The surround collider was not asked for
    // and has to stay off.
    pair.source.enableRearBoxCollider = true;
    pair.source.PrepareColliders();
    EXPECT_TRUE(pair.source.rearBoxCollider->activeSelf());
    EXPECT_FALSE(pair.source.surroundCollider->activeSelf());
    pair.source.DisableColliders();
    EXPECT_FALSE(pair.source.rearBoxCollider->activeSelf());
}

TEST(PortalTeleport, OffsetKeptInTheTargetsFrameSpeedKeptAlongItsForwardAxisNoSpin) {
    struct Case {
        std::string name;
        glm::vec3 offset;  // in the source's frame, where the ball enters
        glm::vec3 velocity;
        glm::vec3 targetEuler;
    } cases[] = {
        {"0.3 left, straight in", {-0.3f, 0.0f, 0.12f}, {0.0f, 0.0f, 2.0f}, {0.0f, 90.0f, 0.0f}},
        {"right and high, at a slant", {0.25f, 0.2f, 0.1f}, {1.2f, 0.0f, 1.6f}, {0.0f, 90.0f, 0.0f}},
        {"falling in, target turned back", {0.0f, -0.3f, 0.05f}, {0.0f, -2.0f, 0.0f}, {0.0f, 180.0f, 0.0f}},
        {"target tilted up", {-0.3f, 0.1f, 0.1f}, {0.5f, 0.5f, 5.0f}, {-30.0f, 45.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case keeps the counts of teleports and sounds below at exactly
        // one.
        LevelFixture f;
        Pair pair = MakePair(f, "PortalSource", c.targetEuler);
        // In the first case the source's half turn puts the entry at (-2.7, 2, 7.88). The target,
        // turned by 90 degrees, must then release the ball at (3.12, 2.5, 8.3), which is the same
        // local offset of (-0.3, 0, 0.12).
        const glm::vec3 entry = pair.source.transform().TransformPoint(c.offset);
        BallController& ball = WeightlessBall(f, entry, c.velocity);
        // The ball needs some spin beforehand, or the check for zero spin would prove nothing.
        ball.rb->SetAngularVelocity({3.0f, -2.0f, 5.0f});

        pair.source.OnBallEnteredPortal(ball.gameObject());

        const platform::Transform& target = pair.target.transform();
        ExpectNear(target.InverseTransformPoint(ball.transform().position()), c.offset, 1e-5f);
        // Only the speed survives, not the direction of entry: the slanted (1.2, 0, 1.6) has
        // length 2 and comes out as 2 along the target's forward axis.
        ExpectNear(ball.rb->velocity(), target.forward() * glm::length(c.velocity), 1e-4f);
        EXPECT_EQ(ball.rb->angularVelocity(), glm::vec3(0.0f));
        EXPECT_EQ(pair.source.teleportCount, 1);
        EXPECT_EQ(pair.target.sourcePortal.get(), &pair.source);
        EXPECT_TRUE(pair.target.isBlinking);
        EXPECT_EQ(f.game.Plays("teleport"), 1);
    }
}

TEST(PortalTeleport, ABallFlownIntoTheSourceLeavesTheTarget) {
    LevelFixture f;
    Pair pair = MakePair(f);
    // 0.3 to the source's left (its right is world -x), 1.5 in front, flying in at 2 units a second.
    const glm::vec3 start = pair.source.transform().TransformPoint({-0.3f, 0.0f, 1.5f});
    BallController& ball = WeightlessBall(f, start, -pair.source.transform().forward() * 2.0f);
    // Stops at the first teleport, so the position is read in the frame in which it happened. 1.5
    // units at 2 a second take about 45 frames, which leaves 60 as an ample limit.
    for (int i = 0; i < 60 && pair.source.teleportCount == 0; ++i) f.Frames(1);
    ASSERT_EQ(pair.source.teleportCount, 1);
    const glm::vec3 local = pair.target.transform().InverseTransformPoint(ball.transform().position());
    EXPECT_NEAR(local.x, -0.3f, 1e-3f);
    EXPECT_NEAR(local.y, 0.0f, 1e-3f);
    // Only the sign is checked, because the depth at which physics reports the entry depends on
    // where the frame falls.
    EXPECT_GT(local.z, 0.0f) << "in front of the target's face";
    // Half a second more, in which the ball moves about one unit away from the target.
    f.Frames(30);
    ExpectNear(ball.rb->velocity(), pair.target.transform().forward() * 2.0f, 1e-3f);
    EXPECT_EQ(pair.source.teleportCount, 1) << "the target sends nothing back";
}

TEST(PortalTeleport, ASourceWithoutATargetNeverTeleports) {
    LevelFixture f;
    PortalController& lone = MakePortal(f, "PortalSource", kSourceSpot, kSourceTurn);
    lone.InitPortal(f.level);
    EXPECT_TRUE(lone.quadCollider->activeSelf());
    BallController& ball = WeightlessBall(f, kSourceSpot, {0.0f, 0.0f, 2.0f});
    lone.OnBallEnteredPortal(ball.gameObject());
    EXPECT_EQ(lone.teleportCount, 0);
    // No frame has run since the ball was placed, so an untouched position is equal exactly.
    EXPECT_EQ(ball.transform().position(), kSourceSpot);
}

// Flies a ball at the source's centre from 1.5 in front; returns it after a second of flight.
BallController& FlyIn(LevelFixture& f, const PortalController& source) {
    const platform::Transform& frame = source.transform();
    BallController& ball = WeightlessBall(f, frame.TransformPoint({0.0f, 0.0f, 1.5f}), -frame.forward() * 3.0f);
    // The source's centre is 1.5 units away at 3 a second, so about 30 frames bring the ball in
    // and the other 30 carry it away from the target or back from a closed source.
    f.Frames(60);
    return ball;
}

TEST(PortalLimit, TheBallAfterTheLastTeleportDisablesThePairAndLaterBallsAreStoppedByItsBack) {
    LevelFixture f;
    Pair pair = MakePair(f, "PortalSourceLimited");
    // The loops below are written for a limit of three.
    ASSERT_EQ(pair.source.maxTeleportCount, 3);
    const platform::Transform& source = pair.source.transform();
    for (int i = 0; i < 3; ++i) {
        BallController& ball = FlyIn(f, pair.source);
        EXPECT_GT(glm::dot(ball.rb->velocity(), pair.target.transform().forward()), 2.9f) << "ball " << i + 1;
        // Takes the ball out of play so that the next one flies alone.
        ball.gameObject().SetActive(false);
    }
    // Using up the last teleport does not close the pair yet; the next ball to enter does.
    EXPECT_TRUE(pair.source.portalIsActive);

    // The fourth ball triggers the shutdown and the fifth meets a pair already closed. Both must
    // be stopped, without raising the count.
    for (int i = 3; i < 5; ++i) {
        SCOPED_TRACE("ball " + std::to_string(i + 1));
        BallController& ball = FlyIn(f, pair.source);
        EXPECT_EQ(pair.source.teleportCount, 3);
        EXPECT_GT(source.InverseTransformPoint(ball.transform().position()).z, -0.1f) << "did not pass the back";
        // The ball came in against the source's forward axis, so a positive product means that its
        // motion was reversed.
        EXPECT_GT(glm::dot(ball.rb->velocity(), source.forward()), 0.0f) << "pushed back out";
        ball.gameObject().SetActive(false);
    }

    for (PortalController* portal : {&pair.source, &pair.target}) {
        SCOPED_TRACE(portal->gameObject().name());
        EXPECT_FALSE(portal->portalIsActive);
        // A collider that is no trigger is solid, which is what stops the later balls.
        EXPECT_FALSE(portal->backCollider->isTrigger());
        EXPECT_EQ(portal->backMesh->material().GetColor("_Color"), portal->disabledMeshColor);
        // The see-through face takes the disabled colour but keeps its own alpha, so the two are
        // compared separately.
        const glm::vec4 face = portal->transparentMesh->material().GetColor("_Color");
        EXPECT_EQ(glm::vec3(face), glm::vec3(portal->disabledMeshColor));
        EXPECT_FLOAT_EQ(face.a, portal->meshTransparency);
        EXPECT_EQ(portal->directionSprite->color, portal->disabledSpriteColor);
    }

    f.Frames(120);
    EXPECT_EQ(pair.source.backMesh->material().GetColor("_Color"), pair.source.disabledMeshColor)
        << "the level's colour pulse has let go of it";
}

TEST(PortalBlink, LastsBlinkFrameCountPlusOneFrames) {
    for (int frames : {1, 3}) {
        SCOPED_TRACE(frames);
        LevelFixture f;
        Pair pair = MakePair(f);
        pair.target.blinkFrameCount = frames;
        // Started on the target alone, yet the source's blink mesh has to light up and go out with
        // it.
        pair.target.StartBlink();
        for (int i = 1; i <= frames; ++i) {
            f.Frames(1);
            EXPECT_TRUE(pair.target.isBlinking) << "after frame " << i;
            EXPECT_TRUE(pair.target.blinkMesh->activeSelf());
            EXPECT_TRUE(pair.source.blinkMesh->activeSelf());
        }
        // With a count of 3 the meshes are still lit after frames 1, 2 and 3 and go dark in frame
        // 4.
        f.Frames(1);
        EXPECT_FALSE(pair.target.isBlinking);
        EXPECT_FALSE(pair.target.blinkMesh->activeSelf());
        EXPECT_FALSE(pair.source.blinkMesh->activeSelf());
    }
}

}  // namespace
}  // namespace ballroute::testing
