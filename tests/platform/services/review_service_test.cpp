/*
 * Checks the two-step review flow, in which a request yields the info that a launch needs. Answers
 * come through callbacks while frames run, so each test steps the engine before reading its
 * counters or flags.
 */
#include <string>

#include <gtest/gtest.h>

#include "services_fixture.h"

namespace platform::testing {
namespace {

using ReviewServiceTest = ServicesFixture;

TEST_F(ReviewServiceTest, RequestThenLaunchAnswerOkOnTheFollowingFrames) {
    int requested = 0;
    int launched = 0;
    review.RequestReviewFlow([&](bool ok, const ReviewService::ReviewInfo& info, const std::string&) {
        ++requested;
        // A failed ASSERT leaves only this lambda, so the launch is skipped and the later counts
        // fail too.
        ASSERT_TRUE(ok);
        review.LaunchReviewFlow(info, [&](bool launchOk, const std::string&) {
            ++launched;
            EXPECT_TRUE(launchOk);
        });
    });
    EXPECT_EQ(requested, 0);
    engine.RunFrame(kFrame);
    EXPECT_EQ(requested, 1);
    // The launch made inside the first answer waits for another frame.
    EXPECT_EQ(launched, 0);
    engine.RunFrame(kFrame);
    EXPECT_EQ(launched, 1);
    EXPECT_TRUE(review.isCardShown());
    RunSeconds(DesktopReviewService::kCardSeconds);
    EXPECT_FALSE(review.isCardShown());
    EXPECT_EQ(requested, 1);
    EXPECT_EQ(launched, 1);
}

TEST_F(ReviewServiceTest, LaunchWithoutARequestedInfoFails) {
    bool answered = false;
    review.LaunchReviewFlow({}, [&](bool ok, const std::string& error) {
        // Without this flag, a callback that never ran would pass unnoticed.
        answered = true;
        EXPECT_FALSE(ok);
        EXPECT_FALSE(error.empty());
    });
    engine.RunFrame(kFrame);
    EXPECT_TRUE(answered);
    EXPECT_FALSE(review.isCardShown());
}

}  // namespace
}  // namespace platform::testing
