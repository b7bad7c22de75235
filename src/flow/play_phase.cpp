/*
 * Takes a level from the press of the Go button to its win or fail screen. The press locks the
 * parts, asks the turrets whether they are blocked, and either deploys them or unlocks the parts
 * again shortly after. During the run, ball and bomb events arrive as calls that lead to a win or
 * a failure. An outcome is first reported to the publisher SDK, and the continuation handed to it
 * sets levelCompleted or levelFailed and changes the interface. Those two flags then close the run
 * to later reports, and retry and restart both hand over to the level loading.
 */
#include "flow/play_phase.h"

#include <cstdint>
#include <string>

#include <glm/geometric.hpp>

#include "elements/ball_controller.h"
#include "elements/ball_turret_controller.h"
#include "elements/escape_trigger_controller.h"
#include "elements/portal_controller.h"
#include "flow/game_manager.h"
#include "flow/icon_pulse.h"
#include "flow/interface_visibility.h"
#include "level/level_controller.h"
#include "platform/canvas/canvas_tweens.h"
#include "platform/canvas/image.h"
#include "platform/canvas/text.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/services/publisher_sdk.h"
#include "platform/tween/tween_scheduler.h"
#include "services/iron_source_controller.h"

namespace ballroute {
namespace {

constexpr float kFailedGoResetDelay = 0.25f;
constexpr float kOutOfMovesWarningHideDelay = 0.02f;
constexpr float kBombExplosionRadius = 25.0f;
constexpr float kFailPanelFadeDelay = 1.0f;
constexpr float kSkipButtonDelay = 1.0f;
constexpr float kTryAgainFadeDuration = 1.0f;
// Every run of a level draws the same sequence from its own source.
constexpr std::uint64_t kRunSeed = 1;

// The order is the priority when several flags are set: a missed waypoint hides the other reasons.
// Escaped balls set no flag of their own, so that text is the fallback and a new kind of failure
// needs its own test above it.
const char* FailureReason(const LevelController& level) {
    if (level.levelFailedForMissedWaypoint) return "You missed a waypoint";
    if (level.levelFailedForNoMoreBalls) return "You ran out of balls";
    if (level.levelFailedForHitObstacle) return "A ball hit an obstacle";
    return "One or more balls escaped";
}

void SetAlpha(platform::Graphic& graphic, float alpha) { graphic.color.a = alpha; }

}  // namespace

// The flag is raised before anything else, so a second press is ignored until ResetFromFailedGo
// lowers it.
void PlayPhase::OnGoButtonPressed() {
    if (goButtonPressed || !game_.currentLevel) return;
    goButtonPressed = true;
    game_.input.allowPartMovement = false;
    game_.PlaySound(SoundType::GoButtonPressed);
    // Snapping precedes the completion check and the turrets' raycasts, so both look at the parts
    // after the snap.
    game_.input.SnapAllMovableObjects();

    auto& tweens = engine().system<platform::TweenScheduler>();
    game_.hand.StopForGo();

    LevelController& level = *game_.currentLevel;
    // Checked in every level: the answer also decides whether bombs count during the run.
    const bool solved = level.AreCompletionConditionsMet();
    if (level.escapeTriggers) {
        SetShown(level.escapeTriggers, true);
        if (solved) level.escapeTriggers->SetTriggersToCompleteMode(true);
    }

    // Every turret is asked, so that every blocking part flashes.
    bool blocked = false;
    for (const auto& turret : level.turrets) {
        if (!turret || !turret->CheckRaycasts()) continue;
        blocked = true;
        // Three blocked turrets queue three calls. That does no harm, since the reset just sets
        // the same two flags again.
        tweens.DelayedCall(kFailedGoResetDelay, [this] { ResetFromFailedGo(); }).SetUnscaled().SetTarget(game_);
    }
    if (!blocked) {
        // The start panel stays up on the first track entry, index 0.
        if (game_.loading.panelStart && game_.loading.panelStart->activeSelf() && game_.loading.currentLevelIndex != 0)
            SetShown(game_.loading.panelStart, false);
        for (const auto& portal : level.portals)
            if (portal) portal->PrepareColliders();
        // The run starts from what stands in the world now, not from how it got there: the
        // levels before, the time spent, the parts' paths.
        if (ballsFiredThisLevel == 0) {
            engine().system<platform::PhysicsWorld>().ResetSimulationState();
            level.runRandom.Seed(kRunSeed);
        }
        DeployTurrets();
    }

    // From here on the steps also run for a blocked press.
    SetShown(game_.input.movesRemainingText, false);
    tweens.DelayedCall(kOutOfMovesWarningHideDelay, [this] { SetShown(game_.input.outOfMovesWarningText, false); })
        .SetUnscaled()
        .SetTarget(game_);
}

// A blocked press never reaches DeployTurrets, so the Go button is still showing and these two
// flags are all there is to undo.
void PlayPhase::ResetFromFailedGo() {
    goButtonPressed = false;
    game_.input.allowPartMovement = true;
}

void PlayPhase::DeployTurrets() {
    SetShown(topCollider, true);
    if (game_.currentLevel) game_.currentLevel->DeployTurrets();
    SetShown(GoButton, false);
}

// Keeps shooter balls from slowing below a set speed. Balls above the floor are left as they are,
// so this is a minimum rather than a fixed speed.
void PlayPhase::FixedUpdate() {
    if (!goButtonPressed || levelCompleted || levelFailed || !game_.currentLevel) return;
    const LevelController& level = *game_.currentLevel;
    if (level.levelTurretMode != TurretMode::Shooter || level.shooterBallConstantVelocity <= 0.0f) return;
    const float timeScale = engine().clock().timeScale();
    // A stopped clock runs no physics step, and the floor would divide by zero.
    if (timeScale <= 0.0f) return;
    // Dividing by the time scale holds the speed seen on screen: a constant of 10 at time scale
    // 0.5 gives a floor of 20, which covers 10 units per real second.
    const float floor = level.shooterBallConstantVelocity / timeScale;
    for (const auto& object : game_.pools.ballPool) {
        if (!object || !object->activeSelf()) continue;
        auto* ball = object->GetComponent<BallController>();
        if (!ball || ball->disableForces || !ball->rb) continue;
        const glm::vec3 velocity = ball->rb->velocity();
        const float speed = glm::length(velocity);
        // Dividing by the speed leaves the direction, which is then scaled to the floor. A ball at
        // rest has no direction and would divide by zero, so it is skipped.
        if (speed > 0.0f && speed < floor) ball->rb->SetVelocity(velocity / speed * floor);
    }
}

// While the count is 0, a press of Go resets the physics state and reseeds the level's random
// source.
void PlayPhase::AddToBallsFiredThisLevelCount() { ballsFiredThisLevel += 1; }

// Sets no reason flag, which makes FailureReason fall through to its last text.
void PlayPhase::OnBallEscaped() { OnLevelFail(); }

// The guard stands before the flag so that a decided level gains no new reason. The flag must be
// set before OnLevelFail, because the SDK may run the continuation at once and that reads it for
// the panel text.
void PlayPhase::OnBallHitObstacle() {
    if (levelFailed || levelCompleted) return;
    if (game_.currentLevel) game_.currentLevel->levelFailedForHitObstacle = true;
    OnLevelFail();
}

// Returns false, with no sound or blast, when the parts stand in their complete position.
// Otherwise the blast happens and the result is true even after the level is decided; only the
// failure report is held back then.
bool PlayPhase::OnBombHit(const glm::vec3& position) {
    if (game_.currentLevel && game_.currentLevel->levelPartsAreInCompletePosition) return false;
    game_.PlaySound(SoundType::BombHit);
    SetShown(topCollider, false);
    game_.pools.ActivateBombHitParticlesAtPosition(position);
    for (const auto& ball : game_.pools.ballPool) {
        if (!ball || !ball->activeSelf()) continue;
        if (auto* body = ball->GetComponent<platform::Rigidbody>())
            body->AddExplosionForce(bombExplosionForce, position, kBombExplosionRadius);
    }
    if (!levelCompleted && !levelFailed) {
        OnLevelFail();
        // Stays on the panel only when the SDK has already run the failure continuation.
        if (failSubText) failSubText->text = "You hit a bomb";
    }
    game_.DoHaptic(platform::HapticKind::HeavyImpact);
    return true;
}

void PlayPhase::OnGemHit() {
    game_.coins.SetGemCount(game_.coins.currentGemCount + 1);
    if (game_.coins.gemCountImage)
        PulseIcon(engine().system<platform::TweenScheduler>(), game_.coins.gemCountImage->transform());
}

// Decides nothing yet: the waypoints are looked at after levelCompleteDelay, so one hit during the
// wait still counts.
void PlayPhase::OnLastBallFired() {
    if (levelFailed || levelCompleted || !game_.currentLevel) return;
    engine()
        .system<platform::TweenScheduler>()
        .DelayedCall(game_.currentLevel->levelCompleteDelay, [this] { OnLevelComplete(); })
        .SetUnscaled()
        .SetTarget(*game_.currentLevel);
}

void PlayPhase::OnLevelComplete() {
    // Tested again because a ball can fail the level during the delay after the last shot.
    if (levelCompleted || levelFailed || !game_.currentLevel) return;
    if (game_.currentLevel->AllWaypointsHit()) {
        const int number = game_.loading.currentLevelNumber();
        // Number 7 is reported as "level_0007". levelCompleted stays false until the SDK runs the
        // continuation.
        publisherSdk().LevelCompleted(number, [this] { TesselLevelComplete(); },
                                      "level_" + game_.loading.AddLeadingZeros(number, 4));
    } else {
        game_.currentLevel->levelFailedForMissedWaypoint = true;
        OnLevelFail();
    }
}

// Every failure report ends here. Once the level has been won or lost, balls still rolling may hit
// obstacles or run the count out: the outcome stands, and no fail panel covers the win panel.
void PlayPhase::OnLevelFail() {
    if (levelFailed || levelCompleted) return;
    const int number = game_.loading.currentLevelNumber();
    // The reason flags must be set by now, since the continuation turns them into the panel text.
    publisherSdk().LevelFailed(number, [this] { TesselLevelFailed(); },
                               "level_" + game_.loading.AddLeadingZeros(number, 4));
}

void PlayPhase::TesselLevelFailed() {
    game_.PlaySound(SoundType::LevelLost);
    SetShown(game_.input.movesRemainingText, false);
    SetShown(game_.loading.panelStart, false);
    SetShown(game_.input.SkipButton, false);
    SetShown(game_.input.RestartButton, false);
    SetShown(game_.shop.skinsButton, false);

    if (failSubText && game_.currentLevel) failSubText->text = FailureReason(*game_.currentLevel);

    // From here FixedUpdate stops holding ball speeds and further win or fail reports are dropped.
    levelFailed = true;
    game_.input.allowPartMovement = false;
    if (game_.currentLevel) game_.currentLevel->OnLevelFailed();

    auto& tweens = engine().system<platform::TweenScheduler>();
    if (panelFail) {
        SetShown(panelFail, true);
        // Starts transparent so that the delayed fade below has something to bring in.
        SetAlpha(*panelFail, 0.0f);
        platform::Fade(tweens, *panelFail, panelBackgroundAlpha, skipRvTextOpacity)
            .SetDelay(kFailPanelFadeDelay)
            .SetUnscaled();
    }
    game_.DoHaptic(platform::HapticKind::Failure);

    // With a rewarded video ready, the skip button appears after a delay and the try-again text
    // fades in after its own delay. Without one there is no skip to offer, so try again is shown
    // fully opaque at once.
    if (game_.ironSource && game_.ironSource->isRewardedVideoAvailable()) {
        tweens.DelayedCall(kSkipButtonDelay, [this] { SetShown(skipButton, true); }).SetUnscaled().SetTarget(game_);
        if (tryAgainTextButton) {
            SetShown(tryAgainTextButton, true);
            SetAlpha(*tryAgainTextButton, 0.0f);
            // The handle is kept so that a retry can stop this fade while it is waiting or
            // running.
            loseTryAgainDelay = platform::Fade(tweens, *tryAgainTextButton, skipRvTextOpacity, kTryAgainFadeDuration)
                                    .SetEase(platform::Ease::InOutQuad)
                                    .SetDelay(skipRvTextDelayTime)
                                    .SetUnscaled();
        }
    } else {
        SetShown(skipButton, false);
        if (tryAgainTextButton) {
            SetShown(tryAgainTextButton, true);
            SetAlpha(*tryAgainTextButton, 1.0f);
        }
    }
}

void PlayPhase::TesselLevelComplete() {
    SetShown(game_.input.movesRemainingText, false);
    SetShown(game_.loading.panelStart, false);
    SetShown(game_.input.SkipButton, false);
    SetShown(game_.input.RestartButton, false);
    SetShown(game_.shop.skinsButton, false);
    SetShown(game_.coins.coinCountImage, true);
    // Set before the win sequence starts, so a ball that hits an obstacle from then on cannot fail
    // the level.
    levelCompleted = true;
    game_.input.allowPartMovement = false;
    game_.win.DoLevelWinSequence();
}

void PlayPhase::OnRetryLevelButtonPressed() {
    game_.PlaySound(SoundType::UiButtonPressed);
    // Stops the fade first, so it does not go on changing the alpha of a button that is hidden
    // below.
    loseTryAgainDelay.Kill();
    SetShown(skipButton, false);
    SetShown(tryAgainTextButton, false);
    game_.loading.ReloadLevel();
}

void PlayPhase::OnRestartLeveButtonPressed() {
    game_.PlaySound(SoundType::UiButtonPressed);
    game_.loading.ReloadLevel();
}

// Asks whether the parts currently meet the level's conditions; it does not read levelCompleted,
// so it can be true before any ball is fired.
bool PlayPhase::IsLevelComplete() { return game_.currentLevel && game_.currentLevel->AreCompletionConditionsMet(); }

// The ball is switched off in any mode, without reporting a failure. The count and its text, which
// replaces the level text, belong to test mode.
void PlayPhase::DeactivateBallForColliderPenetration(platform::GameObject& ball) {
    ball.SetActive(false);
    if (!game_.enableTestMode) return;
    lossCount += 1;
    if (game_.loading.levelText) game_.loading.levelText->text = "LOST: " + std::to_string(lossCount);
}

// Shows at most one group. With four groups, splatID 2 shows the third and hides the rest, while
// show = false or an ID outside the list hides them all. The colour reaches direct children that
// have a mesh renderer, not deeper ones.
void PlayPhase::ShowSplats(bool show, int splatID, const glm::vec4& color) {
    for (int i = 0; i < static_cast<int>(splatGroups.size()); ++i) {
        const auto& group = splatGroups[static_cast<std::size_t>(i)];
        if (!group) continue;
        const bool shown = show && i == splatID;
        group->gameObject().SetActive(shown);
        if (!shown) continue;
        for (platform::Transform* child : group->children())
            if (auto* renderer = child->gameObject().GetComponent<platform::MeshRenderer>())
                renderer->material().SetColor("_Color", color);
    }
}

}  // namespace ballroute
