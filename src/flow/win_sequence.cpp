// The steps are chained by tween completions and delayed calls on real time. restartingLevel
// (set at every reset and by the last next-level step) lets each level pass through the
// next-level steps once.
#include "flow/win_sequence.h"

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
// Coin i starts i * 0.02 s late. With 20 coins the last one starts after 0.38 s and is in place
// after 1.38 s.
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

// The amount is kept on the level, and the texts, the store and the flying coins all read it from
// there. It therefore has to be set before DoLevelWinSequence runs. A bonus level pays a fixed
// amount, other levels one that depends on the level number.
void WinSequence::SetCoinAwardAmount() {
    if (!game_.currentLevel) return;
    game_.currentLevel->awardedCoinCount =
        game_.loading.playingBonusLevel ? kBonusLevelCoinAward
                          : CoinAward({addVariance, increaseBaseEveryNLevels, minCoinAward, maxCoinAward},
                                      game_.loading.currentUserFacingLevelNumber);
}

// The factor changes only the text of the offer, not the award: an award of 20 with factor 3 shows
// "+60". The plain amount is hidden when coins are going to fly, as they show it instead.
void WinSequence::PrepareWinTexts(const char* multiplierText, int factor) {
    SetCoinAwardAmount();
    const int award = game_.currentLevel ? game_.currentLevel->awardedCoinCount : 0;
    SetShown(WonCountCountImage, !showAnimatedCoinCollection);
    if (!showAnimatedCoinCollection && WonCoinCountText) WonCoinCountText->text = "+" + std::to_string(award);
    if (doubleCoinsButtonText) doubleCoinsButtonText->text = multiplierText;
    if (doubleCoinCountText) doubleCoinCountText->text = "+" + std::to_string(factor * award);
}

// Keeps the offer in step with the dial: an award of 25 on a segment with multiplier 4 reads "Get
// X4!" and "+100".
void WinSequence::OnMiniGameSegmentChanged(const MiniGameController::Segment& segment) {
    const int award = game_.currentLevel ? game_.currentLevel->awardedCoinCount : 0;
    if (doubleCoinsButtonText) doubleCoinsButtonText->text = "Get X" + std::to_string(segment.multiplier) + "!";
    if (doubleCoinCountText) doubleCoinCountText->text = "+" + std::to_string(award * segment.multiplier);
}

// Null when the object is not set or does not carry the controller, so callers test the result.
MiniGameController* WinSequence::GetMiniGame() const {
    return miniGame ? miniGame->GetComponent<MiniGameController>() : nullptr;
}

// The coins that fly: one per coin of the award, as far as the scene has coins and places for them.
int WinSequence::FlyingCoinCount() const {
    const int award = game_.currentLevel ? game_.currentLevel->awardedCoinCount : 0;
    // Example: an award of 50 with 30 coin images and 25 places gives 25 flying coins. The 25
    // without a coin reach the counter through ShowWinCoins.
    return std::clamp(award, 0, static_cast<int>(std::min(game_.pools.coinImages.size(), coinImagePoints.size())));
}

void WinSequence::DoLevelWinSequence() {
    if (game_.currentLevel) game_.currentLevel->OnLevelWon();
    game_.PlaySound(SoundType::LevelWon);
    SetShown(confetti, true);
    game_.DoHaptic(platform::HapticKind::Success);
    // Without the end-sequence chute every win goes straight to the panel.
    ShowSuccessControls();

    // Everything the win earns is stored now, in one commit: leaving or a crash at any point of
    // the animation keeps the new level and the level's coins and gems. The coins flying into
    // the counter only show what is stored.
    const int award = game_.currentLevel ? game_.currentLevel->awardedCoinCount : 0;
    // What the counter still lacks compared with the store. With 100 coins and an award of 20, the
    // store gets 120 while the counter stays at 100 until the coins land.
    winCoinsToShow = award;
    stored::Changes changes;
    // The level kind decides which progress is added to the commit. Both cases leave it out under
    // preventLevelProgression.
    if (game_.loading.playingBonusLevel) {
        SetShown(game_.loading.bonusText, false);
        SetShown(game_.coins.coinCountImage, true);
        if (!preventLevelProgression) game_.loading.AdvancePastBonusLevel(changes);
    } else if (!game_.enableTestMode && !preventLevelProgression) {
        game_.loading.AdvancePastNormalLevel(changes);
    }
    if (!game_.enableTestMode) {
        // The award is added by hand because the counter has not been raised yet. This must stay
        // ahead of the animation, which raises currentCoinCount and would make the sum too high.
        stored::Add(changes, stored::kCoinCount, game_.coins.currentCoinCount + award);
        stored::Add(changes, stored::kGemCount, game_.coins.currentGemCount);
    }
    stored::WriteTogether(settings(), changes);

    // Starts only after the commit, because the animation's steps go on to raise the counter.
    DoLevelEndAnimationStep(1);
}

