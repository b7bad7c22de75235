// The win path starts the multiplier's video (win_sequence.cpp).
#include "flow/reward_videos.h"

#include <optional>
#include <string>

#include "flow/game_manager.h"
#include "flow/interface_visibility.h"
#include "flow/reward_video.h"
#include "flow/stored_progress.h"
#include "level/level_controller.h"
#include "platform/canvas/image.h"
#include "platform/canvas/text.h"
#include "platform/core/engine.h"
#include "platform/services/publisher_sdk.h"
#include "platform/store/settings_store.h"
#include "services/iron_source_controller.h"

namespace ballroute {
namespace {

constexpr int kShopVideoCoins = 200;

// The sound of a paid multiplier; multipliers without a sound of their own play none.
std::optional<SoundType> MultiplierSound(int multiplier) {
    switch (multiplier) {
    case 2: return SoundType::X2Won;
    case 3: return SoundType::X3Won;
    case 4: return SoundType::X4Won;
    case 5: return SoundType::X5Won;
    default: return std::nullopt;
    }
}

}  // namespace

void RewardVideos::OnSkipLevelButtonPressed() {
    game_.PlaySound(SoundType::UiButtonPressed);
    game_.play.loseTryAgainDelay.Kill();
    SetShown(game_.play.skipButton, false);
    SetShown(game_.play.tryAgainTextButton, false);
    if (!game_.ironSource || !game_.ironSource->isRewardedVideoAvailable()) {
        game_.loading.ReloadLevel();
        return;
    }
    rewardedVideoType = reward_video::kSkipLevel;
    engine().clock().SetTimeScale(0.0f);
    game_.ironSource->showRewardedVideo(rewardedVideoType);
}

void RewardVideos::RewardVideoFinalResponseEvent(bool rewardGiven) {
    game_.WriteToDebugText(std::string("RewardVideoFinalResponseEvent called... rewardGiven: ") +
                     (rewardGiven ? "True" : "False") + ", rewardedVideoType: " + rewardedVideoType);
    if (rewardedVideoType == reward_video::kSkipLevel) {
        if (rewardGiven) {
            game_.WriteToDebugText("Skip - rewarded");
            // The publisher counts a skipped level as completed, but the skip is not a win: the
            // continuation must neither run the win sequence nor move the progress, which the
            // skip moves on by exactly one level itself.
            const int number = game_.loading.currentLevelNumber();
            publisherSdk().LevelCompleted(number, [] {}, "level_" + game_.loading.AddLeadingZeros(number, 4));
            DoLevelSkip();
        } else {
            game_.WriteToDebugText("Skip - not rewarded");
        }
        game_.loading.ReloadLevel();
    } else if (rewardedVideoType == reward_video::kEndLevelWinnings) {
        if (rewardGiven) {
            game_.WriteToDebugText("Bonus level - rewarded");
            const MiniGameController* dial = game_.win.GetMiniGame();
            const int multiplier = dial ? dial->activeSegment.multiplier : 1;
            const int award = game_.currentLevel ? game_.currentLevel->awardedCoinCount : 0;
            // The win path has credited the award once already.
            game_.coins.currentCoinCount += award * (multiplier - 1);
            stored::Write(settings(), stored::kCoinCount, game_.coins.currentCoinCount);
            game_.coins.SetCoinCount(game_.coins.currentCoinCount);
            if (const auto sound = MultiplierSound(multiplier)) game_.PlaySound(*sound);
        } else {
            game_.WriteToDebugText("Bonus level - not rewarded");
        }
        // The next level: the win has advanced the stored progress already.
        game_.loading.ReloadLevel();
    } else if (rewardedVideoType == reward_video::kShopSkin) {
        if (rewardGiven) {
            game_.WriteToDebugText("Shop_Skin - rewarded");
            game_.shop.OnRvSkinRewarded();
        } else {
            game_.WriteToDebugText("Shop_Skin - not rewarded");
        }
    } else if (rewardedVideoType == reward_video::kShopMoney) {
        if (rewardGiven) {
            game_.WriteToDebugText("Shop_Money - rewarded");
            game_.coins.currentCoinCount += kShopVideoCoins;
            stored::Write(settings(), stored::kCoinCount, game_.coins.currentCoinCount);
            game_.coins.SetCoinCount(game_.coins.currentCoinCount);
            game_.shop.RefreshTabs();
        } else {
            game_.WriteToDebugText("Shop_Money - not rewarded");
        }
    }
    rewardedVideoType.clear();
    // A shop video returns to the shop, which keeps the game behind it stopped.
    engine().clock().SetTimeScale(game_.settingsPanel.popupOpen ? 0.0f : defaultTimeScale);
    rewardVideoReplied.Invoke(rewardGiven);
}

void RewardVideos::DoLevelSkip() {
    stored::Changes changes;
    if (game_.loading.playingBonusLevel) game_.loading.AdvancePastBonusLevel(changes);
    else if (!game_.enableTestMode) game_.loading.AdvancePastNormalLevel(changes);
    stored::WriteTogether(settings(), changes);
}

// Availability changes need no answer: the panels ask the ad controller when they open.
void RewardVideos::RewardVideoLoaded(bool) {}

}  // namespace ballroute
