// The bonus-progress strip of the win panel.
#include <gtest/gtest.h>

#include <string>

#include "platform/canvas/image.h"
#include "platform/canvas/text.h"
#include "platform/core/transform.h"
#include "win_scenario.h"

namespace ballroute::testing {
namespace {

// A frame either way changes an eased pulse at its ends by far less than the tolerance.
void ExpectColor(const glm::vec4& actual, const glm::vec4& expected, const std::string& what) {
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(actual[c], expected[c], 0.02f) << what << ", channel " << c;
}

// Consolidated level 7: the strip shows 6 to 10; 6 is passed, 7 pulses, 8 to 10 are to come. A win
// with a video on offer marks 7 passed and punches its box.
TEST(GameManagerWinSequence, TheBonusStripShowsTheRunAndPunchesTheWonLevel) {
    // The progress has to be stored before the fixture is built on this directory, so that the
    // strip loads at level 7.
    const auto dir = FreshDataDir();
    Store(dir, {{"LevelIndex", 1}, {"LoopIndex", 1}});
    GameFixture game({dir});
    GameManager& gm = game.gameManager;
    const BonusProgressStrip& strip = gm.bonusProgress;
    game.RunUntilReady();
    ASSERT_EQ(strip.bonusLevelProgressLevelNumberTexts.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(strip.bonusLevelProgressLevelNumberTexts[i]->text, std::to_string(6 + i));
    ExpectColor(strip.bonusLevelProgressBoxes[0]->color, strip.bonusLevelProgressAchievedColor, "box 6");
    // Box i stands for level 6 + i. The loop starts at 2 because box 1 is the current level, whose
    // colour keeps changing and is followed separately below.
    for (int i = 2; i < 5; ++i)
        ExpectColor(strip.bonusLevelProgressBoxes[i]->color, strip.bonusLevelProgressUnachievedColor,
                    "box " + std::to_string(6 + i));
    // Kept as a reference of its own because the strip drops currentBonusLevelProgressBox on the
    // win, while the colour of this box is still checked after that.
    platform::Image& current = *strip.bonusLevelProgressBoxes[1];
    EXPECT_EQ(strip.currentBonusLevelProgressBox.get(), &current);
    ExpectColor(current.color, strip.bonusLevelProgressCurrentColor1, "box 7 at load");
    // A whole pulse takes 60 frames, with the second colour at frame 30 and the first again at 60.
    // At frame 15 the box must be clearly away from both, which shows a blend and not a switch.
    game.engine.RunFixedFrames(15);
    EXPECT_GT(glm::length(current.color - strip.bonusLevelProgressCurrentColor1), 0.1f);
    EXPECT_GT(glm::length(current.color - strip.bonusLevelProgressCurrentColor2), 0.1f);
    game.engine.RunFixedFrames(15);
    ExpectColor(current.color, strip.bonusLevelProgressCurrentColor2, "box 7 half a pulse later");
    game.engine.RunFixedFrames(30);
    ExpectColor(current.color, strip.bonusLevelProgressCurrentColor1, "box 7 a whole pulse later");

    gm.OnLevelComplete();
    ASSERT_TRUE(RunUntil(game, [&] { return game.IsShown("doubleCoinsWinButton"); }));
    EXPECT_FALSE(strip.currentBonusLevelProgressBox);
    // Six frames are 0.1 s, early enough to catch the punch while the box is off its normal size.
    // Box 6 serves as the control that must not move, and 30 frames later the scale has to be back
    // at 1.
    game.engine.RunFixedFrames(6);
    ExpectColor(current.color, strip.bonusLevelProgressAchievedColor, "box 7 once won: the pulse has stopped");
    EXPECT_NE(strip.bonusLevelBoxParents[1]->localScale().x, 1.0f) << "box 7 punches";
    EXPECT_EQ(strip.bonusLevelBoxParents[0]->localScale().x, 1.0f);
    game.engine.RunFixedFrames(30);
    EXPECT_FLOAT_EQ(strip.bonusLevelBoxParents[1]->localScale().x, 1.0f);
}

// With the game clock at 0, only real time can turn the image. Thirty frames are half a second, so
// 25 degrees means 50 degrees a second. The plain subtraction relies on the angle not passing 360
// in between.
TEST(GameManagerWinSequence, TheBonusSunburstTurnsOnRealTime) {
    GameFixture game({FreshDataDir()});
    const BonusProgressStrip& strip = game.gameManager.bonusProgress;
    game.RunUntilReady();
    ASSERT_TRUE(strip.bonusLevelProgressSunburst);
    const platform::Transform& sunburst = strip.bonusLevelProgressSunburst->transform();
    game.engine.clock().SetTimeScale(0.0f);
    const float before = sunburst.localEulerAngles().z;
    game.engine.RunFixedFrames(30);
    EXPECT_NEAR(sunburst.localEulerAngles().z - before, 25.0f, 0.1f);
}

}  // namespace
}  // namespace ballroute::testing
