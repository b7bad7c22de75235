// The developer panel: the 8 s hold that opens it, its values, its functions and what it refuses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "elements/ball_controller.h"
#include "game_fixture.h"
#include "platform/canvas/button.h"
#include "platform/canvas/text.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"

namespace ballroute::testing {
namespace {

// A running game with short cuts to its developer panel. The constructor returns once the game is
// ready, so a test can press buttons at once. Passing the same directory to a second DevGame
// starts the game again on the stored data of the first.
struct DevGame {
    explicit DevGame(const std::filesystem::path& dir = FreshDataDir()) : game({dir}), gm(game.gameManager) {
        game.RunUntilReady();
    }

    // Opens the settings panel and holds its hidden control for a whole number of frames.
    void Hold(int frames) {
        game.Press("SettingsButton");
        platform::Button& control = *game.engine.scene().Find("DxUiHiddenControl")->GetComponent<platform::Button>();
        control.PointerDown();
        // The press spans simulated frames, not real time, so the length of the hold is exact and
        // the test does not wait for it.
        game.engine.RunFixedFrames(frames);
        control.PointerUp();
    }
    // 480 frames at 60 per second make the 8 seconds that the panel asks for.
    void Open() { Hold(8 * 60); }
    // at() throws for a function that has no value text, so a wrong number fails the test instead
    // of reading out of bounds.
    std::string Shown(int function) const { return gm.developerPanel.dxUiButtonTexts.at(function)->text; }
    float FirstBallMass() const { return gm.pools.ballPool.front()->GetComponent<BallController>()->rb->mass(); }

