// [Clock] Fixed-step accumulation and the time scale.
#include <gtest/gtest.h>

#include "platform/core/clock.h"

namespace {

// One run of equal frames of 1/60 s at a given time scale, with the number of fixed steps expected
// over the whole run.
struct StepCase {
    float timeScale;
    int frames;
    int expectedSteps;
};

class FixedStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedStepTest, StepsFollowScaledTime) {
    const StepCase c = GetParam();
    platform::Clock clock;
    clock.SetTimeScale(c.timeScale);
    int steps = 0;
    // BeginFrame returns the steps due in this frame. At scale 0.5 that must add up to 300 over
    // 600 frames.
    for (int i = 0; i < c.frames; ++i) steps += clock.BeginFrame(1.0 / 60.0);
    EXPECT_EQ(steps, c.expectedSteps);
    EXPECT_NEAR(clock.realtimeSinceStartup(), c.frames / 60.0, 1e-9);
    EXPECT_NEAR(clock.time(), c.frames / 60.0 * c.timeScale, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, FixedStepTest,
                         ::testing::Values(StepCase{1.0f, 600, 600}, StepCase{0.5f, 600, 300},
                                           StepCase{0.0f, 600, 0}, StepCase{2.0f, 60, 120}));

// Rounding errors in the accumulated time must not build up into a frame with no step or with two.
TEST(ClockTest, OneFrameOfOneStepRunsExactlyOneStepForever) {
    platform::Clock clock;
    for (int i = 0; i < 100000; ++i) ASSERT_EQ(clock.BeginFrame(1.0 / 60.0), 1) << "frame " << i;
}

TEST(ClockTest, StallIsCappedAndNotRepaidLater) {
    platform::Clock clock;
    clock.SetMaxCatchUpSteps(4);
    // 0.3 s holds 18 steps of 1/60 s. Four run and the rest are dropped, so the next frame is back
    // to one.
    EXPECT_EQ(clock.BeginFrame(0.3), 4);
    EXPECT_EQ(clock.BeginFrame(1.0 / 60.0), 1);
}

TEST(ClockTest, DeltasAndLevelTime) {
    platform::Clock clock;
    clock.BeginFrame(0.1);
    clock.MarkLevelLoaded();
    clock.SetTimeScale(0.0f);
    clock.BeginFrame(0.1);
    EXPECT_FLOAT_EQ(clock.deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(clock.unscaledDeltaTime(), 0.1f);
    clock.SetTimeScale(1.0f);
    clock.BeginFrame(0.25);
    // Level time follows scaled time: the paused 0.1 s adds nothing, and the 0.1 s before the mark
    // doesn't count.
    EXPECT_NEAR(clock.timeSinceLevelLoad(), 0.25, 1e-9);
}

}  // namespace
