// The win sequence on the real game manager and main scene, headless on the fixed clock: the
// award and texts at load, the panel and its fade, the coins out onto the panel and into the
// counter, and what is stored when.
#include <gtest/gtest.h>

#include <string>

#include "level/level_controller.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/text.h"
#include "platform/core/game_object.h"
#include "platform/services/desktop_ad_network.h"
#include "platform/services/service_log.h"
#include "services/android_in_app_review_controller.h"
#include "win_scenario.h"

namespace ballroute::testing {
namespace {

glm::vec2 AnchoredPositionOf(const platform::Image& image) {
    return image.gameObject().GetComponent<platform::RectTransform>()->anchoredPosition();
}

void ExpectNear(glm::vec2 actual, glm::vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

TEST(GameManagerWinSequence, TheAwardAndTheMultiplierTextsAreWrittenAtLoad) {
    struct Case {
        const char* what;
        std::initializer_list<std::pair<const char*, int>> stored;
        int award;
        const char* button;
        const char* amount;
    };
    const Case cases[] = {
        {"level 4", {{"LevelIndex", 3}}, 13, "Get 2X!", "+26"},
        {"level 7", {{"LevelIndex", 1}, {"LoopIndex", 1}}, 10, "Get 2X!", "+20"},
        {"a bonus level", {{"BonusLevelProgressCount", 5}}, 19, "Get 5X!", "+95"},
    };
    const auto base = FreshDataDir();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto dir = base / std::to_string(n++);
        Store(dir, c.stored);
        GameFixture game({dir});
        game.RunUntilReady();
        GameManager& gm = game.gameManager;
        EXPECT_EQ(gm.currentLevel->awardedCoinCount, c.award);
        EXPECT_EQ(gm.win.doubleCoinsButtonText->text, c.button);
        EXPECT_EQ(gm.win.doubleCoinCountText->text, c.amount);
    }
}

// Award 10 without a video on offer: the coins are stored at the win; ten coins fly onto the panel,
// "Continue" sends them into the counter last coin first, each counted up as it arrives, and the
// next level follows a second after the ninth has arrived, with the count it stored.
TEST(GameManagerWinSequence, TenCoinsStoredAtTheWinFlyOutAndBackAndAreCountedOnce) {
    const auto dir = FreshDataDir();
    Store(dir, {{"LevelIndex", 1}, {"LoopIndex", 1}, {"CoinCount", 5}});
    GameFixture game({dir});
    game.engine.system<platform::DesktopAdNetwork>().SetMode(platform::AdMode::Unavailable);
    GameManager& gm = game.gameManager;
    SoundLog sounds(gm);
    game.RunUntilReady();
    ASSERT_EQ(gm.currentLevel->awardedCoinCount, 10);

    gm.OnLevelComplete();
    EXPECT_EQ(sounds.Count(SoundType::LevelWon), 1);
    EXPECT_EQ(game.settings().GetInt("CoinCount"), 15) << "the award is stored at the win";
    EXPECT_EQ(gm.coins.coinCountText->text, "5") << "and counted up only as the coins arrive";
    EXPECT_TRUE(game.IsShown("panelComplete"));
    EXPECT_TRUE(game.IsShown("confetti"));
    EXPECT_FLOAT_EQ(gm.win.panelComplete->color.a, 0.0f);
    game.engine.RunFixedFrames(15);
    EXPECT_GT(gm.win.panelComplete->color.a, 0.0f);
    EXPECT_LT(gm.win.panelComplete->color.a, gm.play.panelBackgroundAlpha);
    EXPECT_EQ(sounds.Count(SoundType::CoinsDisplayed), 0) << "the coins wait for the fade";

    // Fade 0.5 s, then the last coin starts 0.18 s after the first and flies for 1 s.
    game.engine.RunFixedFrames(80);
    EXPECT_FLOAT_EQ(gm.win.panelComplete->color.a, gm.play.panelBackgroundAlpha);
    EXPECT_EQ(sounds.Count(SoundType::CoinsDisplayed), 1);
    EXPECT_FALSE(game.IsShown("noThanksTextButton")) << "the last coin is still on its way";
    ASSERT_TRUE(RunUntil(game, [&] { return game.IsShown("noThanksTextButton"); }, 10));

    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(gm.pools.coinImages[i]->gameObject().activeSelf()) << "coin " << i;
        ExpectNear(AnchoredPositionOf(*gm.pools.coinImages[i]), gm.win.coinImagePoints[i]->anchoredPosition(),
                   "coin " + std::to_string(i));
    }
    EXPECT_FALSE(gm.pools.coinImages[10]->gameObject().activeSelf());
    EXPECT_EQ(gm.win.noThanksTextButton->text, "Continue");
    EXPECT_FLOAT_EQ(gm.win.noThanksTextButton->color.a, 1.0f);
    EXPECT_FALSE(game.IsShown("doubleCoinsWinButton"));
    EXPECT_FALSE(game.IsShown("miniGame"));

