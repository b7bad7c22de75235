// The win sequence: the celebration and, at once and in one commit, the stored progress with the
// level's coins and gems; then the win panel fading in, the level's coins flying out onto it, the
// choice between the multiplier video and going on, the coins flying into the counter (showing
// coins already stored), and the next level. The level's coin award is worked out at its load.
#pragma once

#include <vector>

#include "endsequence/mini_game_controller.h"
#include "flow/game_concern.h"
#include "platform/core/handle.h"
#include "platform/tween/tween_handle.h"

namespace platform {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace platform

namespace ballroute {

class AndroidInAppReviewController;

class WinSequence final : public GameConcern {
public:
    using GameConcern::GameConcern;

    // Consolidated level numbers after whose win the store review is asked for, once per entry.
    std::vector<int> levelsToShowAppRater;
    platform::Ref<platform::Image> doubleCoinsWinButton;
    platform::Ref<platform::Text> doubleCoinsButtonText;
    platform::Ref<platform::Text> doubleCoinCountText;
    // "No Thanks" with a video on offer, "Continue" without.
    platform::Ref<platform::Text> noThanksTextButton;
    // The multiplier dial, carrying a MiniGameController.
    platform::Ref<platform::GameObject> miniGame;
    platform::Ref<platform::Image> panelComplete;
    // The award as a number, for when the coins are not animated.
    platform::Ref<platform::Image> WonCountCountImage;
    platform::Ref<platform::Text> WonCoinCountText;
    // A child of coinImageContainer, put on the coin counter as the target of the coins' flight.
    platform::Ref<platform::RectTransform> coinImageUtil;
    // Where coin i lands on the win panel, in the frame of coinImageContainer; one per coin of
    // the largest award.
    std::vector<platform::Ref<platform::RectTransform>> coinImagePoints;
    std::vector<int> addVariance;
    int increaseBaseEveryNLevels = 5;
    int minCoinAward = 7;
    // No more than there are coin images.
    int maxCoinAward = 61;
    platform::Ref<AndroidInAppReviewController> androidReviewer;
    // Developer switch: a win leaves the stored level progress as it is.
    bool preventLevelProgression = false;
    platform::Ref<platform::GameObject> confetti;
    bool showAnimatedCoinCollection = true;

    // Run-time state, not content.
    platform::TweenHandle winNoThanksDelay;
    bool doubleCoinsButtonPressed = false;
    // Coins that have reached the counter in this level.
    int coinAnimateCount = 0;
    // Set at every reset and by the last next-level step: each level passes through the
    // next-level steps once.
    bool restartingLevel = false;
    // Coins of the win, stored at the win, that the counter does not show yet: they are added to
    // it as they fly in, and whatever is left at the next-level step.
    int winCoinsToShow = 0;

    template <class V>
    void fields(V& v) {
        v("levelsToShowAppRater", levelsToShowAppRater);
        v("doubleCoinsWinButton", doubleCoinsWinButton);
        v("doubleCoinsButtonText", doubleCoinsButtonText);
        v("doubleCoinCountText", doubleCoinCountText);
        v("noThanksTextButton", noThanksTextButton);
        v("miniGame", miniGame);
        v("panelComplete", panelComplete);
        v("WonCountCountImage", WonCountCountImage);
        v("WonCoinCountText", WonCoinCountText);
        v("coinImageUtil", coinImageUtil);
        v("coinImagePoints", coinImagePoints);
        v("addVariance", addVariance);
        v("increaseBaseEveryNLevels", increaseBaseEveryNLevels);
        v("minCoinAward", minCoinAward);
        v("maxCoinAward", maxCoinAward);
        v("androidReviewer", androidReviewer);
        v("preventLevelProgression", preventLevelProgression);
        v("confetti", confetti);
        v("showAnimatedCoinCollection", showAnimatedCoinCollection);
    }

    // At load: the level's award and the multiplier button's texts for a factor.
    void SetCoinAwardAmount();
    void PrepareWinTexts(const char* multiplierText, int factor);
    // The win has taken effect: from the celebration to the panel's choice.
    void DoLevelWinSequence();
    // The win panel: "No Thanks" / "Continue", and the multiplier button.
    void OnNextLevelButtonPressed();
    void OnDoubleCoinsOnWinButtonPressed();
    // The dial lit another segment: the multiplier button offers its multiplier.
    void OnMiniGameSegmentChanged(const MiniGameController::Segment& segment);
    // The multiplier dial's controller; null when the scene has no dial.
    MiniGameController* GetMiniGame() const;

    // Shows the win panel, transparent.
    void ShowSuccessControls();
    // One step of the win animation: the end-sequence form on a chute level unless forced to the
    // normal form (the chute's own end does that).
    void DoLevelEndAnimationStep(int step, bool forceToNormalMode);

private:
    // The last panel step: the multiplier with a video on offer, else "Continue"; the store
    // review after the chosen levels.
    void OfferWinChoice();
    // A chute level that is not a bonus level: the end sequence comes before the panel.
    bool EndSequenceFollows() const;
    int FlyingCoinCount() const;
    void DoNextLevelStep(int step);
    void CoinImageMoveComplete(platform::Image& coin);
    // Adds to the counter the won coins that have not flown into it.
    void ShowWinCoins();
};

}  // namespace ballroute
