/*
 * Fades, moves and hides the hand that guides the player, in step with the tutorial of the current
 * level. While steps run it sits over the tutorial's active touch point. When they are complete it
 * can change to a repeated stroke between two points at the Go button. The hand, its points and
 * the handle of the waiting call belong to game_, so a new motion must first end the old one
 * through KillHandMotion. Tutorials start only while currentLevelLoopIndex is 0.
 */
#include "flow/tutorial_hand.h"

#include "flow/game_manager.h"
#include "flow/interface_visibility.h"
#include "level/level_controller.h"
#include "platform/canvas/canvas_tweens.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_transform.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/tween/tween_scheduler.h"
#include "tutorial/tutorial_controller.h"

namespace ballroute {
namespace {

constexpr float kHandFadeSeconds = 0.25f;
constexpr float kGoStrokeSeconds = 1.0f;
constexpr float kGoStrokePause = 1.0f;

// The hand hangs under the canvas and the Go-button points under the HUD, with other anchors:
// the hand takes the point's place on the screen, not its anchored position.
glm::vec2 AnchoredPositionOver(const platform::RectTransform& hand, const platform::RectTransform& point) {
    // The mean of two corners gives the middle of the point's rectangle: (10, 20) and (30, 60)
    // give (20, 40).
    const auto corners = point.GetScreenCorners();
    return hand.ScreenToAnchoredPosition((corners[0] + corners[2]) * 0.5f);
}

}  // namespace

TutorialController* TutorialHand::CurrentTutorial() const {
    return game_.currentLevel ? game_.currentLevel->tutorial.get() : nullptr;
}

bool TutorialHand::TutorialHidesGo() const {
    const TutorialController* tutorial = CurrentTutorial();
    return game_.loading.currentLevelLoopIndex == 0 && tutorial && tutorial->tutorialEnabled &&
           tutorial->hideGoButtonUntilSolved;
}

void TutorialHand::StartLevelTutorial() {
    TutorialController* tutorial = CurrentTutorial();
    if (game_.loading.currentLevelLoopIndex == 0 && tutorial && tutorial->tutorialEnabled) {
        // Hidden for every enabled tutorial, also one without hideGoButtonUntilSolved. In that
        // case TouchInput::OnPartMoveComplete shows Go after the first finished move, unless
        // auto-complete is on.
        SetShown(game_.play.GoButton, false);
        ShowTutorialHand();
        tutorial->StartTutorial();
    } else {
        SetShown(game_.tutorialHand, false);
    }
}

// The picture is on the first child of the hand. If there is no child or it has no image, the hand
// is shown without a fade.
void TutorialHand::ShowTutorialHand() {
    if (!game_.tutorialHand) return;
    platform::Transform& hand = game_.tutorialHand->transform();
    SetShown(game_.tutorialHand, true);
    if (hand.childCount() == 0) return;
    auto* image = hand.GetChild(0)->gameObject().GetComponent<platform::Image>();
    if (!image) return;
    auto& tweens = engine().system<platform::TweenScheduler>();
    // An older fade would go on changing the alpha that is set to 0 here.
    tweens.KillTweensOf(*image);
    image->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
    platform::Fade(tweens, *image, 1.0f, kHandFadeSeconds).SetEase(platform::Ease::InOutQuad).SetUnscaled();
}

void TutorialHand::OnStartTutorialStep() {
    if (game_.loading.currentLevelLoopIndex != 0) return;
    ShowTutorialHand();
    const TutorialController* tutorial = CurrentTutorial();
    if (!tutorial || !tutorial->hideGoButtonUntilSolved) return;
    // A step can open again while the hand is stroking over Go, so the stroke is stopped and Go is
    // hidden once more.
    KillHandMotion();
    SetShown(game_.play.GoButton, false);
}

void TutorialHand::OnTutorialStepsComplete() {
    const TutorialController* tutorial = CurrentTutorial();
    // With auto-complete on, TouchInput::OnPartMoveComplete presses Go itself, so there is no
    // button to point at.
    if (game_.loading.currentLevelLoopIndex != 0 || !tutorial || !tutorial->hideGoButtonUntilSolved ||
        game_.play.enableAutoComplete)
        return;
    if (!game_.play.goButtonPressed) SetShown(game_.play.GoButton, true);
    SetShown(game_.tutorialHand, false);
    AnimateTutorialHandOverGoButton();
}

void TutorialHand::AnimateTutorialHandOverGoButton() {
    ShowTutorialHand();
    KillHandMotion();
    if (game_.tutorialHand && !game_.goButtonTutorialHandPoints.empty() && game_.goButtonTutorialHandPoints[0])
        game_.tutorialHand->SetAnchoredPosition(
            AnchoredPositionOver(*game_.tutorialHand, *game_.goButtonTutorialHandPoints[0]));
    // The handle is kept so that KillHandMotion can cancel the first stroke during the pause.
    game_.tutorialHandTween = engine()
                                  .system<platform::TweenScheduler>()
                                  .DelayedCall(kGoStrokePause, [this] { DoGoButtonTutorialHandMoveCycle(); })
                                  .SetUnscaled()
                                  .SetTarget(game_);
}

// One round is a 1 s stroke and a 1 s pause, after which the method calls itself. Both ends are
// worked out anew in every round, so the hand follows a button that has moved. With fewer than two
// points it returns and no round follows.
void TutorialHand::DoGoButtonTutorialHandMoveCycle() {
    KillHandMotion();
    const auto& points = game_.goButtonTutorialHandPoints;
    if (!game_.tutorialHand || points.size() < 2 || !points[0] || !points[1]) return;
    platform::RectTransform& hand = *game_.tutorialHand;
    hand.SetAnchoredPosition(AnchoredPositionOver(hand, *points[0]));
    auto& tweens = engine().system<platform::TweenScheduler>();
    platform::AnchorMove(tweens, hand, AnchoredPositionOver(hand, *points[1]), kGoStrokeSeconds)
        .SetEase(platform::Ease::InOutQuad)
        .SetUnscaled()
        .OnComplete([this] {
            // Replaces the handle of the call that has already fired, so the one kept is the one
            // still waiting.
            game_.tutorialHandTween = engine()
                                          .system<platform::TweenScheduler>()
                                          .DelayedCall(kGoStrokePause, [this] { DoGoButtonTutorialHandMoveCycle(); })
                                          .SetUnscaled()
                                          .SetTarget(game_);
        });
}

// Goes from world to screen to anchored position. Without an active touch point it leaves the hand
// alone, which lets the stroke over Go move it.
void TutorialHand::FollowTouchPoint() {
    const TutorialController* tutorial = CurrentTutorial();
    if (!tutorial || !tutorial->activeTouchPoint || !game_.tutorialHand || !game_.cam) return;
    const glm::vec3 screen = game_.cam->WorldToScreenPoint(tutorial->activeTouchPoint->position());
    game_.tutorialHand->SetAnchoredPosition(game_.tutorialHand->ScreenToAnchoredPosition({screen.x, screen.y}));
}

void TutorialHand::StopForGo() {
    KillHandMotion();
    SetShown(game_.tutorialHand, false);
    if (TutorialController* tutorial = CurrentTutorial()) tutorial->StopTutorial();
}

void TutorialHand::HideForDrag() {
    if (TutorialController* tutorial = CurrentTutorial()) {
        tutorial->HideAllStepsDuringPlayerMove();
        SetShown(game_.tutorialHand, false);
    }
}

void TutorialHand::KillHandMotion() {
    // The waiting call has game_ as its target, not the hand, so ending the hand's tweens would
    // not reach it. Both are needed to break the cycle in the pause as well as in the stroke.
    game_.tutorialHandTween.Kill();
    if (game_.tutorialHand) engine().system<platform::TweenScheduler>().KillTweensOf(game_.tutorialHand->transform());
}

}  // namespace ballroute