    game.Press("noThanksTextButton");
    EXPECT_FALSE(game.IsShown("noThanksTextButton"));
    game.engine.RunFixedFrames(10);
    const glm::vec2 firstPlace = gm.win.coinImagePoints[0]->anchoredPosition();
    const glm::vec2 lastPlace = gm.win.coinImagePoints[9]->anchoredPosition();
    ExpectNear(AnchoredPositionOf(*gm.pools.coinImages[0]), firstPlace, "the first coin leaves 0.27 s after the last");
    EXPECT_GT(glm::length(AnchoredPositionOf(*gm.pools.coinImages[9]) - lastPlace), 1.0f) << "the last coin leaves at once";

    ASSERT_TRUE(RunUntil(game, [&] { return sounds.Count(SoundType::CoinCollected) == 9; }, 60));
    EXPECT_EQ(gm.coins.currentCoinCount, 14);
    game.engine.RunFixedFrames(58);
    EXPECT_EQ(gm.coins.currentCoinCount, 15) << "the tenth coin arrives within the wait";
    EXPECT_EQ(game.levelStarted.size(), 1u) << "the next level follows a second after the ninth coin";
    game.engine.RunFixedFrames(4);
    EXPECT_EQ(game.settings().GetInt("CoinCount"), 15) << "the coins that flew in are not added a second time";
    ASSERT_EQ(game.levelStarted.size(), 2u);
    EXPECT_EQ(game.levelStarted[1].number, 8);
    EXPECT_EQ(gm.coins.coinCountText->text, "15");
    EXPECT_FALSE(game.IsShown("panelComplete"));
    EXPECT_FALSE(game.IsShown("confetti"));
}

// Everything the win earns is stored at the win: leaving on the panel keeps the new level, the
// level's coins and the gems hit in it.
TEST(GameManagerWinSequence, QuittingBeforeTheCoinsAreCollectedKeepsTheNewLevelItsCoinsAndGems) {
    const auto dir = FreshDataDir();
    Store(dir, {{"CoinCount", 5}, {"GemCount", 2}});
    {
        GameFixture game({dir});
        game.RunUntilReady();
        ASSERT_EQ(game.gameManager.currentLevel->awardedCoinCount, 7);
        game.gameManager.play.OnGemHit();
        game.gameManager.OnLevelComplete();
        EXPECT_EQ(game.settings().GetInt("LevelIndex"), 1);
        EXPECT_EQ(game.settings().GetInt("BonusLevelProgressCount"), 2);
        game.engine.RunFixedFrames(60);
    }
    GameFixture restarted({dir});
    restarted.RunUntilReady();
    GameManager& gm = restarted.gameManager;
    EXPECT_EQ(gm.loading.currentLevelIndex, 1);
    EXPECT_EQ(gm.currentLevel->gameObject().name(), "Level2");
    EXPECT_EQ(gm.coins.currentCoinCount, 12);
    EXPECT_EQ(gm.coins.coinCountText->text, "12");
    EXPECT_EQ(gm.coins.currentGemCount, 3);
}

// Winning the track's last level starts the next loop. A kill at any point of the win must leave
// the level before it or the one after it, never index 0 of the old loop (24 levels back on the
// real track) nor the new level without its coins.
TEST(GameManagerWinSequence, AKillAnywhereInTheWinOfTheTracksLastLevelLeavesTheLevelBeforeOrAfterIt) {
    const auto dir = FreshDataDir();
    // The test track has five levels.
    Store(dir, {{"LevelIndex", 4}, {"LoopIndex", 0}, {"BonusLevelProgressCount", 2}, {"CoinCount", 3}, {"GemCount", 1}});
    GameFixture game({dir});
    game.engine.system<platform::DesktopAdNetwork>().SetMode(platform::AdMode::Unavailable);
    GameManager& gm = game.gameManager;
    game.RunUntilReady();
    const int award = gm.currentLevel->awardedCoinCount;
    StoredAtEveryWrite watch(game, dir, {"LevelIndex", "LoopIndex", "BonusLevelProgressCount", "CoinCount", "GemCount"});

    gm.play.OnGemHit();
    gm.OnLevelComplete();
    ASSERT_TRUE(RunUntil(game, [&] { return game.IsShown("noThanksTextButton"); }));
    const StoredAtEveryWrite::Values after{
        {"LevelIndex", 0}, {"LoopIndex", 1}, {"BonusLevelProgressCount", 3}, {"CoinCount", 3 + award}, {"GemCount", 2}};
    ASSERT_FALSE(watch.seen().empty());
    EXPECT_EQ(watch.seen().back(), after);
    ExpectOnlyBeforeOrAfter(watch, after);
}

TEST(GameManagerWinSequence, WithProgressionPreventedTheSameLevelFollowsAndTheCoinsAreStored) {
    const auto dir = FreshDataDir();
    GameFixture game({dir});
    game.engine.system<platform::DesktopAdNetwork>().SetMode(platform::AdMode::Unavailable);
    GameManager& gm = game.gameManager;
    game.RunUntilReady();
    gm.win.preventLevelProgression = true;
    gm.OnLevelComplete();
    ASSERT_TRUE(RunUntil(game, [&] { return game.IsShown("noThanksTextButton"); }));
    game.Press("noThanksTextButton");
    ASSERT_TRUE(RunUntil(game, [&] { return game.levelStarted.size() == 2; }));
    EXPECT_EQ(game.levelStarted[1].number, 1);
    EXPECT_EQ(gm.currentLevel->gameObject().name(), "Level1");
    EXPECT_EQ(game.settings().GetInt("CoinCount"), 7);
}

TEST(GameManagerWinSequence, WinningALevelListedTwiceForTheStoreReviewAsksTwice) {
    const auto dir = FreshDataDir();
    Store(dir, {{"LevelIndex", 1}, {"LoopIndex", 2}});
    GameFixture game({dir});
    GameManager& gm = game.gameManager;
    int requests = 0;
    game.engine.system<platform::ServiceLog>().called.Subscribe([&](const platform::ServiceCall& call) {
        if (call.service == "review" && call.call == "request") requests += 1;
    });
    game.RunUntilReady();
    ASSERT_EQ(game.levelStarted[0].number, 12);
    gm.win.androidReviewer =
        &game.engine.scene().CreateGameObject("androidReviewer").AddComponent<AndroidInAppReviewController>();
    gm.win.levelsToShowAppRater = {5, 12, 12};
    gm.OnLevelComplete();
    ASSERT_TRUE(RunUntil(game, [&] { return game.IsShown("noThanksTextButton"); }));
    EXPECT_EQ(requests, 2);
}

}  // namespace
}  // namespace ballroute::testing