    // Declared before gm, because members are initialised in this order and gm is bound to a part
    // of game.
    GameFixture game;
    GameManager& gm;
};

TEST(GameManagerDeveloperPanel, OpensAfterAHoldOfEightSecondsNotBefore) {
    {
        // A scope of its own, so this game is gone before the next one starts.
        DevGame dev;
        dev.Hold(474);  // 7.9 s
        EXPECT_FALSE(dev.game.IsShown("panelDx"));
        EXPECT_TRUE(dev.game.IsShown("panelSettings"));
        EXPECT_EQ(dev.game.engine.clock().timeScale(), 1.0f) << "the hold runs the clock it is timed on";
    }
    DevGame dev;
    dev.Hold(480);
    EXPECT_TRUE(dev.game.IsShown("panelDx"));
    EXPECT_FALSE(dev.game.IsShown("panelSettings"));
    EXPECT_FALSE(dev.gm.settingsPanel.popupOpen);

    // The values as the start-up left them.
    const std::vector<std::pair<int, std::string>> shown = {
        {0, "1"},  {1, "60"}, {2, ".016"}, {3, "1"},  {4, "No"},  {7, "No"},
        {8, "No"}, {9, "Yes"}, {10, "2"}, {11, dev.gm.loading.enableThemes ? "Yes" : "No"},
    };
    for (const auto& [function, text] : shown) EXPECT_EQ(dev.Shown(function), text) << "value " << function;

    // A release after a hold that never started opens nothing.
    dev.game.Press("DxButton100");
    // No PointerDown comes before this call, so there is no hold for it to end.
    dev.gm.developerPanel.OnShowDxUiTapEnded();
    EXPECT_FALSE(dev.game.IsShown("panelDx"));
}

TEST(GameManagerDeveloperPanel, BallMassStepsDownAndWrapsToATenthRatherThanReachZero) {
    DevGame dev;
    dev.Open();
    // One step is 0.01, so from here a plain subtraction would give a mass of zero.
    for (const auto& ball : dev.gm.pools.ballPool) ball->GetComponent<BallController>()->rb->SetMass(0.01f);

    dev.game.Press("DxButton3");
    for (const auto& ball : dev.gm.pools.ballPool)
        ASSERT_FLOAT_EQ(ball->GetComponent<BallController>()->rb->mass(), 0.1f);
    EXPECT_EQ(dev.Shown(3), "0.1");

    dev.game.Press("DxButton3");
    // An ordinary step: 0.1 - 0.01 = 0.09. The last ball is read here, so the step must reach the
    // far end of the pool as well.
    EXPECT_NEAR(dev.gm.pools.ballPool.back()->GetComponent<BallController>()->rb->mass(), 0.09f, 1e-6f);
    EXPECT_EQ(dev.Shown(3), "0.09");

    // A mass that is not a number is refused just the same.
    dev.gm.pools.ballPool.front()->GetComponent<BallController>()->rb->SetMass(std::nanf(""));
    // Every ordered comparison with NaN is false, so a test for zero or less would not catch it by
    // itself.
    dev.game.Press("DxButton3");
    EXPECT_FLOAT_EQ(dev.FirstBallMass(), 0.1f);
}

TEST(GameManagerDeveloperPanel, EndSequenceCadenceCyclesOneToFive) {
    DevGame dev;
    dev.Open();
    const struct {
        int from;
        int to;
    } cases[] = {{1, 2}, {4, 5}, {5, 1}, {0, 1}, {-3, 1}, {9, 1}};
    // Inside the range the value goes up by one and 5 wraps to 1. Values outside it go to 1
    // instead of stepping on: -3 does not become -2, nor 9 become 10.
    for (const auto& c : cases) {
        dev.gm.loading.showEndSequenceEveryNLevels = c.from;
        dev.game.Press("DxButton10");
        EXPECT_EQ(dev.gm.loading.showEndSequenceEveryNLevels, c.to) << "from " << c.from;
        EXPECT_EQ(dev.Shown(10), std::to_string(c.to));
    }
}

TEST(GameManagerDeveloperPanel, SwitchesToggleAndShowTheirValueEachWithTheButtonSound) {
    DevGame dev;
    dev.Open();
    GameManager& gm = dev.gm;
    const struct {
        int function;
        // Points at the live field in gm, so the loop sees what the panel changed and not a copy.
        bool* flag;
    } toggles[] = {
        {4, &gm.win.preventLevelProgression}, {7, &gm.disableTutorials},        {8, &gm.play.enableAutoComplete},
        {9, &gm.loading.enableEndSequence},    {11, &gm.loading.enableThemes},
    };
    // Counted after the panel is open, so sounds from the start-up and the opening do not enter
    // the sums below.
    int sounds = dev.game.Plays("ui_button_pressed");
    for (const auto& t : toggles) {
        SCOPED_TRACE(t.function);
        const bool before = *t.flag;
        gm.developerPanel.DoDxUIFunction(t.function);
        EXPECT_EQ(*t.flag, !before);
        EXPECT_EQ(dev.Shown(t.function), before ? "No" : "Yes");
        // The second call puts the flag back, so each switch is tested in both directions and
        // leaves the game as it found it for the next one.
        gm.developerPanel.DoDxUIFunction(t.function);
        EXPECT_EQ(*t.flag, before);
        sounds += 2;
        EXPECT_EQ(dev.game.Plays("ui_button_pressed"), sounds);
    }

    platform::Clock& clock = dev.game.engine.clock();
    gm.developerPanel.DoDxUIFunction(1);
    EXPECT_EQ(clock.targetFrameRate(), 30);
    EXPECT_EQ(dev.Shown(1), "30");
    gm.developerPanel.DoDxUIFunction(1);
    EXPECT_EQ(clock.targetFrameRate(), 60);

    gm.developerPanel.DoDxUIFunction(2);
    EXPECT_NEAR(clock.fixedDeltaTime(), 0.03333334f, 1e-7f);
    // The text is cut off, not rounded: 0.0333 shows as .033, and below 0.01667 shows as .016
    // where rounding would give .017.
    EXPECT_EQ(dev.Shown(2), ".033");
    gm.developerPanel.DoDxUIFunction(2);
    EXPECT_NEAR(clock.fixedDeltaTime(), 0.01666667f, 1e-7f);
    EXPECT_EQ(dev.Shown(2), ".016");
}

TEST(GameManagerDeveloperPanel, SkipAdvancesAndStaysOpenCloseAndEveryLoadHidesIt) {
    DevGame dev;
    dev.Open();
    const int sounds = dev.game.Plays("ui_button_pressed");
    dev.game.Press("DxButton0");
    // The stored index counts from 0 while the panel and the level number count from 1, so index 1
    // is level 2.
    EXPECT_EQ(dev.game.settings().GetInt("LevelIndex"), 1);
    EXPECT_EQ(dev.Shown(0), "2");
    EXPECT_TRUE(dev.game.IsShown("panelDx"));
    EXPECT_EQ(dev.game.Plays("ui_button_pressed"), sounds) << "the skip is silent";
    ASSERT_GE(dev.game.levelStarted.size(), 2u);
    EXPECT_EQ(dev.game.levelStarted.back().number, 2);

    dev.game.Press("DxButton100");
    EXPECT_FALSE(dev.game.IsShown("panelDx"));
    // Closing starts the level again: the third start, after the launch and the skip, still has
    // number 2.
    EXPECT_EQ(dev.game.levelStarted.size(), 3u);
    EXPECT_EQ(dev.game.levelStarted.back().number, 2);

    // Every level load hides it, whatever loads the level.
    dev.Open();
    dev.gm.loading.ReloadLevel();
    EXPECT_FALSE(dev.game.IsShown("panelDx"));
}

TEST(GameManagerDeveloperPanel, EraseResetsEveryStoredKeyAtOnceAndTheNextStartIsAFirstLaunch) {
    const auto dir = FreshDataDir();
    {
        DevGame dev(dir);
        platform::SettingsStore& store = dev.game.settings();
        const std::vector<platform::SettingsWrite> progress = {
            {"CoinCount", 250}, {"GemCount", 4}, {"LevelIndex", 3}, {"LastConsValue", 4},
            {"HapticsEnabled", 0}, {"AudioEnabled", 0}, {"BombHasBeenPlayed", 1},
        };
        store.SetInts(progress);
        // The store was written behind the manager's back; the reload makes it take up the 250
        // coins, which the ASSERT confirms before the erase is tested.
        dev.gm.loading.ReloadLevel();
        ASSERT_EQ(dev.gm.coins.currentCoinCount, 250);

        dev.Open();
        dev.game.Press("DxButton6");
        for (const auto& key : {"GemCount", "HapticsEnabled", "AudioEnabled", "BombHasBeenPlayed", "HapticConfigSaved",
                                "AudioConfigSaved"})
            EXPECT_FALSE(store.HasKey(key)) << key;
        // Checked by value and not by HasKey, so a stored 0 passes as well as a missing key.
        EXPECT_EQ(store.GetInt("CoinCount"), 0);
        EXPECT_EQ(dev.gm.coins.currentCoinCount, 0) << "no coins at once";
        EXPECT_EQ(dev.gm.coins.coinCountText->text, "0");
        EXPECT_EQ(dev.game.levelStarted.back().number, 1);
    }
    // The first game has ended with its scope, so this one can know only what was left in the
    // directory.
    DevGame restarted(dir);
    // Haptics and audio were stored as 0 above, so true here means that the defaults are back.
    EXPECT_TRUE(restarted.gm.sound.enableHaptic);
    EXPECT_TRUE(restarted.gm.sound.enableAudio);
    EXPECT_EQ(restarted.game.settings().GetInt("LevelIndex"), 0);
    EXPECT_EQ(restarted.game.levelStarted.back().number, 1);
}

TEST(GameManagerDeveloperPanel, UnknownFunctionsDoNothingButSaySoInTheLog) {
    DevGame dev;
    // Without this the log would drop the lines that the loop looks for.
    dev.gm.developerLog.enableDebugText = true;
    dev.Open();
    const int sounds = dev.game.Plays("ui_button_pressed");
    const auto starts = dev.game.levelStarted.size();
    // 5 is a gap between functions that exist, -1 and 12 lie just outside 0 to 11, and 99 and 101
    // stand on either side of 100, which closes the panel.
    for (int function : {5, -1, 12, 99, 101}) {
        SCOPED_TRACE(function);
        dev.gm.developerPanel.DoDxUIFunction(function);
        // The log keeps the earlier lines, so only its end can show that this call added its own.
        EXPECT_THAT(dev.gm.developerLog.debugText->text,
                    ::testing::EndsWith("Developer panel: no function " + std::to_string(function) + "\n"));
    }
    EXPECT_EQ(dev.game.Plays("ui_button_pressed"), sounds);
    EXPECT_EQ(dev.game.levelStarted.size(), starts);
    EXPECT_TRUE(dev.game.IsShown("panelDx"));
}

}  // namespace
}  // namespace ballroute::testing
