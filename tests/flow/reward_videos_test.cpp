// Reward videos on the real game manager, ad controller and desktop ad network: the skip with
// every kind of reply, the skip's wrap-around, and the coin multiplier of the win panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "endsequence/mini_game_controller.h"
#include "level/level_controller.h"
#include "platform/canvas/text.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/services/desktop_ad_network.h"
#include "win_scenario.h"

namespace ballroute::testing {
namespace {

using platform::AdMode;

// Compares whole entries, so a call recorded with anything after its name would not be counted.
int CountOf(const std::vector<std::string>& calls, const std::string& call) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

// Watches the video to its end and closes it, as the player would, and runs on until the ad
// controller has replied (a late reward or the reply timer may take a second).
void WatchToTheReply(GameFixture& game, bool& replied) {
    auto& ads = game.engine.system<platform::DesktopAdNetwork>();
    // A show that fails replies without a video ever appearing, so either event ends this wait. An
    // ASSERT in here leaves only this helper and not the calling test.
    ASSERT_TRUE(RunUntil(game, [&] { return replied || ads.isShowing(); }, 10));
    if (ads.isShowing()) {
        EXPECT_EQ(game.engine.clock().timeScale(), 0.0f) << "the game clock stands still while the video plays";
        // Closing is held back until the end card, because a video closed before its reward point
        // pays nothing.
        ASSERT_TRUE(RunUntil(game, [&] { return ads.isOnEndCard(); }));
        ads.CloseVideo();
    }
    // The reply can come some time after the video has closed, so the wait goes on with a larger
    // limit.
    ASSERT_TRUE(RunUntil(game, [&] { return replied; }, 120));
}

// One skip moves on exactly one level, whichever way the reply comes, and never through the win:
// the completion notice the publisher gets for a rewarded skip must not start the win sequence
// (which would store a second step and show the win panel).
TEST(GameManagerRewards, ASkipMovesOnExactlyOneLevelOnlyWhenRewardedAndNeverShowsTheWinPanel) {
    struct Case {
        AdMode mode;
        bool rewarded;
    };
    // Two modes end in a reward and two do not, including one where the reward comes after the
    // close and one where the video never shows.
    const Case cases[] = {
        {AdMode::Reward, true},
        {AdMode::CloseThenReward, true},
        {AdMode::NoReward, false},
        {AdMode::ShowFails, false},
    };
    const auto base = FreshDataDir();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::EnumToName(c.mode));
        const auto dir = base / std::to_string(n++);
        // The position is stored before the game is built, so the game starts from it. The index
        // counts from 0, which makes 2 the third level.
        Store(dir, {{"LevelIndex", 2}});
        GameFixture game({dir});
        GameManager& gm = game.gameManager;
        SoundLog sounds(gm);
        bool replied = false;
        gm.rewards.rewardVideoReplied.Subscribe([&](bool) { replied = true; });
        game.RunUntilReady();
        game.engine.system<platform::DesktopAdNetwork>().SetMode(c.mode);

        gm.rewards.OnSkipLevelButtonPressed();
        // The type records what the video is for until the reply arrives; at the end of the test
        // it must be empty again, whatever the reply was.
        EXPECT_EQ(gm.rewards.rewardedVideoType, "Skip_Level");
        EXPECT_EQ(game.engine.clock().timeScale(), 0.0f);
        WatchToTheReply(game, replied);
        // Looks at every one of 180 frames after the reply, so a win panel or coin that showed
        // only briefly would be caught too.
        for (int frame = 0; frame < 180; ++frame) {
            ASSERT_FALSE(game.IsShown("panelComplete")) << "frame " << frame;
            for (const auto& coin : gm.pools.coinImages)
                ASSERT_FALSE(coin->gameObject().activeSelf()) << "a win's coins on frame " << frame;
            game.engine.RunFixedFrames(1);
        }

