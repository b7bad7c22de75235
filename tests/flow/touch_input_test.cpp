// Touch input on the drag fixture: grabbing, dragging, snapping, and moves counted at Go.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "../level/level_fixture.h"
#include "level/movable_part_mesh_controller.h"
#include "platform/core/game_object.h"
#include "platform/render/mesh_renderer.h"

namespace ballroute::testing {
namespace {

constexpr float kTouchPlaneHeight = 0.5f;
constexpr float kPartTop = 1.0f;
constexpr int kSnapFrames = 10;

float Yaw(const MovablePartController& part) { return part.transform().eulerAngles().y; }

// How far a part's position value has gone from a value, a yaw taken the short way round.
float MovedFrom(const MovablePartController& part, float value) {
    return std::fabs(std::remainder(part.GetPartPositionValue() - value, 360.0f));
}

// A point on the touch plane at a bearing (yaw convention) and distance from the rotate part's pivot.
glm::vec3 AroundPivot(const MovablePartController& part, float bearing, float distance,
                      float height = kTouchPlaneHeight) {
    const glm::vec3 pivot = part.transform().position();
    const float r = glm::radians(bearing);
    return {pivot.x + distance * std::sin(r), height, pivot.z + distance * std::cos(r)};
}

TEST(PartTouch, NearestPartProbeReachesTwoUnits) {
    struct Case {
        float distance;
        bool grabbed;
    } cases[] = {{1.5f, true}, {2.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        LevelFixture f;
        // On the floor in front of the slide block's +z face (z = 3.3).
        const glm::vec3 press{2.0f, 0.0f, 3.3f + c.distance};
        f.PointerDown(press);
        EXPECT_EQ(f.gm.input.touchedPart.get(), c.grabbed ? &f.Part("SlidePart") : nullptr);
        f.PointerUp(press);
        EXPECT_FALSE(f.gm.input.touchedPart);
    }
}

TEST(PartTouch, DisabledPartFlashesAndIsNotGrabbed) {
    struct Case {
        std::string name;
        glm::vec3 press;
    } cases[] = {
        {"pressed on its mesh", {2.0f, kPartTop, 3.0f}},
        {"found by the probe", {2.0f, 0.0f, 4.8f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelFixture f;
        MovablePartController& slide = f.Part("SlidePart");
        slide.MovementDisabled = true;
        auto* renderer = slide.meshes.front()->gameObject().GetComponent<platform::MeshRenderer>();
        f.PointerDown(c.press);
        EXPECT_FALSE(f.gm.input.touchedPart);
        EXPECT_EQ(renderer->sharedMaterial, f.gm.turretCollisionMaterial);
    }
}

TEST(PartTouch, TheFirstPressOfALevelHidesTheBonusProgressStrip) {
    LevelFixture f;
    ASSERT_TRUE(f.gm.loading.enableBonusLevels);
    ASSERT_TRUE(f.gm.bonusProgress.bonusLevelProgressControlsContainer);
    const platform::GameObject& strip = *f.gm.bonusProgress.bonusLevelProgressControlsContainer;
    ASSERT_TRUE(strip.activeSelf()) << "a normal level shows the strip at load";
    f.PointerDown({0.0f, 0.0f, 7.0f});  // bare floor: no part is grabbed
    EXPECT_FALSE(f.gm.input.touchedPart);
    EXPECT_FALSE(strip.activeSelf());
}

TEST(PartTouch, GoSnapsEveryPartAndEachSnapCountsAsAMove) {
    LevelFixture f;
    f.level.enforcingMoveLimit = true;
    f.level.remainingMoves = 5;
    f.Part("RotatePart").SetYaw(37.0f);
    f.Part("SlidePart").SetRailOffset(-1.7f);
    f.gm.input.SnapAllMovableObjects();
    f.Frames(kSnapFrames);
    EXPECT_NEAR(f.Part("RotatePart").GetPartPositionValue(), 30.0f, 1e-3f);
    EXPECT_NEAR(f.Part("SlidePart").GetPartPositionValue(), -2.0f, 1e-4f);
    EXPECT_EQ(f.level.remainingMoves, 3);
}

TEST(PartDrag, RotatePartFollowsTheFingerAndSnapsOnRelease) {
    LevelFixture f;
    MovablePartController& arm = f.Part("RotatePart");
    // The arm points along +x (bearing 90) at yaw 0; a finger going round to bearing 190 turns it
    // by 100 degrees, short of the obstacle at yaw 125. The finger is measured on the touch plane
    // from the press on.
    f.PointerDown(AroundPivot(arm, 90.0f, 2.0f));
    ASSERT_EQ(f.gm.input.touchedPart.get(), &arm);
    for (float bearing = 95.0f; bearing <= 190.0f; bearing += 5.0f) f.PointerMove(AroundPivot(arm, bearing, 2.0f));
    EXPECT_NEAR(Yaw(arm), 100.0f, 0.5f);
    f.PointerUp(AroundPivot(arm, 190.0f, 2.0f));
    EXPECT_EQ(arm.transform().parent(), &f.level.transform());
    f.Frames(kSnapFrames);
    EXPECT_NEAR(Yaw(arm), 105.0f, 1e-3f) << "100 is past half of the 90..105 step";
}

// The grab and the hold must measure the finger on the same plane: measured on the part's top at
// the grab and on the touch plane below it in the hold, a tap a few pixels from the pivot turned
// the arm by tens of degrees and a tap on the block shifted it along its rail.
TEST(PartDrag, APressAndReleaseWithoutMovementNeverMovesAPart) {
    struct Case {
        const char* name;
        const char* part;
        glm::vec3 press;
    } cases[] = {
        {"arm top next to its pivot", "RotatePart", {-1.9f, kPartTop, 1.0f}},
        {"arm top a little off its pivot", "RotatePart", {-1.75f, kPartTop, 1.1f}},
        {"arm top halfway", "RotatePart", {-0.75f, kPartTop, 0.9f}},
        {"arm tip", "RotatePart", {0.4f, kPartTop, 1.15f}},
        {"floor beside the arm", "RotatePart", {-1.0f, 0.0f, 2.2f}},
        {"block top off its centre", "SlidePart", {2.6f, kPartTop, 3.2f}},
        {"block top near its end", "SlidePart", {1.35f, kPartTop, 2.8f}},
        {"floor in front of the block", "SlidePart", {2.3f, 0.0f, 4.3f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelFixture f;
        MovablePartController& part = f.Part(c.part);
        const float before = part.GetPartPositionValue();
        const glm::vec3 at = part.transform().position();
        f.PointerDown(c.press);
        ASSERT_EQ(f.gm.input.touchedPart.get(), &part);
        EXPECT_LT(MovedFrom(part, before), 1e-3f) << "the press frame's hold step moved it";
        f.PointerUp(c.press);
        f.Frames(kSnapFrames);
        EXPECT_LT(MovedFrom(part, before), 1e-3f);
        EXPECT_NEAR(glm::distance(part.transform().position(), at), 0.0f, 1e-4f);
    }
}

TEST(PartDrag, DragIntoAnObstacleStopsThereAndItsReleaseDoesNotSnap) {
    LevelFixture f;
    MovablePartController& arm = f.Part("RotatePart");
    f.PointerDown(AroundPivot(arm, 90.0f, 2.0f, kPartTop));
    ASSERT_EQ(f.gm.input.touchedPart.get(), &arm);
    float bearing = 90.0f;
    while (!f.gm.input.partCollisionOcurred && bearing < 260.0f) {
        bearing += 5.0f;
        f.PointerMove(AroundPivot(arm, bearing, 2.0f));
    }
    ASSERT_TRUE(f.gm.input.partCollisionOcurred) << "the obstacle stops the arm";
    EXPECT_TRUE(f.gm.input.blockRightMovement);
    const float stopped = Yaw(arm);
    EXPECT_GT(stopped, 100.0f);
    EXPECT_LT(stopped, 125.0f);
    f.PointerUp(AroundPivot(arm, bearing, 2.0f));
    f.Frames(kSnapFrames);
    EXPECT_NEAR(Yaw(arm), stopped, 1e-3f) << "no snap after a blocked step";
}

TEST(PartDrag, SlidePartRunsAlongItsRailStopsAtTheObstacleAndSnaps) {
    LevelFixture f;
    MovablePartController& slide = f.Part("SlidePart");
    const glm::vec3 grab = slide.transform().position();
    f.PointerDown(grab);
    ASSERT_EQ(f.gm.input.touchedPart.get(), &slide);
    // Off the rail in z: only the x motion counts.
    f.PointerMove(grab + glm::vec3(0.8f, 0.0f, 0.5f));
    EXPECT_NEAR(slide.GetPartPositionValue(), 0.8f, 1e-2f);
    EXPECT_NEAR(slide.transform().position().z, grab.z, 1e-4f);
    for (float dx = 1.0f; dx <= 3.0f; dx += 0.2f) f.PointerMove(grab + glm::vec3(dx, 0.0f, 0.0f));
    EXPECT_NEAR(slide.GetPartPositionValue(), 1.25f, 1e-2f) << "flush against the obstacle, short of the limit";
    f.PointerUp(grab + glm::vec3(3.0f, 0.0f, 0.0f));
    f.Frames(kSnapFrames);
    EXPECT_NEAR(slide.GetPartPositionValue(), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace ballroute::testing
