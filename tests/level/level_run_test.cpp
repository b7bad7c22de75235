// Whole runs of a fixture level on the real physics: a scale-up turret above a rotating gate, a
// funnel into one hole, escape triggers around the board.
#include <gtest/gtest.h>

#include "elements/escape_trigger_controller.h"
#include "platform/canvas/text.h"
#include "level_fixture.h"
#include "platform/core/game_object.h"

namespace ballroute::testing {
namespace {

constexpr const char* kLevel = "fixtures/TurretToHole";

struct RunCount {
    int fired = 0;
    int captured = 0;
    int active = 0;
};

RunCount Count(LevelFixture& f) {
    RunCount count{f.gm.play.ballsFiredThisLevel, f.level.ballCapturedInHoleCount, 0};
    for (const auto& ball : f.gm.pools.ballPool)
        if (ball && ball->activeSelf()) count.active += 1;
    return count;
}

TEST(LevelRun, WithTheGateOpenEveryBallFallsIntoTheHoleAndTheLevelIsWon) {
    LevelFixture f(kLevel);
    f.Part("Gate").SetYaw(90.0f);
    f.Frames(1);
    f.gm.play.OnGoButtonPressed();
    ASSERT_TRUE(f.gm.play.goButtonPressed);
    f.Frames(60);
    EXPECT_GT(Count(f).active, 0) << "the turret has released its balls";
    for (int i = 0; i < 60 * 15 && !f.gm.play.levelCompleted && !f.gm.play.levelFailed; ++i) f.Frames(1);
    EXPECT_TRUE(f.gm.play.levelCompleted);
    EXPECT_FALSE(f.gm.play.levelFailed);
    const RunCount count = Count(f);
    EXPECT_EQ(count.fired, f.level.ballCount);
    EXPECT_EQ(count.captured, f.level.ballCount);
}

TEST(LevelRun, WithTheGateClosedTheBallsEscapeAndTheLevelFails) {
    LevelFixture f(kLevel);
    EXPECT_FALSE(f.level.AreCompletionConditionsMet());
    f.gm.play.OnGoButtonPressed();
    for (int i = 0; i < 60 * 15 && !f.gm.play.levelCompleted && !f.gm.play.levelFailed; ++i) f.Frames(1);
    EXPECT_TRUE(f.gm.play.levelFailed);
    EXPECT_EQ(f.gm.play.failSubText ? f.gm.play.failSubText->text : "One or more balls escaped",
              "One or more balls escaped");
}

// No ball is lost through a wall: each one released is captured, or has left through the
// escape triggers (which hide it in completed mode), or is still on the board.
TEST(LevelRun, EveryReleasedBallIsAccountedFor) {
    LevelFixture f(kLevel);
    f.Part("Gate").SetYaw(60.0f);
    f.Frames(1);
    int escaped = 0;
    f.level.escapeTriggers->ballEscaped.Subscribe([&] { escaped += 1; });
    f.gm.play.OnGoButtonPressed();
    f.level.escapeTriggers->SetTriggersToCompleteMode(true);
    f.Frames(60 * 10);
    int onBoard = 0;
    for (const auto& ball : f.gm.pools.ballPool) {
        if (!ball || !ball->activeSelf()) continue;
        EXPECT_GT(ball->transform().position().y, 0.0f) << "a ball fell through the floor outside a hole";
        onBoard += 1;
    }
    const RunCount count = Count(f);
    EXPECT_EQ(count.fired, f.level.ballCount);
    EXPECT_GT(escaped, 0) << "the gate at 60 degrees lets some balls out";
    EXPECT_EQ(count.captured + escaped + onBoard, count.fired);
}

}  // namespace
}  // namespace ballroute::testing
