// Sounds and haptics: the switches and the rate limits of bursts.
#include <gtest/gtest.h>

#include "game_fixture.h"

namespace ballroute::testing {
namespace {

using Sound = SoundType;
using platform::HapticKind;

// gm is bound to a member of game, so game has to stay declared above it. SetUp brings the game to
// its ready state before each test body.
class GameManagerSound : public ::testing::Test {
protected:
    void SetUp() override { game.RunUntilReady(); }
    GameFixture game{{FreshDataDir()}};
    GameManager& gm = game.gameManager;
};

TEST_F(GameManagerSound, BurstOfBallsInHolesMakesOneSoundUntilTheIntervalHasPassed) {
    for (int i = 0; i < 10; ++i) gm.PlaySound(Sound::BallInHole);
    game.engine.RunFixedFrames(1);  // 1/60 s later: still inside the 0.05 s
    for (int i = 0; i < 10; ++i) gm.PlaySound(Sound::BallInHole);
    EXPECT_EQ(game.Plays("ball_in_hole"), 1);

    // A teleport is limited on its own, not by the ball-in-hole burst.
    gm.PlaySound(Sound::Teleport);
    gm.PlaySound(Sound::Teleport);
    EXPECT_EQ(game.Plays("teleport"), 1);

    // Together with the single frame above this makes three frames, 3/60 = 0.05 s, so a call right
    // at the end of the interval plays again.
    game.engine.RunFixedFrames(2);  // 0.05 s after the first
    gm.PlaySound(Sound::BallInHole);
    EXPECT_EQ(game.Plays("ball_in_hole"), 2);

    // Sounds without a limit overlap freely.
    for (int i = 0; i < 3; ++i) gm.PlaySound(Sound::GemHit);
    EXPECT_EQ(game.Plays("gem_hit"), 3);
}

TEST_F(GameManagerSound, EveryValuePlaysItsOwnSourceAndNothingWhenSoundIsOff) {
    // No frame passes in this loop, yet every value is heard: each occurs once, so no burst limit
    // cuts in.
    for (int i = 0; i < kSoundTypeCount; ++i) gm.PlaySound(static_cast<Sound>(i));
    ASSERT_EQ(game.soundsPlayed.size(), 23u);
    EXPECT_EQ(game.soundsPlayed.front(), "ball_shoot");
    EXPECT_EQ(game.soundsPlayed[17], "ui_button_pressed");
    EXPECT_EQ(game.soundsPlayed.back(), "waypoint_hit");
    gm.PlaySound(static_cast<Sound>(23));
    EXPECT_EQ(game.soundsPlayed.size(), 23u) << "a value outside the list plays nothing";

    gm.sound.enableAudio = false;
    // Five frames, about 0.083 s, outlast the 0.05 s limit started by BallInHole in the loop, so
    // only the switch can silence it now.
    game.engine.RunFixedFrames(5);
    gm.PlaySound(Sound::LevelWon);
    gm.PlaySound(Sound::BallInHole);
    EXPECT_EQ(game.soundsPlayed.size(), 23u);
}

TEST_F(GameManagerSound, OrdinaryHapticsShareOneLimitThatForcedOnesIgnore) {
    gm.DoHaptic(HapticKind::LightImpact);
    gm.DoHapticForce(HapticKind::HeavyImpact);
    gm.DoHaptic(HapticKind::Selection);  // a different kind, the same limit
    EXPECT_EQ(game.hapticsFired, (std::vector<HapticKind>{HapticKind::LightImpact, HapticKind::HeavyImpact}));

    game.engine.RunFixedFrames(3);  // 0.05 s of real time
    gm.DoHaptic(HapticKind::Success);
    EXPECT_EQ(game.hapticsFired.back(), HapticKind::Success);

    gm.sound.enableHaptic = false;
    // Waiting past the limit leaves the switch as the reason for the silence. It stops the forced
    // call too, so the count stays at three.
    game.engine.RunFixedFrames(5);
    gm.DoHaptic(HapticKind::Failure);
    gm.DoHapticForce(HapticKind::Failure);
    EXPECT_EQ(game.hapticsFired.size(), 3u);
}

TEST_F(GameManagerSound, BurstLimitRunsOnGameTimeWhichStopsWithTheClock) {
    gm.PlaySound(Sound::BallInHole);
    game.engine.clock().SetTimeScale(0.0f);
    // Ten frames at normal speed would be about 0.17 s, well past the 0.05 s, but at scale 0 the
    // interval never runs out.
    game.engine.RunFixedFrames(10);
    gm.PlaySound(Sound::BallInHole);
    EXPECT_EQ(game.Plays("ball_in_hole"), 1) << "no scene time has passed";
}

}  // namespace
}  // namespace ballroute::testing
