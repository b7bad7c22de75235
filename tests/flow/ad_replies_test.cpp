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
#include "skins/skin_controller.h"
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

// Sets the network up to answer in this order, notes the clock's scale at every show and the
// game's every reply, and runs the game until it is ready.
void StartAnsweringIn(GameFixture& game, const ReplyOrder& order, std::vector<float>& timeScaleAtShow,
                      std::vector<bool>& replies) {
    auto& ads = game.engine.system<platform::DesktopAdNetwork>();
    platform::DesktopAdNetworkSettings settings = ads.settings();
    settings.lateRewardSeconds = order.lateRewardSeconds;
    ads.SetSettings(settings);
    ads.SetMode(order.mode);
    platform::Engine* engine = &game.engine;
    game.engine.system<platform::ServiceLog>().called.Subscribe(
        [&timeScaleAtShow, engine, network = &ads, order](const platform::ServiceCall& call) {
            if (call.service != "ads" || call.call != "show") return;
            timeScaleAtShow.push_back(engine->clock().timeScale());
            if (order.withdrawnAtTheShow) network->SetMode(AdMode::Unavailable);
        });
    game.gameManager.rewards.rewardVideoReplied.Subscribe([&replies](bool rewarded) { replies.push_back(rewarded); });
    game.RunUntilReady();
}

// After the show: the player closes the video where the order says, and the game's reply comes;
// then long enough for any late reward and the reply timer to have come and gone.
void CloseAndAwaitTheReply(GameFixture& game, const ReplyOrder& order, const std::vector<bool>& replies) {
    auto& ads = game.engine.system<platform::DesktopAdNetwork>();
    if (order.close != Close::Never) {
        ASSERT_TRUE(RunUntil(game, [&] { return ads.isShowing(); }));
        if (order.close == Close::AtTheEndCard) {
            ASSERT_TRUE(RunUntil(game, [&] { return ads.isOnEndCard(); }));
        }
        ads.CloseVideo();
    }
    ASSERT_TRUE(RunUntil(game, [&] { return !replies.empty(); }, 180));
    game.engine.RunFixedFrames(300);
}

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
            std::vector<float> timeScaleAtShow;
            std::vector<bool> replies;
            StartAnsweringIn(game, order, timeScaleAtShow, replies);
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

            CloseAndAwaitTheReply(game, order, replies);
            if (::testing::Test::HasFatalFailure()) return;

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

// The shop's videos come while the shop holds the clock at 0: the clock stays there until the
// shop closes, and the level is playable after it.
TEST(AdReplies, EveryReplyOrderOfTheShopsVideosGivesOneReplyPaidOnceWithTheShopsClockKept) {
    const auto base = FreshDataDir();
    int n = 0;
    for (const bool money : {true, false}) {
        for (const ReplyOrder& order : kOrders) {
            SCOPED_TRACE(std::string(money ? "Shop_Money: " : "Shop_Skin: ") + order.what);
            GameFixture game({base / std::to_string(n++)});
            GameManager& gm = game.gameManager;
            auto& ads = game.engine.system<platform::DesktopAdNetwork>();
            std::vector<float> timeScaleAtShow;
            std::vector<bool> replies;
            StartAnsweringIn(game, order, timeScaleAtShow, replies);
            game.Press("skinsButton");
            game.Press("Tab1");
            int videoSkin = -1;
            const auto& parts = gm.shop.Catalogue(SkinController::SkinType::Part);
            for (std::size_t i = 1; i < parts.size() && videoSkin < 0; ++i)
                if (parts[i].currency == SkinController::Currency::RewardVideo && !parts[i].ComingSoon)
                    videoSkin = static_cast<int>(i);
            ASSERT_GT(videoSkin, 0);
            game.Press(money ? std::string("AddCoinsButton") : "SkinButton" + std::to_string(videoSkin));
            ASSERT_TRUE(RunUntil(game, [&] { return !timeScaleAtShow.empty(); }, 300));
            EXPECT_EQ(timeScaleAtShow, std::vector<float>{0.0f}) << "one show, the clock stopped for it";

            CloseAndAwaitTheReply(game, order, replies);
            if (::testing::Test::HasFatalFailure()) return;

            EXPECT_EQ(replies, std::vector<bool>{order.rewarded});
            EXPECT_EQ(game.engine.clock().timeScale(), 0.0f) << "the shop is still open";
            EXPECT_FALSE(ads.isShowing());
            EXPECT_EQ(gm.rewards.rewardedVideoType, "");
            if (money) {
                EXPECT_EQ(game.settings().GetInt("CoinCount"), order.rewarded ? 200 : 0);
            } else {
                const std::string owned = "SkinAcquired_p_" + std::to_string(videoSkin);
                EXPECT_EQ(game.settings().GetInt("CurrentSkinID_p"), order.rewarded ? videoSkin : 0);
                EXPECT_EQ(game.settings().GetInt(owned) == 1, order.rewarded);
            }
            game.Press("SkinsCloseButton");
            EXPECT_EQ(game.engine.clock().timeScale(), gm.rewards.defaultTimeScale);
            const auto view = ReadGameState(game.engine.scene());
            ASSERT_TRUE(view && view->level);
            EXPECT_TRUE(view->partsMovable);
            EXPECT_FALSE(view->completed || view->failed);
        }
    }
}

}  // namespace
}  // namespace ballroute::testing
