// Rewarded videos in the game: the skip buttons start one, the win path starts the multiplier's
// (game_manager_win_sequence.cpp), and the ad controller's one final reply pays what the video in
// progress was for. The game clock stands still from the start of a video to its reply.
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

void GameManager::OnSkipLevelButtonPressed() {
    PlaySound(SoundType::UiButtonPressed);
    loseTryAgainDelay.Kill();
    SetShown(skipButton, false);
    SetShown(tryAgainTextButton, false);
    if (!ironSource || !ironSource->isRewardedVideoAvailable()) {
        ReloadLevel();
        return;
    }
    rewardedVideoType = reward_video::kSkipLevel;
    engine().clock().SetTimeScale(0.0f);
    ironSource->showRewardedVideo(rewardedVideoType);
}

void GameManager::RewardVideoFinalResponseEvent(bool rewardGiven) {
    WriteToDebugText(std::string("RewardVideoFinalResponseEvent called... rewardGiven: ") +
                     (rewardGiven ? "True" : "False") + ", rewardedVideoType: " + rewardedVideoType);
    if (rewardedVideoType == reward_video::kSkipLevel) {
        if (rewardGiven) {
            WriteToDebugText("Skip - rewarded");
            // The publisher counts a skipped level as completed, but the skip is not a win: the
            // continuation must neither run the win sequence nor move the progress, which the
            // skip moves on by exactly one level itself.
            const int number = currentLevelNumber();
            publisherSdk().LevelCompleted(number, [] {}, "level_" + AddLeadingZeros(number, 4));
            DoLevelSkip();
        } else {
            WriteToDebugText("Skip - not rewarded");
        }
        ReloadLevel();
    } else if (rewardedVideoType == reward_video::kEndLevelWinnings) {
        if (rewardGiven) {
            WriteToDebugText("Bonus level - rewarded");
            const MiniGameController* dial = GetMiniGame();
            const int multiplier = dial ? dial->activeSegment.multiplier : 1;
            const int award = currentLevel ? currentLevel->awardedCoinCount : 0;
            // The win path has credited the award once already.
            currentCoinCount += award * (multiplier - 1);
            stored::Write(settings(), stored::kCoinCount, currentCoinCount);
            SetCoinCount(currentCoinCount);
            if (const auto sound = MultiplierSound(multiplier)) PlaySound(*sound);
        } else {
            WriteToDebugText("Bonus level - not rewarded");
        }
        // The next level: the win has advanced the stored progress already.
        ReloadLevel();
    } else if (rewardedVideoType == reward_video::kShopMoney) {
        if (rewardGiven) {
            WriteToDebugText("Shop_Money - rewarded");
            currentCoinCount += kShopVideoCoins;
            stored::Write(settings(), stored::kCoinCount, currentCoinCount);
            SetCoinCount(currentCoinCount);
        } else {
            WriteToDebugText("Shop_Money - not rewarded");
        }
    }
    rewardedVideoType.clear();
    engine().clock().SetTimeScale(defaultTimeScale);
    rewardVideoReplied.Invoke(rewardGiven);
}

void GameManager::DoLevelSkip() {
    stored::Changes changes;
    if (playingBonusLevel) AdvancePastBonusLevel(changes);
    else if (!enableTestMode) AdvancePastNormalLevel(changes);
    stored::WriteTogether(settings(), changes);
}

// Availability changes need no answer: the panels ask the ad controller when they open.
void GameManager::RewardVideoLoaded(bool) {}

}  // namespace ballroute