        EXPECT_EQ(sounds.Count(SoundType::LevelWon), 0);
        EXPECT_EQ(CountOf(game.publisherCalls, "levelCompleted"), c.rewarded ? 1 : 0);
        // A rewarded skip moves the stored index from 2 to 3, which is level number 4. Without a
        // reward it stays at 2 and level 3 is loaded again.
        EXPECT_EQ(game.settings().GetInt("LevelIndex"), c.rewarded ? 3 : 2);
        // The second argument is the value returned when the key is not stored, so an unrewarded
        // skip passes with nothing written for it.
        EXPECT_EQ(game.settings().GetInt("BonusLevelProgressCount", 1), c.rewarded ? 2 : 1);
        ASSERT_EQ(game.levelStarted.size(), 2u) << "the level is reloaded either way";
        EXPECT_EQ(game.levelStarted[1].number, c.rewarded ? 4 : 3);
        EXPECT_EQ(gm.currentLevel->gameObject().name(), c.rewarded ? "Level4" : "Level3");
        EXPECT_EQ(game.engine.clock().timeScale(), gm.rewards.defaultTimeScale);
        EXPECT_EQ(gm.rewards.rewardedVideoType, "");
    }
}

// The player closes the video at once, on "Reward in 5 s": nothing is paid, the skip stays on its
// level and the multiplier keeps the plain award.
TEST(GameManagerRewards, ClosingTheVideoBeforeItsRewardPointPaysNothing) {
    const auto base = FreshDataDir();
    for (const bool multiplier : {false, true}) {
        SCOPED_TRACE(multiplier ? "multiplier" : "skip");
        const auto dir = base / (multiplier ? "multiplier" : "skip");
        Store(dir, {{"LevelIndex", 2}});
        GameFixture game({dir});
        GameManager& gm = game.gameManager;
        // Every reply is kept, not just the last one, so that a second reply to the same video
        // would make the list too long.
        std::vector<bool> replies;
        gm.rewards.rewardVideoReplied.Subscribe([&](bool rewarded) { replies.push_back(rewarded); });
        game.RunUntilReady();
        // The award is read now because the win path moves on and currentLevel may be another
        // level by the time the coins are checked.
        const int award = gm.currentLevel->awardedCoinCount;
        if (multiplier) {
            gm.OnLevelComplete();
            ASSERT_TRUE(
                RunUntil(game, [&] { return game.IsShown("doubleCoinsWinButton") && game.IsShown("miniGame"); }));
            game.Press("doubleCoinsWinButton");
        } else {
            gm.rewards.OnSkipLevelButtonPressed();
        }
        auto& ads = game.engine.system<platform::DesktopAdNetwork>();
        ASSERT_TRUE(RunUntil(game, [&] { return ads.isShowing(); }));
        // Closes the video as soon as it shows, well ahead of its end card.
        ads.CloseVideo();
        ASSERT_TRUE(RunUntil(game, [&] { return !replies.empty(); }, 120));
        game.engine.RunFixedFrames(180);
        // The braces make a list holding one false, so exactly one unrewarded reply is expected.
        EXPECT_EQ(replies, std::vector<bool>{false});
        EXPECT_EQ(game.settings().GetInt("LevelIndex"), multiplier ? 3 : 2) << "only a won level moves on";
        // The won level keeps its plain award, credited once; the refused skip earns no coins.
        EXPECT_EQ(game.settings().GetInt("CoinCount"), multiplier ? award : 0);
    }
}

