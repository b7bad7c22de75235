// Launch to first level: the waiting state, the ready event, first-launch switches, stored progress.
#include <gtest/gtest.h>

#include "flow/stored_progress.h"
#include "level/level_controller.h"
#include "game_fixture.h"
#include "services/iron_source_controller.h"

namespace ballroute::testing {
namespace {

TEST(GameManagerStartUp, WaitsForReadyThenLoadsTheFirstLevel) {
    GameFixture game({FreshDataDir(), 0.5});
    GameManager& gm = game.gameManager;
    EXPECT_TRUE(gm.ironSource) << "the ad controller is found by its object name at creation";

    // Half a second of waiting: loading canvas and waiting panel up, no level, no reset yet.
    game.engine.RunFixedFrames(25);
    EXPECT_FALSE(gm.tesselIsReady);
    EXPECT_TRUE(game.IsShown("LoadingCanvas"));
    EXPECT_TRUE(game.IsShown("panelSpinner"));
    EXPECT_FALSE(game.IsShown("MainCanvas"));
    EXPECT_FALSE(gm.currentLevel);
    EXPECT_TRUE(game.levelStarted.empty());
    EXPECT_EQ(game.engine.clock().targetFrameRate(), 60);
    EXPECT_FLOAT_EQ(game.engine.clock().fixedDeltaTime(), 1.0f / 60.0f);

    game.RunUntilReady();
    EXPECT_FALSE(game.IsShown("LoadingCanvas"));
    EXPECT_FALSE(game.IsShown("panelSpinner"));
    EXPECT_TRUE(game.IsShown("MainCanvas"));
    ASSERT_TRUE(gm.currentLevel);
    EXPECT_EQ(gm.currentLevel->gameObject().name(), "Level1");
    ASSERT_EQ(game.levelStarted.size(), 1u);
    EXPECT_EQ(game.levelStarted[0].number, 1);
    EXPECT_EQ(game.levelStarted[0].name, "level_0001");
    EXPECT_EQ(gm.loading.levelText->text, "Level 1");
    EXPECT_EQ(gm.levelLoadIndex, 2) << "preload resets once, the first load again";

    // The switches forced when ready, whatever the scene said.
    EXPECT_TRUE(gm.loading.enableBonusLevels);
    EXPECT_TRUE(gm.loading.enableEndSequence);
    EXPECT_FALSE(gm.enableMoveLimits);
    EXPECT_TRUE(gm.enableConditionalLevelFeatures);
    EXPECT_EQ(gm.loading.showEndSequenceEveryNLevels, 2);
    // The first load of the cadence of 2 is not followed by the chute; the second will be.
    EXPECT_FALSE(gm.loading.showEndSequenceOnThisLevel);
    EXPECT_EQ(game.settings().GetInt("EndSequenceLevelCounter"), 1);

    // First launch: sound and haptics start on and the choice counts as made.
    EXPECT_TRUE(gm.sound.enableAudio);
    EXPECT_TRUE(gm.sound.enableHaptic);
    for (const char* key : {"HapticsEnabled", "HapticConfigSaved", "AudioEnabled", "AudioConfigSaved"})
        EXPECT_EQ(game.settings().GetInt(key, -1), 1) << key;
    EXPECT_EQ(stored::Read(game.settings(), stored::kBonusLevelProgressCount), 1) << "an absent count reads 1";
}

TEST(GameManagerStartUp, StoredSwitchesAndLevelIndexAreReadAtPreload) {
    const auto dir = FreshDataDir();
    {
        platform::SettingsStore store(dir);
        store.SetInt("HapticConfigSaved", 1);
        store.SetInt("HapticsEnabled", 0);
        store.SetInt("AudioConfigSaved", 1);
        store.SetInt("AudioEnabled", 1);
        store.SetInt("HoleHasBeenPlayed", 1);
        store.SetInt("PortalHasBeenPlayed", 2);
        store.SetInt("LevelIndex", 1);
    }
    GameFixture game({dir});
    game.gameManager.setLevelIndexTo = 3;
    game.RunUntilReady();
    GameManager& gm = game.gameManager;
    EXPECT_FALSE(gm.sound.enableHaptic);
    EXPECT_TRUE(gm.sound.enableAudio);
    EXPECT_TRUE(gm.hasHoleBeenPlayedBefore);
    EXPECT_FALSE(gm.hasPortalBeenPlayedBefore) << "only 1 reads as true";
    EXPECT_EQ(gm.loading.currentLevelIndex, 3) << "setLevelIndexTo overrides the stored index at every start-up";
    EXPECT_EQ(game.settings().GetInt("LevelIndex"), 3);
}

}  // namespace
}  // namespace ballroute::testing
