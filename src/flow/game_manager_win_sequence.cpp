// The win sequence: the celebration and, at once and in one commit, the stored progress with the
// level's coins and gems; then the win panel fading in, the level's coins flying out onto it, the
// choice between the multiplier video and going on, the coins flying into the counter (showing
// coins already stored), and the next level.
//
// The steps are chained by tween completions and delayed calls on real time. restartingLevel
// (set at every reset and by the last next-level step) lets each level pass through the
// next-level steps once.
#include <algorithm>
#include <cstddef>
#include <string>

#include "flow/coin_award.h"
#include "flow/game_manager.h"
#include "flow/icon_pulse.h"
#include "flow/interface_visibility.h"
#include "flow/level_progression.h"
#include "flow/reward_video.h"
#include "flow/stored_progress.h"
#include "level/level_controller.h"
#include "platform/canvas/canvas_tweens.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/text.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/store/settings_store.h"
#include "platform/tween/tween_scheduler.h"
#include "services/android_in_app_review_controller.h"
#include "services/iron_source_controller.h"

namespace ballroute {
namespace {

constexpr float kPanelFadeSeconds = 0.5f;
constexpr float kCoinShowSeconds = 1.0f;
constexpr float kCoinShowStagger = 0.02f;
constexpr float kCoinCollectSeconds = 0.5f;
constexpr float kCoinCollectStagger = 0.03f;
constexpr float kCollectedCoinScale = 0.5f;
constexpr float kNoThanksFadeSeconds = 0.5f;
// After the second-to-last coin has reached the counter.
constexpr float kNextLevelDelay = 1.0f;

platform::RectTransform* RectOf(const platform::Image& image) {
    return image.gameObject().GetComponent<platform::RectTransform>();
}

}  // namespace

void GameManager::SetCoinAwardAmount() {
    if (!currentLevel) return;
    currentLevel->awardedCoinCount =
        playingBonusLevel ? kBonusLevelCoinAward
                          : CoinAward({addVariance, increaseBaseEveryNLevels, minCoinAward, maxCoinAward},
                                      currentUserFacingLevelNumber);
}

void GameManager::PrepareWinTexts(const char* multiplierText, int factor) {
    SetCoinAwardAmount();
    const int award = currentLevel ? currentLevel->awardedCoinCount : 0;
    SetShown(WonCountCountImage, !showAnimatedCoinCollection);
    if (!showAnimatedCoinCollection && WonCoinCountText) WonCoinCountText->text = "+" + std::to_string(award);
    if (doubleCoinsButtonText) doubleCoinsButtonText->text = multiplierText;
    if (doubleCoinCountText) doubleCoinCountText->text = "+" + std::to_string(factor * award);
}

void GameManager::OnMiniGameSegmentChanged(const MiniGameController::Segment& segment) {
    const int award = currentLevel ? currentLevel->awardedCoinCount : 0;
    if (doubleCoinsButtonText) doubleCoinsButtonText->text = "Get X" + std::to_string(segment.multiplier) + "!";
    if (doubleCoinCountText) doubleCoinCountText->text = "+" + std::to_string(award * segment.multiplier);
}

MiniGameController* GameManager::GetMiniGame() const {
    return miniGame ? miniGame->GetComponent<MiniGameController>() : nullptr;
}

// The coins that fly: one per coin of the award, as far as the scene has coins and places for them.
int GameManager::FlyingCoinCount() const {
    const int award = currentLevel ? currentLevel->awardedCoinCount : 0;
    return std::clamp(award, 0, static_cast<int>(std::min(coinImages.size(), coinImagePoints.size())));
}

void GameManager::DoLevelWinSequence() {
    if (currentLevel) currentLevel->OnLevelWon();
    PlaySound(SoundType::LevelWon);
    SetShown(confetti, true);
    DoHaptic(platform::HapticKind::Success);
    // Without the end-sequence chute every win goes straight to the panel.
    ShowSuccessControls();

    // Everything the win earns is stored now, in one commit: leaving or a crash at any point of
    // the animation keeps the new level and the level's coins and gems. The coins flying into
    // the counter only show what is stored.
    const int award = currentLevel ? currentLevel->awardedCoinCount : 0;
    winCoinsToShow_ = award;
    stored::Changes changes;
    if (playingBonusLevel) {
        SetShown(bonusText, false);
        SetShown(coinCountImage, true);
        if (!preventLevelProgression) AdvancePastBonusLevel(changes);
    } else if (!enableTestMode && !preventLevelProgression) {
        AdvancePastNormalLevel(changes);
    }
    if (!enableTestMode) {
        stored::Add(changes, stored::kCoinCount, currentCoinCount + award);
        stored::Add(changes, stored::kGemCount, currentGemCount);
    }
    stored::WriteTogether(settings(), changes);

    DoLevelEndAnimationStep(1);
}

void GameManager::AdvancePastNormalLevel(stored::Changes& changes) {
    const int length = static_cast<int>(levelLoaderTracks.at(static_cast<std::size_t>(currentLevelTrackIndex)).levels.size());
    const progression::TrackPosition next =
        progression::MendPosition({currentLevelIndex + 1, currentLevelLoopIndex}, length);
    currentLevelIndex = next.index;
    currentLevelLoopIndex = next.loop;
    stored::Add(changes, stored::kLevelIndex, currentLevelIndex);
    stored::Add(changes, stored::kLoopIndex, currentLevelLoopIndex);
    currentBonusLevelProgress += 1;
    stored::Add(changes, stored::kBonusLevelProgressCount, currentBonusLevelProgress);
}

// The bonus index may pass the end of the bonus list here: the next bonus load wraps it.
void GameManager::AdvancePastBonusLevel(stored::Changes& changes) {
    currentBonusLevelIndex += 1;
    stored::Add(changes, stored::kBonusLevelIndex, currentBonusLevelIndex);
    currentBonusLevelProgress = 1;
    stored::Add(changes, stored::kBonusLevelProgressCount, currentBonusLevelProgress);
}

void GameManager::ShowWinCoins() {
    SetCoinCount(currentCoinCount + winCoinsToShow_);
    winCoinsToShow_ = 0;
}

void GameManager::ShowSuccessControls() {
    if (panelComplete) {
        SetShown(panelComplete, true);
        panelComplete->color.a = 0.0f;
    }
    if (!playingBonusLevel && enableBonusLevels) SetShown(bonusLevelProgressControlsContainer, true);
}

void GameManager::DoLevelEndAnimationStep(int step) {
    auto& tweens = engine().system<platform::TweenScheduler>();
    switch (step) {
    case 1:
        if (!panelComplete) return DoLevelEndAnimationStep(2);
        platform::Fade(tweens, *panelComplete, panelBackgroundAlpha, kPanelFadeSeconds)
            .SetUnscaled()
            .OnComplete([this] { DoLevelEndAnimationStep(2); });
        return;
    case 2: {
        const int count = FlyingCoinCount();
        if (!showAnimatedCoinCollection || count == 0) return DoLevelEndAnimationStep(3);
        PlaySound(SoundType::CoinsDisplayed);
        const glm::vec2 start = coinImageContainer ? coinImageContainer->anchoredPosition() : glm::vec2(0.0f);
        for (int i = 0; i < count; ++i) {
            platform::Image* coin = coinImages[static_cast<std::size_t>(i)].get();
            platform::RectTransform* place = coinImagePoints[static_cast<std::size_t>(i)].get();
            platform::RectTransform* rect = coin ? RectOf(*coin) : nullptr;
            if (!rect || !place) continue;
            tweens.KillTweensOf(coin->transform());
            coin->gameObject().SetActive(true);
            rect->SetAnchoredPosition(start);
            coin->transform().SetLocalScale(glm::vec3(1.0f));
            platform::TweenHandle flight = platform::AnchorMove(tweens, *rect, place->anchoredPosition(), kCoinShowSeconds)
                                               .SetEase(platform::Ease::OutQuint)
                                               .SetDelay(static_cast<float>(i) * kCoinShowStagger)
                                               .SetUnscaled();
            if (i == count - 1) flight.OnComplete([this] { DoLevelEndAnimationStep(3); });
            else flight.OnStart([this] { DoHaptic(platform::HapticKind::Selection); });
        }
        return;
    }
    case 3:
        OfferWinChoice();
        return;
    default:
        return;
    }
}

void GameManager::OfferWinChoice() {
    MiniGameController* dial = GetMiniGame();
    if (ironSource && ironSource->isRewardedVideoAvailable()) {
        if (!playingBonusLevel && enableBonusLevels) SetBonusLevelProgressCount(true);
        SetShown(doubleCoinsWinButton, true);
        SetShown(miniGame, true);
        if (dial) dial->StartMiniGame();
        if (noThanksTextButton) {
            SetShown(noThanksTextButton, true);
            noThanksTextButton->color.a = 0.0f;
            winNoThanksDelay = platform::Fade(engine().system<platform::TweenScheduler>(), *noThanksTextButton,
                                              skipRvTextOpacity, kNoThanksFadeSeconds)
                                   .SetEase(platform::Ease::InOutQuad)
                                   .SetDelay(skipRvTextDelayTime)
                                   .SetUnscaled();
            noThanksTextButton->text = "No Thanks";
        }
    } else {
        SetShown(doubleCoinsWinButton, false);
        if (dial) dial->StopMiniGame();
        SetShown(miniGame, false);
        if (noThanksTextButton) {
            SetShown(noThanksTextButton, true);
            noThanksTextButton->color.a = 1.0f;
            noThanksTextButton->text = "Continue";
        }
    }
    if (androidReviewer) {
        const int level = GetConsolidatedLevelNumber();
        for (const int rated : levelsToShowAppRater)
            if (rated == level) androidReviewer->RequestReview();
    }
}

void GameManager::OnNextLevelButtonPressed() {
    winNoThanksDelay.Kill();
    SetShown(doubleCoinsWinButton, false);
    if (MiniGameController* dial = GetMiniGame()) dial->StopMiniGame();
    SetShown(miniGame, false);
    SetShown(noThanksTextButton, false);
    restartingLevel = false;
    rewardedVideoType.clear();
    DoNextLevelStep(1);
    PlaySound(SoundType::UiButtonPressed);
}

void GameManager::OnDoubleCoinsOnWinButtonPressed() {
    if (doubleCoinsButtonPressed) return;
    doubleCoinsButtonPressed = true;
    PlaySound(SoundType::UiButtonPressed);
    winNoThanksDelay.Kill();
    if (MiniGameController* dial = GetMiniGame()) {
        dial->StopMiniGame();
        dial->PulseActiveSegment();
    }
    SetShown(noThanksTextButton, false);
    // A video that went away since the panel offered it: the coins are still collected and the
    // next level follows, without the multiplier.
    const bool videoAvailable = ironSource && ironSource->isRewardedVideoAvailable();
    restartingLevel = false;
    rewardedVideoType = videoAvailable ? std::string(reward_video::kEndLevelWinnings) : std::string();
    DoNextLevelStep(1);
}

void GameManager::DoNextLevelStep(int step) {
    if (restartingLevel) return;
    auto& tweens = engine().system<platform::TweenScheduler>();
    switch (step) {
    case 1: {
        const int count = FlyingCoinCount();
        if (!showAnimatedCoinCollection || count == 0) {
            ShowWinCoins();
            return DoNextLevelStep(3);
        }
        if (coinImageUtil && coinCountImage) coinImageUtil->transform().SetPosition(coinCountImage->transform().position());
        const glm::vec2 target = coinImageUtil ? coinImageUtil->anchoredPosition() : glm::vec2(0.0f);
        // The last coin leaves first.
        for (int i = 0; i < count; ++i) {
            platform::Image* coin = coinImages[static_cast<std::size_t>(i)].get();
            platform::RectTransform* rect = coin ? RectOf(*coin) : nullptr;
            if (!rect) continue;
            const float delay = static_cast<float>(count - 1 - i) * kCoinCollectStagger;
            platform::AnchorMove(tweens, *rect, target, kCoinCollectSeconds)
                .SetEase(platform::Ease::InQuad)
                .SetDelay(delay)
                .SetUnscaled()
                .OnComplete([this, coin] { CoinImageMoveComplete(*coin); });
            tweens.Scale(coin->transform(), kCollectedCoinScale, kCoinCollectSeconds)
                .SetEase(platform::Ease::InQuad)
                .SetDelay(delay)
                .SetUnscaled();
        }
        return;
    }
    case 2: {
        for (const auto& coin : coinImages) SetShown(coin, false);
        // Tied to the level: a second call (the last coin's arrival) dies with the level it
        // would have left a second time.
        platform::TweenHandle next = tweens.DelayedCall(kNextLevelDelay, [this] { DoNextLevelStep(3); }).SetUnscaled();
        if (currentLevel) next.SetTarget(*currentLevel);
        return;
    }
    case 3: {
        restartingLevel = true;
        // Coins still in flight, or that had no coin image to fly with.
        ShowWinCoins();
        if (!enableTestMode) {
            // The counts as shown: what the win stored, and anything earned since.
            stored::Changes changes;
            stored::Add(changes, stored::kCoinCount, currentCoinCount);
            stored::Add(changes, stored::kGemCount, currentGemCount);
            stored::WriteTogether(settings(), changes);
        }
        if (rewardedVideoType.empty()) {
            ReloadLevel();
        } else {
            // The reply pays the reward and loads the next level (game_manager_rewards.cpp).
            engine().clock().SetTimeScale(0.0f);
            if (ironSource) ironSource->showRewardedVideo(rewardedVideoType);
        }
        return;
    }
    default:
        return;
    }
}

void GameManager::CoinImageMoveComplete(platform::Image& coin) {
    coin.gameObject().SetActive(false);
    PlaySound(SoundType::CoinCollected);
    DoHaptic(platform::HapticKind::Selection);
    // A coin landing after the next-level step has been counted there already.
    if (winCoinsToShow_ > 0) {
        winCoinsToShow_ -= 1;
        SetCoinCount(currentCoinCount + 1);
    }
    PulseCoinCountImage();
    coinAnimateCount += 1;
    // The second-to-last arrival goes on; the last coin lands within the wait before the store.
    if (coinAnimateCount >= FlyingCoinCount() - 1) DoNextLevelStep(2);
}

void GameManager::PulseCoinCountImage() {
    if (coinCountImage) PulseIcon(engine().system<platform::TweenScheduler>(), coinCountImage->transform());
}

void GameManager::AddCoinWinnings(int wonCount) {
    platform::SettingsStore& store = settings();
    const int total = stored::Read(store, stored::kCoinCount) + wonCount;
    stored::Write(store, stored::kCoinCount, total);
    // The store may hold won coins that are still on their way to the counter.
    SetCoinCount(total - winCoinsToShow_);
}

}  // namespace ballroute
