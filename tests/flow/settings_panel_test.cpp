// The settings panel: game time stops while it is open, the switches act and survive a restart,
// the privacy policy goes to the publisher SDK.
#include <gtest/gtest.h>

#include "game_fixture.h"

namespace ballroute::testing {
namespace {

TEST(GameManagerSettingsPanel, StopsTheClockAndItsSwitchesSurviveARestart) {
    // Both fixtures use this one folder, and the inner block destroys the first game before the
    // second opens it, so the second can know the switches only from what was stored there.
    const auto dir = FreshDataDir();
    {
        GameFixture game({dir});
        game.RunUntilReady();
        GameManager& gm = game.gameManager;
        EXPECT_FALSE(game.IsShown("panelSettings"));

        // Half speed before opening gives the later check its meaning: a close that restored the
        // earlier scale would leave 0.5, not 1.
        game.engine.clock().SetTimeScale(0.5f);
        game.Press("SettingsButton");
        EXPECT_TRUE(gm.settingsPanel.popupOpen);
        EXPECT_TRUE(game.IsShown("panelSettings"));
        EXPECT_TRUE(game.IsShown("vibrateButton"));
        EXPECT_FALSE(game.IsShown("noVibrateButton"));
        EXPECT_TRUE(game.IsShown("audioButton"));
        EXPECT_FALSE(game.IsShown("noAudioButton"));
        // Thirty frames would add time at any scale above zero, so exact equality shows that the
        // scene clock is fully stopped.
        const double sceneTime = game.engine.clock().timeSinceLevelLoad();
        game.engine.RunFixedFrames(30);
        EXPECT_EQ(game.engine.clock().timeSinceLevelLoad(), sceneTime) << "game time stands still";

        game.Press("vibrateButton");
        EXPECT_FALSE(gm.sound.enableHaptic);
        EXPECT_TRUE(game.IsShown("noVibrateButton"));
        EXPECT_FALSE(game.IsShown("vibrateButton"));
        game.Press("audioButton");  // its click is still heard
        EXPECT_FALSE(gm.sound.enableAudio);
        EXPECT_TRUE(game.IsShown("noAudioButton"));

        game.Press("CloseButton");  // silent now
        EXPECT_FALSE(gm.settingsPanel.popupOpen);
        EXPECT_FALSE(game.IsShown("panelSettings"));
        EXPECT_EQ(game.engine.clock().timeScale(), 1.0f) << "closing resumes at 1 whatever ran before";
        // Three of the four presses count: SettingsButton, vibrateButton and audioButton.
        // CloseButton came after sound went off.
        EXPECT_EQ(game.Plays("ui_button_pressed"), 3);
        // The default of -1 tells a key that was never written from a stored 0.
        EXPECT_EQ(game.settings().GetInt("HapticsEnabled", -1), 0);
        EXPECT_EQ(game.settings().GetInt("AudioEnabled", -1), 0);
    }
    GameFixture restarted({dir});
    restarted.RunUntilReady();
    EXPECT_FALSE(restarted.gameManager.sound.enableHaptic);
    EXPECT_FALSE(restarted.gameManager.sound.enableAudio);
    restarted.Press("SettingsButton");
    EXPECT_TRUE(restarted.IsShown("noVibrateButton"));
    EXPECT_TRUE(restarted.IsShown("noAudioButton"));

    restarted.Press("noAudioButton");  // silent: sound was still off
    restarted.Press("noVibrateButton");  // heard
    EXPECT_TRUE(restarted.gameManager.sound.enableAudio);
    EXPECT_TRUE(restarted.gameManager.sound.enableHaptic);
    // The count belongs to this fixture alone: SettingsButton and noAudioButton were pressed with
    // sound off, which leaves noVibrateButton.
    EXPECT_EQ(restarted.Plays("ui_button_pressed"), 1);
    EXPECT_EQ(restarted.settings().GetInt("AudioEnabled"), 1);
    EXPECT_EQ(restarted.settings().GetInt("HapticsEnabled"), 1);
}

TEST(GameManagerSettingsPanel, PrivacyButtonOpensThePublishersPolicy) {
    GameFixture game({FreshDataDir()});
    game.RunUntilReady();
    game.Press("SettingsButton");
    game.Press("PrivacyButton");
    // Only the latest call is compared, so publisher calls recorded earlier do not matter.
    EXPECT_EQ(game.publisherCalls.back(), "privacyPolicy");
}

}  // namespace
}  // namespace ballroute::testing