// A kill at any write of the skip leaves the level before it or the one after it.
TEST(GameManagerRewards, ASkipWrapsAtTheEndOfTheTrackAndPassesABonusLevelInOneStep) {
    struct Case {
        const char* what;
        std::initializer_list<std::pair<const char*, int>> stored;
        std::initializer_list<std::pair<const char*, int>> storedAfter;
        const char* nextLevel;
    };
    // The test scene's main track has 5 entries.
    const Case cases[] = {
        {"last level of the track",
         {{"LevelIndex", 4}},
         {{"LevelIndex", 0}, {"LoopIndex", 1}, {"BonusLevelProgressCount", 2}},
         "Level1"},
        {"bonus level",
         {{"BonusLevelProgressCount", 5}, {"LevelIndex", 4}},
         {{"BonusLevelIndex", 1}, {"BonusLevelProgressCount", 1}, {"LevelIndex", 4}},
         "Level5"},
    };
    const auto base = FreshDataDir();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto dir = base / std::to_string(n++);
        Store(dir, c.stored);
        GameFixture game({dir});
        bool replied = false;
        game.gameManager.rewards.rewardVideoReplied.Subscribe([&](bool) { replied = true; });
        game.RunUntilReady();
        std::vector<std::string> keys;
        StoredAtEveryWrite::Values after;
        // The watched keys and the expected values come from the same list, so the watcher reads
        // exactly the keys it is judged on.
        for (const auto& [key, value] : c.storedAfter) {
            keys.emplace_back(key);
            after[key] = value;
        }
        // Starts watching only once the level is ready and before the skip is pressed, so the
        // writes made while starting up are not judged.
        StoredAtEveryWrite watch(game, dir, keys);
        game.gameManager.rewards.OnSkipLevelButtonPressed();
        WatchToTheReply(game, replied);
        for (const auto& [key, value] : c.storedAfter) EXPECT_EQ(game.settings().GetInt(key), value) << key;
        // A mixed state must never be on disk. With LevelIndex already 0 but LoopIndex not yet 1,
        // for example, a restart would put the player back at the beginning of the first loop.
        ExpectOnlyBeforeOrAfter(watch, after);
        EXPECT_EQ(game.gameManager.currentLevel->gameObject().name(), c.nextLevel);
    }
}

TEST(GameManagerRewards, WithoutAVideoASkipReloadsTheSameLevel) {
    const auto dir = FreshDataDir();
    Store(dir, {{"LevelIndex", 2}});
    GameFixture game({dir});
    game.engine.system<platform::DesktopAdNetwork>().SetMode(AdMode::Unavailable);
    game.RunUntilReady();
    game.gameManager.rewards.OnSkipLevelButtonPressed();
    // No frame is run after the press: the reload happens within the call, and the clock is
    // running since no video has paused it.
    EXPECT_EQ(game.engine.clock().timeScale(), 1.0f);
    ASSERT_EQ(game.levelStarted.size(), 2u);
    EXPECT_EQ(game.levelStarted[1].number, 3);
    EXPECT_EQ(game.settings().GetInt("LevelIndex"), 2);
}

// Level 8 pays 12. The player stops the dial on x3: the win path credits 12 and the video 24 more.
TEST(GameManagerRewards, TheMultiplierVideoPaysTheAwardTimesTheChosenMultiplier) {
    const auto dir = FreshDataDir();
    // With 5 entries in the track, one full loop and index 2 give level number 5 + 2 + 1 = 8, so
    // the level after it is 9.
    Store(dir, {{"LevelIndex", 2}, {"LoopIndex", 1}});
    GameFixture game({dir});
    GameManager& gm = game.gameManager;
    SoundLog sounds(gm);
    bool replied = false;
    gm.rewards.rewardVideoReplied.Subscribe([&](bool) { replied = true; });
    game.RunUntilReady();
    ASSERT_EQ(gm.currentLevel->awardedCoinCount, 12);

    gm.OnLevelComplete();
    ASSERT_TRUE(RunUntil(game, [&] { return game.IsShown("doubleCoinsWinButton") && game.IsShown("miniGame"); }));
    EXPECT_EQ(gm.win.noThanksTextButton->text, "No Thanks");
    MiniGameController& dial = *gm.win.miniGame->GetComponent<MiniGameController>();
    // The dial moves by itself, so the test waits until it stands on x3; both texts must follow
    // it, with 12 times 3 shown as +36.
    ASSERT_TRUE(RunUntil(game, [&] { return dial.activeSegment.multiplier == 3; }, 120));
    EXPECT_EQ(gm.win.doubleCoinsButtonText->text, "Get X3!");
    EXPECT_EQ(gm.win.doubleCoinCountText->text, "+36");

    game.Press("doubleCoinsWinButton");
    // Pressed again straight away: a second press that counted would play the button sound twice
    // and could start the collection again.
    game.Press("doubleCoinsWinButton");
    EXPECT_EQ(sounds.Count(SoundType::UiButtonPressed), 1) << "a second press is ignored";
    EXPECT_EQ(gm.rewards.rewardedVideoType, "End_Level_Winnings");
    ASSERT_TRUE(RunUntil(game, [&] { return game.engine.system<platform::DesktopAdNetwork>().isShowing(); }));
    // The award is already credited and stored while the video is showing, so a video that brings
    // no reward costs the player nothing.
    EXPECT_EQ(gm.coins.currentCoinCount, 12) << "the win path credits the award before the video";
    EXPECT_EQ(game.settings().GetInt("CoinCount"), 12);
    EXPECT_EQ(dial.activeSegment.multiplier, 3) << "the dial stopped where the player pressed";

    WatchToTheReply(game, replied);
    EXPECT_EQ(game.settings().GetInt("CoinCount"), 36);
    EXPECT_EQ(gm.coins.currentCoinCount, 36);
    EXPECT_EQ(gm.coins.coinCountText->text, "36");
    EXPECT_EQ(sounds.Count(SoundType::X3Won), 1);
    ASSERT_EQ(game.levelStarted.size(), 2u);
    EXPECT_EQ(game.levelStarted[1].number, 9);
    EXPECT_EQ(game.engine.clock().timeScale(), 1.0f);
}