// Setting the rest to 0 makes a repeated call add nothing. That matters in the next-level steps,
// where both step 1 and step 3 can call it.
void WinSequence::ShowWinCoins() {
    game_.coins.SetCoinCount(game_.coins.currentCoinCount + winCoinsToShow);
    winCoinsToShow = 0;
}

void WinSequence::ShowSuccessControls() {
    if (panelComplete) {
        SetShown(panelComplete, true);
        // Starts transparent, and step 1 of the end animation fades it in.
        panelComplete->color.a = 0.0f;
    }
    if (!game_.loading.playingBonusLevel && game_.loading.enableBonusLevels)
        SetShown(game_.bonusProgress.bonusLevelProgressControlsContainer, true);
}

// Fades the panel, spreads out the coins, then offers the choice. A step with nothing to show
// calls the next one directly, so a level without a panel or without coins still reaches the
// choice.
void WinSequence::DoLevelEndAnimationStep(int step) {
    auto& tweens = engine().system<platform::TweenScheduler>();
    switch (step) {
    case 1:
        if (!panelComplete) return DoLevelEndAnimationStep(2);
        platform::Fade(tweens, *panelComplete, game_.play.panelBackgroundAlpha, kPanelFadeSeconds)
            .SetUnscaled()
            .OnComplete([this] { DoLevelEndAnimationStep(2); });
        return;
    case 2: {
        const int count = FlyingCoinCount();
        if (!showAnimatedCoinCollection || count == 0) return DoLevelEndAnimationStep(3);
        game_.PlaySound(SoundType::CoinsDisplayed);
        // All coins start from one spot, the container's anchored position, or the origin if there
        // is no container.
        const glm::vec2 start =
            game_.pools.coinImageContainer ? game_.pools.coinImageContainer->anchoredPosition() : glm::vec2(0.0f);
        for (int i = 0; i < count; ++i) {
            platform::Image* coin = game_.pools.coinImages[static_cast<std::size_t>(i)].get();
            platform::RectTransform* place = coinImagePoints[static_cast<std::size_t>(i)].get();
            platform::RectTransform* rect = coin ? RectOf(*coin) : nullptr;
            if (!rect || !place) continue;
            // Ends what is left of an earlier flight, which would otherwise pull against the new
            // one.
            tweens.KillTweensOf(coin->transform());
            coin->gameObject().SetActive(true);
            rect->SetAnchoredPosition(start);
            // The collection shrinks the coins to half size, so a coin used before has to be set
            // back.
            coin->transform().SetLocalScale(glm::vec3(1.0f));
            platform::TweenHandle flight = platform::AnchorMove(tweens, *rect, place->anchoredPosition(), kCoinShowSeconds)
                                               .SetEase(platform::Ease::OutQuint)
                                               .SetDelay(static_cast<float>(i) * kCoinShowStagger)
                                               .SetUnscaled();
            // The last coin has the longest delay, so its arrival means the others are in place.
            // The others give a haptic tick as they set off.
            if (i == count - 1) flight.OnComplete([this] { DoLevelEndAnimationStep(3); });
            else flight.OnStart([this] { game_.DoHaptic(platform::HapticKind::Selection); });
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

// With a video ready, the player gets the multiplier button and the dial, and the way to decline
// fades in after a delay. Without one, both are hidden and the same text button is there at once
// as "Continue".
void WinSequence::OfferWinChoice() {
    MiniGameController* dial = GetMiniGame();
    if (game_.ironSource && game_.ironSource->isRewardedVideoAvailable()) {
        if (!game_.loading.playingBonusLevel && game_.loading.enableBonusLevels)
            game_.bonusProgress.SetBonusLevelProgressCount(true);
        SetShown(doubleCoinsWinButton, true);
        SetShown(miniGame, true);
        if (dial) dial->StartMiniGame();
        if (noThanksTextButton) {
            SetShown(noThanksTextButton, true);
            noThanksTextButton->color.a = 0.0f;
            // The handle is kept so that either button can stop the fade, even while it is still
            // waiting out its delay.
            winNoThanksDelay = platform::Fade(engine().system<platform::TweenScheduler>(), *noThanksTextButton,
                                              game_.play.skipRvTextOpacity, kNoThanksFadeSeconds)
                                   .SetEase(platform::Ease::InOutQuad)
                                   .SetDelay(game_.play.skipRvTextDelayTime)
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
        // The review is requested when the consolidated level number is in the list, whichever of
        // the two offers was shown.
        const int level = game_.loading.GetConsolidatedLevelNumber();
        for (const int rated : levelsToShowAppRater)
            if (rated == level) androidReviewer->RequestReview();
    }
}

void WinSequence::OnNextLevelButtonPressed() {
    // A fade still running would go on changing the text that is hidden below.
    winNoThanksDelay.Kill();
    SetShown(doubleCoinsWinButton, false);
    if (MiniGameController* dial = GetMiniGame()) dial->StopMiniGame();
    SetShown(miniGame, false);
    SetShown(noThanksTextButton, false);
    // Must come before DoNextLevelStep, which returns at once while the flag is set.
    restartingLevel = false;
    // An empty type makes step 3 load the next level straight away instead of playing a video.
    game_.rewards.rewardedVideoType.clear();
    DoNextLevelStep(1);
    game_.PlaySound(SoundType::UiButtonPressed);
}

void WinSequence::OnDoubleCoinsOnWinButtonPressed() {
    // A second press must not start the coin flight and the next-level steps again.
    if (doubleCoinsButtonPressed) return;
    doubleCoinsButtonPressed = true;
    game_.PlaySound(SoundType::UiButtonPressed);
    winNoThanksDelay.Kill();
    if (MiniGameController* dial = GetMiniGame()) {
        // The dial is stopped first, so that the segment that pulses is the one it came to rest
        // on.
        dial->StopMiniGame();
        dial->PulseActiveSegment();
    }
    SetShown(noThanksTextButton, false);
    // A video that went away since the panel offered it: the coins are still collected and the
    // next level follows, without the multiplier.
    const bool videoAvailable = game_.ironSource && game_.ironSource->isRewardedVideoAvailable();
    restartingLevel = false;
    game_.rewards.rewardedVideoType = videoAvailable ? std::string(reward_video::kEndLevelWinnings) : std::string();
    DoNextLevelStep(1);
}

// Step 1 flies the coins to the counter, step 2 clears them away and waits, step 3 stores the
// counts and leaves the level. Step 3 sets restartingLevel, so a late call after it is turned away
// here.
void WinSequence::DoNextLevelStep(int step) {
    if (restartingLevel) return;
    auto& tweens = engine().system<platform::TweenScheduler>();
    switch (step) {
    case 1: {
        const int count = FlyingCoinCount();
        // With no coins to fly, the whole award goes onto the counter at once and the wait of step
        // 2 is skipped.
        if (!showAnimatedCoinCollection || count == 0) {
            ShowWinCoins();
            return DoNextLevelStep(3);
        }
        // The helper is laid over the counter in world space and then read back as an anchored
        // position, which is the form AnchorMove needs.
        if (coinImageUtil && game_.coins.coinCountImage)
            coinImageUtil->transform().SetPosition(game_.coins.coinCountImage->transform().position());
        const glm::vec2 target = coinImageUtil ? coinImageUtil->anchoredPosition() : glm::vec2(0.0f);
        // The last coin leaves first.
        for (int i = 0; i < count; ++i) {
            platform::Image* coin = game_.pools.coinImages[static_cast<std::size_t>(i)].get();
            platform::RectTransform* rect = coin ? RectOf(*coin) : nullptr;
            if (!rect) continue;
            // With 20 coins, coin 19 leaves at once and coin 0 after 19 * 0.03 = 0.57 s, landing
            // at 1.07 s.
            const float delay = static_cast<float>(count - 1 - i) * kCoinCollectStagger;
            platform::AnchorMove(tweens, *rect, target, kCoinCollectSeconds)
                .SetEase(platform::Ease::InQuad)
                .SetDelay(delay)
                .SetUnscaled()
                .OnComplete([this, coin] { CoinImageMoveComplete(*coin); });
            // Same delay and duration as the move, so a coin reaches its smallest size just as it
            // lands.
            tweens.Scale(coin->transform(), kCollectedCoinScale, kCoinCollectSeconds)
                .SetEase(platform::Ease::InQuad)
                .SetDelay(delay)
                .SetUnscaled();
        }
        return;
    }
    case 2: {
        // Clears the whole pool, including coins that had no part in this award.
        for (const auto& coin : game_.pools.coinImages) SetShown(coin, false);
        // Tied to the level: a second call (the last coin's arrival) dies with the level it
        // would have left a second time.
        platform::TweenHandle next = tweens.DelayedCall(kNextLevelDelay, [this] { DoNextLevelStep(3); }).SetUnscaled();
        if (game_.currentLevel) next.SetTarget(*game_.currentLevel);
        return;
    }
    case 3: {
        // Set before anything else in the step, so a second delayed call cannot store and leave
        // again.
        restartingLevel = true;
        // Coins still in flight, or that had no coin image to fly with.
        ShowWinCoins();
        if (!game_.enableTestMode) {
            // The counts as shown: what the win stored, and anything earned since.
            stored::Changes changes;
            // Relies on ShowWinCoins having run just before. Otherwise the counter could still
            // lack part of the award, and this write would replace the higher count stored at the
            // win.
            stored::Add(changes, stored::kCoinCount, game_.coins.currentCoinCount);
            stored::Add(changes, stored::kGemCount, game_.coins.currentGemCount);
            // The callout kinds join the same commit as the counts. MarkPlayed follows only once
            // that commit has been written.
            if (game_.currentLevel) game_.callouts.AddPlayedKinds(*game_.currentLevel, changes);
            stored::WriteTogether(settings(), changes);
            if (game_.currentLevel) game_.callouts.MarkPlayed(*game_.currentLevel);
        }
        // The type is set only if a video was available when the button was pressed. In every
        // other case the level is reloaded here.
        if (game_.rewards.rewardedVideoType.empty()) {
            game_.loading.ReloadLevel();
        } else {
            // The reply pays the reward and loads the next level (reward_videos.cpp).
            engine().clock().SetTimeScale(0.0f);
            if (game_.ironSource) game_.ironSource->showRewardedVideo(game_.rewards.rewardedVideoType);
        }
        return;
    }
    default:
        return;
    }
}

void WinSequence::CoinImageMoveComplete(platform::Image& coin) {
    coin.gameObject().SetActive(false);
    game_.PlaySound(SoundType::CoinCollected);
    game_.DoHaptic(platform::HapticKind::Selection);
    // A coin landing after the next-level step has been counted there already.
    if (winCoinsToShow > 0) {
        winCoinsToShow -= 1;
        game_.coins.SetCoinCount(game_.coins.currentCoinCount + 1);
    }
    game_.coins.PulseCoinCountImage();
    // Counts the landings of this win, so it has to start at 0 for each level or step 2 would
    // begin too early. With 20 coins the 19th landing starts step 2 and the 20th calls it again.
    // With one coin the first landing is enough.
    coinAnimateCount += 1;
    // The second-to-last arrival goes on; the last coin lands within the wait before the store.
    if (coinAnimateCount >= FlyingCoinCount() - 1) DoNextLevelStep(2);
}

}  // namespace ballroute
