// The developer log's lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game_fixture.h"

namespace ballroute::testing {
namespace {

TEST(GameManagerDeveloperLog, AppendsTimestampedLinesOnlyWhenEnabled) {
    GameFixture game({FreshDataDir()});
    GameManager& gm = game.gameManager;
    gm.developerLog.WriteToDebugText("ignored");
    EXPECT_EQ(gm.developerLog.debugText->text, "");

    gm.developerLog.enableDebugText = true;
    gm.developerLog.WriteToDebugText("first");
    gm.developerLog.WriteToDebugText("second");
    EXPECT_THAT(gm.developerLog.debugText->text,
                ::testing::MatchesRegex("[0-9]{2}:[0-9]{2}:[0-9]{2} - first\n[0-9]{2}:[0-9]{2}:[0-9]{2} - second\n"));
}

}  // namespace
}  // namespace ballroute::testing
