// The developer log's lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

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
    // MatchesRegex must match the whole text, so a trace of the ignored line would fail here too.
    EXPECT_THAT(gm.developerLog.debugText->text,
                ::testing::MatchesRegex("[0-9]{2}:[0-9]{2}:[0-9]{2} - first\n[0-9]{2}:[0-9]{2}:[0-9]{2} - second\n"));
}

TEST(GameManagerDeveloperLog, KeepsItsNewestLinesWithinItsBoundAfterTenThousandLines) {
    GameFixture game({FreshDataDir()});
    DeveloperLog& log = game.gameManager.developerLog;
    log.enableDebugText = true;
    for (int line = 1; line <= 10000; ++line) log.WriteToDebugText("line " + std::to_string(line));
    // A reference, not a copy: the checks after the oversized message below read the updated text
    // through it.
    const std::string& text = log.debugText->text;
    EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), DeveloperLog::kMaxLines);
    EXPECT_LE(text.size(), DeveloperLog::kMaxCharacters);
    EXPECT_THAT(text, ::testing::EndsWith(" - line 10000\n"));
    EXPECT_THAT(text, ::testing::MatchesRegex("[0-9]{2}:[0-9]{2}:[0-9]{2} - line 9801\n.*"));

    // One message longer than the whole log keeps its end, the newest part.
    log.WriteToDebugText(std::string(DeveloperLog::kMaxCharacters * 2, 'x') + "end");
    // The limit counts the closing newline as well: the text is cut from the front to exactly
    // kMaxCharacters, which removes the time stamp and many of the x's.
    EXPECT_EQ(text.size(), DeveloperLog::kMaxCharacters);
    EXPECT_THAT(text, ::testing::EndsWith("xend\n"));
}

}  // namespace
}  // namespace ballroute::testing