// Calls the reply handler directly with the state a win would have left. The handler adds 7 times
// the multiplier less one: 0 for x1, 7 for x2 making 14, and 28 for x5 making 35. Without a reward
// the total stays at 7 and no sound is played.
TEST(GameManagerRewards, TheMultiplierReplyAddsTheAwardTimesMultiplierLessOneWithItsSound) {
    struct Case {
        int multiplier;
        bool rewarded;
        int coins;
        int x2, x3, x5;
    };
    // Level 1 pays 7, credited and stored by the win path before the video.
    const Case cases[] = {
        {1, true, 7, 0, 0, 0},
        {2, true, 14, 1, 0, 0},
        {5, true, 35, 0, 0, 1},
        {3, false, 7, 0, 0, 0},
    };
    const auto base = FreshDataDir();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("x" + std::to_string(c.multiplier) + (c.rewarded ? " rewarded" : " not rewarded"));
        const auto dir = base / std::to_string(n++);
        Store(dir, {{"CoinCount", 7}});
        GameFixture game({dir});
        GameManager& gm = game.gameManager;
        SoundLog sounds(gm);
        game.RunUntilReady();
        gm.win.miniGame->GetComponent<MiniGameController>()->activeSegment.multiplier = c.multiplier;
        // The reply carries only whether a reward was earned, so this type is what makes the
        // handler pay coins and not skip a level.
        gm.rewards.rewardedVideoType = "End_Level_Winnings";
        gm.RewardVideoFinalResponseEvent(c.rewarded);
        EXPECT_EQ(gm.coins.currentCoinCount, c.coins);
        EXPECT_EQ(game.settings().GetInt("CoinCount"), c.coins);
        EXPECT_EQ(sounds.Count(SoundType::X2Won), c.x2);
        EXPECT_EQ(sounds.Count(SoundType::X3Won), c.x3);
        EXPECT_EQ(sounds.Count(SoundType::X5Won), c.x5);
    }
}

// The video went away between the panel's offer and the press: the coins are still collected and
// the next level follows, without a video.
TEST(GameManagerRewards, AMultiplierPressWithoutAVideoCollectsTheCoinsAndGoesOn) {
    const auto dir = FreshDataDir();
    GameFixture game({dir});
    GameManager& gm = game.gameManager;
    game.RunUntilReady();
    gm.OnLevelComplete();
    ASSERT_TRUE(RunUntil(game, [&] { return game.IsShown("doubleCoinsWinButton"); }));
    // Taken away only after the button is on screen, so the panel was opened with an offer that
    // the press can no longer honour.
    game.engine.system<platform::DesktopAdNetwork>().SetMode(AdMode::Unavailable);
    game.Press("doubleCoinsWinButton");
    EXPECT_EQ(gm.rewards.rewardedVideoType, "");
    ASSERT_TRUE(RunUntil(game, [&] { return game.levelStarted.size() == 2; }));
    // Level 1 pays 7 and is credited once, without a multiplier.
    EXPECT_EQ(game.settings().GetInt("CoinCount"), 7);
    EXPECT_EQ(game.levelStarted[1].number, 2);
    EXPECT_FALSE(game.engine.system<platform::DesktopAdNetwork>().isShowing());
    EXPECT_EQ(game.engine.clock().timeScale(), 1.0f);
}

}  // namespace
}  // namespace ballroute::testing
