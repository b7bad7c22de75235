// Every order in which the ad network can answer, for every placement the game shows a video for:
// the game hears one reply, pays what that reply says once, gives the clock back and goes on to a
// level the player can play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "endsequence/mini_game_controller.h"
#include "flow/game_state_view.h"
#include "level/level_controller.h"
#include "platform/core/engine.h"
#include "platform/services/desktop_ad_network.h"
#include "platform/services/service_log.h"
#include "win_scenario.h"

namespace ballroute::testing {
namespace {

using platform::AdMode;

enum class Close { AtTheEndCard, DuringTheCountdown, Never };

struct ReplyOrder {
    const char* what;
    AdMode mode;
    float lateRewardSeconds;
    Close close;
    // The network has no video left by the time the game asks to show it.
    bool withdrawnAtTheShow;
    bool rewarded;
};

// The reply timer of the ad controller waits one second after the close for a late reward.
const ReplyOrder kOrders[] = {
    {"reward then close", AdMode::Reward, 0.5f, Close::AtTheEndCard, false, true},
    {"close then reward within the grace period", AdMode::CloseThenReward, 0.5f, Close::AtTheEndCard, false, true},
    {"close then reward after the grace period", AdMode::CloseThenReward, 1.5f, Close::AtTheEndCard, false, false},
    {"close before the reward point", AdMode::Reward, 0.5f, Close::DuringTheCountdown, false, false},
    {"no reward", AdMode::NoReward, 0.5f, Close::AtTheEndCard, false, false},
    {"show failure", AdMode::ShowFails, 0.5f, Close::Never, false, false},
    {"no fill at the show", AdMode::Reward, 0.5f, Close::Never, true, false},
};

enum class Placement { SkipLevel, EndLevelWinnings };

TEST(AdReplies, EveryReplyOrderInEveryPlacementGivesOneReplyPaidOnceAndAPlayableGame) {
    const auto base = FreshDataDir();
    int n = 0;
    for (const Placement placement : {Placement::SkipLevel, Placement::EndLevelWinnings}) {
        for (const ReplyOrder& order : kOrders) {
            const bool skip = placement == Placement::SkipLevel;
            SCOPED_TRACE(std::string(skip ? "Skip_Level: " : "End_Level_Winnings: ") + order.what);
            const auto dir = base / std::to_string(n++);
            Store(dir, {{"LevelIndex", 2}});
            GameFixture game({dir});
            GameManager& gm = game.gameManager;
            auto& ads = game.engine.system<platform::DesktopAdNetwork>();
            platform::DesktopAdNetworkSettings settings = ads.settings();
            settings.lateRewardSeconds = order.lateRewardSeconds;
            ads.SetSettings(settings);
            ads.SetMode(order.mode);
            std::vector<float> timeScaleAtShow;
            game.engine.system<platform::ServiceLog>().called.Subscribe([&](const platform::ServiceCall& call) {
                if (call.service != "ads" || call.call != "show") return;
                timeScaleAtShow.push_back(game.engine.clock().timeScale());
                if (order.withdrawnAtTheShow) ads.SetMode(AdMode::Unavailable);
            });
            std::vector<bool> replies;
            gm.rewards.rewardVideoReplied.Subscribe([&](bool rewarded) { replies.push_back(rewarded); });
            game.RunUntilReady();
            const int award = gm.currentLevel->awardedCoinCount;

            int multiplier = 1;
            if (skip) {
                gm.rewards.OnSkipLevelButtonPressed();
            } else {
                gm.OnLevelComplete();
                ASSERT_TRUE(
                    RunUntil(game, [&] { return game.IsShown("doubleCoinsWinButton") && game.IsShown("miniGame"); }));
                game.Press("doubleCoinsWinButton");
                multiplier = gm.win.miniGame->GetComponent<MiniGameController>()->activeSegment.multiplier;
            }
            ASSERT_TRUE(RunUntil(game, [&] { return !timeScaleAtShow.empty(); }, 300));
            EXPECT_EQ(timeScaleAtShow, std::vector<float>{0.0f}) << "one show, the clock stopped for it";

            if (order.close != Close::Never) {
                ASSERT_TRUE(RunUntil(game, [&] { return ads.isShowing(); }));
                if (order.close == Close::AtTheEndCard) {
                    ASSERT_TRUE(RunUntil(game, [&] { return ads.isOnEndCard(); }));
                }
                ads.CloseVideo();
            }
            ASSERT_TRUE(RunUntil(game, [&] { return !replies.empty(); }, 180));
            // Long enough for any late reward and the reply timer to have come and gone.
            game.engine.RunFixedFrames(300);

            EXPECT_EQ(replies, std::vector<bool>{order.rewarded});
            EXPECT_EQ(game.engine.clock().timeScale(), gm.rewards.defaultTimeScale);
            EXPECT_FALSE(ads.isShowing());
            EXPECT_EQ(gm.rewards.rewardedVideoType, "");
            if (skip) {
                EXPECT_EQ(game.settings().GetInt("LevelIndex"), order.rewarded ? 3 : 2);
                EXPECT_EQ(game.settings().GetInt("CoinCount"), 0);
            } else {
                EXPECT_EQ(game.settings().GetInt("LevelIndex"), 3) << "the win moves on either way";
                EXPECT_EQ(game.settings().GetInt("CoinCount"), order.rewarded ? award * multiplier : award);
                EXPECT_EQ(gm.coins.currentCoinCount, game.settings().GetInt("CoinCount"));
            }
            // The game goes on: the next level is loaded and its parts can be moved.
            const auto view = ReadGameState(game.engine.scene());
            ASSERT_TRUE(view && view->level);
            EXPECT_EQ(view->level->gameObject().name(), skip && !order.rewarded ? "Level3" : "Level4");
            EXPECT_TRUE(view->partsMovable);
            EXPECT_FALSE(view->completed || view->failed);
            EXPECT_FALSE(game.IsShown("panelComplete"));
        }
    }
}

}  // namespace
}  // namespace ballroute::testing
