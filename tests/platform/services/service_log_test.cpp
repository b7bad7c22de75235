/*
 * Calls the publisher, ad and review services in mixed order and compares the fixture's whole
 * record with an exact list. No frame is stepped, so every entry must be made during the call
 * itself, not when its answer arrives.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services_fixture.h"

namespace platform::testing {
namespace {

using ServiceLogTest = ServicesFixture;

TEST_F(ServiceLogTest, EveryCallOfEveryServiceIsRecordedInOrder) {
    publisher.Initialize();
    publisher.LevelStarted(1, "level_0001");
    ads.ShouldTrackNetworkState(true);
    ads.ShowRewardedVideo("Skip_Level");
    publisher.LevelCompleted(1, [] {}, "level_0001");
    publisher.LevelFailed(2, [] {}, "level_0002");
    publisher.OpenPrivacyPolicy();
    ads.OnApplicationPause(true);
    review.RequestReviewFlow([](bool, const ReviewService::ReviewInfo&, const std::string&) {});
    // The info is built by hand because the request above gets its answer only once a frame runs.
    review.LaunchReviewFlow({true}, [](bool, const std::string&) {});
    ads.Init("desktop");
    // The fixture joins service, call, optional number and non-empty name with spaces, so a true
    // flag reads as 1.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "publisher initialize",
                         "publisher levelStarted 1 level_0001",
                         "ads trackNetworkState 1",
                         "ads show Skip_Level",
                         "publisher levelCompleted 1 level_0001",
                         "publisher levelFailed 2 level_0002",
                         "publisher privacyPolicy",
                         "ads pause 1",
                         "review request",
                         "review launch",
                         "ads init desktop",
                     }));
}

}  // namespace
}  // namespace platform::testing
