// [PartsInPlay] Parts of the library on the real physics: a scale-up turret's balls gather in a
// funnel, press on its arms, drop out of its opening into the corner of a bent wall and into the
// hole there. The run shows the parts' final colliders and containment triggers, so a trigger that
// reached out of its wall would take resting balls away.
#include <gtest/gtest.h>

#include "elements/escape_trigger_controller.h"
#include "level_fixture.h"

namespace ballroute::testing {
namespace {

TEST(PartsInPlay, WithTheFunnelMouthUpEveryBallReachesTheHole) {
    LevelFixture f("fixtures/PartsInPlay");
    EXPECT_FALSE(f.level.AreCompletionConditionsMet()) << "the funnel starts upside down";
    f.Part("Funnel").SetYaw(0.0f);
    f.Frames(1);
    int escaped = 0;
    f.level.escapeTriggers->ballEscaped.Subscribe([&] { escaped += 1; });
    f.gm.play.OnGoButtonPressed();
    for (int i = 0; i < 60 * 20 && !f.gm.play.levelCompleted && !f.gm.play.levelFailed; ++i) f.Frames(1);
    EXPECT_EQ(escaped, 0);
    EXPECT_EQ(f.gm.play.ballsFiredThisLevel, f.level.ballCount);
    EXPECT_EQ(f.level.ballCapturedInHoleCount, f.level.ballCount) << "a ball is missing from the hole";
    EXPECT_TRUE(f.gm.play.levelCompleted);
}

}  // namespace
}  // namespace ballroute::testing
