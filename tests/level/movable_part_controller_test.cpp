/*
 * Drives the fixture's rotate and slide parts through snapping, limit clamping, direction finding,
 * ray sweeps and touch flashes, and checks where the part or its material ends up. The tests place
 * a part directly with SetYaw or SetRailOffset, call one step of the movement logic and read the
 * result back, so no drag input is simulated. Direction and sweep checks need TakePreMoveSnapShot
 * before the part is moved, because the motion is measured from there. Snaps and flashes run over
 * time, so frames must pass before their result is read. Table cases build a new fixture each, so
 * no obstacle, move count or tween carries over.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "level_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace ballroute::testing {
namespace {

using MoveDirection = MovablePartController::MoveDirection;

// At 60 frames per second 0.1 s is 6 frames, so 10 leaves a margin; with too few, the tests would
// read a part that is still on its way.
constexpr int kSnapFrames = 10;  // the snap tween takes 0.1 s of real time

float Yaw(const MovablePartController& part) { return part.transform().eulerAngles().y; }

// A thin block just off the arm's left face (the side that leads when the yaw falls), near its
// tip, at the arm's yaw of the moment: the arm clears it there but meets it a few degrees lower.
void BlockLeftOfArm(LevelFixture& f, MovablePartController& arm) {
    // The point is local to the arm and the block takes the arm's rotation, so the arm must
    // already have its starting yaw when this is called. A later SetYaw moves the arm but leaves
    // the block behind.
    const glm::vec3 at = arm.transform().TransformPoint({2.35f, 0.0f, 0.3f});
    f.AddObstacle(at, arm.transform().rotation(), {0.3f, 1.0f, 0.1f});
}

// Steps are 15 degrees apart: 37 is 7 from 30 and 8 from 45, so it goes down when free, while 23
// is past the midpoint 22.5 and goes up to 30. The right flag case has the obstacle standing on
// its way down and still expects 30, which shows that a flag decides without looking for
// obstacles.
TEST(MovablePartSnap, RotatePartSnapsToItsStepsAndAvoidsObstacles) {
    struct Case {
        std::string name;
        float yaw;
        bool blockLeft, blockRight, obstacle;
        float expected;
    } cases[] = {
        {"37 free goes to the nearest step", 37.0f, false, false, false, 30.0f},
        {"37 with an obstacle on the way down goes up", 37.0f, false, false, true, 45.0f},
        {"left flag goes up without a test", 37.0f, true, false, false, 45.0f},
        {"right flag goes down without a test", 37.0f, false, true, true, 30.0f},
        {"44.5 stands on a step: the left flag is ignored", 44.5f, true, false, false, 45.0f},
        {"above half a step rounds up", 23.0f, false, false, false, 30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelFixture f;
        MovablePartController& arm = f.Part("RotatePart");
        arm.SetYaw(c.yaw);
        // Comes after SetYaw because the block is placed relative to the arm's current pose.
        if (c.obstacle) BlockLeftOfArm(f, arm);
        f.level.enforcingMoveLimit = true;
        f.level.remainingMoves = 3;
        // Only starts the snap; the turn and the move it costs are complete after the frames
        // below.
        arm.ApplySnap(c.blockLeft, c.blockRight);
        f.Frames(kSnapFrames);
        EXPECT_NEAR(Yaw(arm), c.expected, 1e-3f);
        EXPECT_EQ(f.level.remainingMoves, 2) << "the finished snap counts as a move";
    }
}

// A slide part snaps to whole units: 2.3 goes to 2 and -2.7 to -3. The left flag forces the higher
// step and the right flag the lower one, also below zero, so -2.7 with left gives -2 and -2.3 with
// right gives -3. At 0.0 the part already stands on a step, so the left flag must not push it on
// to 1.
TEST(MovablePartSnap, SlidePartSnapsAlongItsRail) {
    struct Case {
        float offset;
        bool blockLeft, blockRight;
        float expected;
    } cases[] = {
        {-2.7f, false, false, -3.0f}, {2.3f, false, false, 2.0f},  {2.7f, false, false, 3.0f},
        {2.3f, true, false, 3.0f},    {-2.7f, true, false, -2.0f}, {2.7f, false, true, 2.0f},
        {-2.3f, false, true, -3.0f},  {0.0f, true, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.offset << " left " << c.blockLeft << " right " << c.blockRight);
        LevelFixture f;
        MovablePartController& slide = f.Part("SlidePart");
        slide.SetRailOffset(c.offset);
        slide.ApplySnap(c.blockLeft, c.blockRight);
        f.Frames(kSnapFrames);
        EXPECT_NEAR(slide.GetPartPositionValue(), c.expected, 1e-4f);
    }
}

// Yaw is held between 0 and 360, so a left limit of 90 lies at 360 - 90 = 270: a left turn to 250
// returns to 270, while 300 is inside. A left amount of 0 switches off both sides, which is why
// 100 stays 100 although the right limit is 90. Rail offsets are signed, so a left limit of 2 lies
// at -2.
TEST(MovablePartLimits, ClampIntoTheAllowedRange) {
    struct Case {
        std::string name;
        std::string part;
        float left;
        float value;
        MoveDirection direction;
        float expected;
    } cases[] = {
        {"turned left past the left limit", "RotatePart", 90.0f, 250.0f, MoveDirection::Left, 270.0f},
        {"turned right past the right limit", "RotatePart", 90.0f, 100.0f, MoveDirection::Right, 90.0f},
        {"inside the range", "RotatePart", 90.0f, 300.0f, MoveDirection::Left, 300.0f},
        {"a left amount of 0 clamps nothing", "RotatePart", 0.0f, 250.0f, MoveDirection::Left, 250.0f},
        {"a left amount of 0 clamps nothing on the right", "RotatePart", 0.0f, 100.0f, MoveDirection::Right, 100.0f},
        {"slid past the right limit", "SlidePart", 2.0f, 2.5f, MoveDirection::Right, 2.0f},
        {"slid past the left limit", "SlidePart", 2.0f, -3.0f, MoveDirection::Left, -2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelFixture f;
        MovablePartController& part = f.Part(c.part);
        part.limitMovement = true;
        part.limitLeftMovementAmount = c.left;
        part.limitRightMovementAmount = c.part == "RotatePart" ? 90.0f : 2.0f;
        // Set by hand because no snapshot is taken here from which a direction could be worked
        // out.
        part.moveDirection = c.direction;
        if (part.movableType == MovablePartController::MovableType::Rotate) part.SetYaw(c.value);
        else part.SetRailOffset(c.value);
        part.ApplyLimits();
        EXPECT_NEAR(part.GetPartPositionValue(), c.expected, 1e-3f);
    }
}

TEST(MovablePartDirection, FollowsTheMotionSinceTheSnapshot) {
    LevelFixture f;
    MovablePartController& arm = f.Part("RotatePart");
    arm.SetYaw(30.0f);
    arm.TakePreMoveSnapShot();
    arm.SetYaw(40.0f);
    EXPECT_EQ(arm.GetMoveDirection(), MoveDirection::Right) << "a growing yaw turns right";
    arm.SetYaw(30.005f);
    EXPECT_EQ(arm.GetMoveDirection(), MoveDirection::Right) << "a tiny turn keeps the last direction";
    arm.SetYaw(20.0f);
    EXPECT_EQ(arm.GetMoveDirection(), MoveDirection::Left);
    arm.SetYaw(355.0f);
    EXPECT_EQ(arm.GetMoveDirection(), MoveDirection::Left) << "across 0 the shorter way counts";

    MovablePartController& slide = f.Part("SlidePart");
    slide.TakePreMoveSnapShot();
    EXPECT_EQ(slide.GetMoveDirection(), MoveDirection::Left) << "a slide part that has not moved";
    slide.SetRailOffset(0.5f);
    EXPECT_EQ(slide.GetMoveDirection(), MoveDirection::Right);
    // With a new snapshot at 0.5, the move to 0.2 counts as left even though the part is still
    // right of its rail's origin.
    slide.TakePreMoveSnapShot();
    slide.SetRailOffset(0.2f);
    EXPECT_EQ(slide.GetMoveDirection(), MoveDirection::Left);
}

TEST(MovablePartSweeps, RotatePartStopsShortOfAnObstacle) {
    LevelFixture f;
    MovablePartController& arm = f.Part("RotatePart");
    arm.SetYaw(37.0f);
    BlockLeftOfArm(f, arm);
    // Taken at 37, before the turn, so the sweep covers the 12 degrees down to 25 in which the arm
    // meets the block.
    arm.TakePreMoveSnapShot();
    arm.SetYaw(25.0f);
    EXPECT_TRUE(arm.CheckRaycasts());
    EXPECT_EQ(arm.moveDirection, MoveDirection::Left);
    EXPECT_GT(Yaw(arm), 25.0f) << "turned back towards where it came from";
    EXPECT_LT(Yaw(arm), 37.0f);

    // Without a new snapshot the next turn would still be measured from 37, and a yaw below that
    // would count as a move to the left, back towards the block.
    arm.TakePreMoveSnapShot();
    arm.SetYaw(Yaw(arm) + 5.0f);
    EXPECT_FALSE(arm.CheckRaycasts()) << "turning away meets nothing";
}

TEST(MovablePartSweeps, SlidePartPushedIntoAnObstacleMovesBackAndNeverReportsIt) {
    LevelFixture f;
    MovablePartController& slide = f.Part("SlidePart");
    // The obstacle's left face stands at x = 4.0. The block's right face is at 2.75 + offset and
    // its raycast points 0.1 inside it: at offset 1.55 the face is 0.3 into the obstacle, the
    // points 0.2, and the part moves back 0.2 + 0.1 to stand flush against it.
    slide.TakePreMoveSnapShot();
    slide.SetRailOffset(1.55f);
    // False does not mean that nothing was met: a slide part is moved back and still returns
    // false, while a rotate part in the same position returns true.
    EXPECT_FALSE(slide.CheckRaycasts());
    EXPECT_NEAR(slide.GetPartPositionValue(), 1.25f, 1e-3f);
}

TEST(MovablePartFlash, DisabledTouchFlashesThreeTimesAndRestoresTheColouredMaterial) {
    LevelFixture f;
    MovablePartController& slide = f.Part("SlidePart");
    auto* renderer = slide.meshes.front()->gameObject().GetComponent<platform::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // Shared pointers compare by address, so the later check demands this very material object,
    // not one that looks the same.
    const std::shared_ptr<platform::Material> coloured = renderer->sharedMaterial;
    slide.OnDisabledPartTouched();
    f.Frames(1);
    EXPECT_EQ(renderer->sharedMaterial, f.gm.turretCollisionMaterial);
    f.Frames(10);
    EXPECT_EQ(renderer->sharedMaterial, coloured);
    EXPECT_EQ(renderer->sharedMaterial->color, f.level.colorScheme.partsColor);
}

// A flash that starts while an earlier one shows the warning must not take the warning for the
// part's own material, or the part keeps the warning colour for the rest of the level.
TEST(MovablePartFlash, AFlashStartedDuringTheWarningStillEndsOnThePartsOwnMaterial) {
    // The member pointer lets both kinds of flash run through one body. framesBetween is chosen so
    // that the second call falls while the warning material is showing.
    struct Case {
        const char* name;
        void (MovablePartController::*flash)();
        int framesBetween;
    } cases[] = {
        {"two touches of a disabled part one frame apart", &MovablePartController::OnDisabledPartTouched, 1},
        {"blocking flash restarted in its warning half", &MovablePartController::OnPartBlockingTurret, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelFixture f;
        MovablePartController& slide = f.Part("SlidePart");
        auto* renderer = slide.meshes.front()->gameObject().GetComponent<platform::MeshRenderer>();
        const std::shared_ptr<platform::Material> own = renderer->sharedMaterial;
        (slide.*c.flash)();
        f.Frames(c.framesBetween);
        // If the warning were not showing here, the second flash would start from the part's own
        // material and the case would prove nothing, so it stops.
        ASSERT_EQ(renderer->sharedMaterial, f.gm.turretCollisionMaterial) << "the second flash starts in the warning";
        (slide.*c.flash)();
        f.Frames(1);
        EXPECT_EQ(renderer->sharedMaterial, f.gm.turretCollisionMaterial) << "the second flash shows the warning";
        // A full second, so that the second flash has run out before the material is compared.
        f.Frames(60);
        EXPECT_EQ(renderer->sharedMaterial.get(), own.get()) << "the part keeps the warning";
    }
}

}  // namespace
}  // namespace ballroute::testing
