// The play phase: Go, the run of the balls, and the one outcome each level ends with. Wins and
// failures are first announced to the publisher SDK; the game changes its state only in the
// continuation the SDK calls back.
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
// Counted from the failure continuation, like kSkipButtonDelay. Both are one real second, so the
// panel starts to fade in as the skip button appears; change them together to keep that.
constexpr float kFailPanelFadeDelay = 1.0f;
constexpr float kSkipButtonDelay = 1.0f;
constexpr float kTryAgainFadeDuration = 1.0f;

// The first flag that is set wins, so the order of the tests is the order of importance: with both
// levelFailedForNoMoreBalls and levelFailedForHitObstacle set, the text is about running out of
// balls. The last line serves failures that set no flag, such as OnBallEscaped.
const char* FailureReason(const LevelController& level) {
    if (level.levelFailedForMissedWaypoint) return "You missed a waypoint";
    if (level.levelFailedForNoMoreBalls) return "You ran out of balls";
    if (level.levelFailedForHitObstacle) return "A ball hit an obstacle";
    return "One or more balls escaped";
}

void SetAlpha(platform::Graphic& graphic, float alpha) { graphic.color.a = alpha; }

}  // namespace

// goButtonPressed locks out a second press. It is released by ResetFromFailedGo when a turret is
// blocked, otherwise by ResetControlStates before the next level. Parts are snapped before the
// conditions and raycasts are checked, so both judge the final positions.
void GameManager::OnGoButtonPressed() {
    if (goButtonPressed || !currentLevel) return;
    goButtonPressed = true;
    allowPartMovement = false;
    PlaySound(SoundType::GoButtonPressed);
    SnapAllMovableObjects();

    auto& tweens = engine().system<platform::TweenScheduler>();
    if (tutorialHand) tweens.KillTweensOf(tutorialHand->transform());
    tutorialHandTween.Kill();
    SetShown(tutorialHand, false);

    LevelController& level = *currentLevel;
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
        // Each blocked turret schedules its own reset. Two blocked turrets give two calls, which
        // is harmless because ResetFromFailedGo only sets two flags to fixed values.
        tweens.DelayedCall(kFailedGoResetDelay, [this] { ResetFromFailedGo(); }).SetUnscaled().SetTarget(*this);
    }
    // One blocked turret is enough to hold back all of them. Portal colliders are prepared before
    // DeployTurrets, so they are ready when the first ball comes. Level index 0 keeps its start
    // panel during the run.
    if (!blocked) {
        if (panelStart && panelStart->activeSelf() && currentLevelIndex != 0) SetShown(panelStart, false);
        for (const auto& portal : level.portals)
            if (portal) portal->PrepareColliders();
        DeployTurrets();
    }

    SetShown(movesRemainingText, false);
    tweens.DelayedCall(kOutOfMovesWarningHideDelay, [this] { SetShown(outOfMovesWarningText, false); })
        .SetUnscaled()
        .SetTarget(*this);
}

// Undoes the two flags OnGoButtonPressed set, so the player can move parts and press Go again. The
// Go button itself was never hidden, since only DeployTurrets does that.
void GameManager::ResetFromFailedGo() {
    goButtonPressed = false;
    allowPartMovement = true;
}

void GameManager::DeployTurrets() {
    SetShown(topCollider, true);
    if (currentLevel) currentLevel->DeployTurrets();
    SetShown(GoButton, false);
}

// Keeps shooter balls from slowing below a floor while the run is undecided; faster balls are left
// alone. The floor grows as the clock slows: a constant velocity of 10 at time scale 0.5 gives 20,
// so a ball moving at (3, 0, 4), speed 5, is set to (12, 0, 16), the same direction at speed 20.
void GameManager::FixedUpdate() {
    if (!goButtonPressed || levelCompleted || levelFailed || !currentLevel) return;
    const LevelController& level = *currentLevel;
    if (level.levelTurretMode != TurretMode::Shooter || level.shooterBallConstantVelocity <= 0.0f) return;
    const float timeScale = engine().clock().timeScale();
    // A stopped clock runs no physics step, and the floor would divide by zero.
    if (timeScale <= 0.0f) return;
    const float floor = level.shooterBallConstantVelocity / timeScale;
    for (const auto& object : ballPool) {
        if (!object || !object->activeSelf()) continue;
        auto* ball = object->GetComponent<BallController>();
        if (!ball || ball->disableForces || !ball->rb) continue;
        const glm::vec3 velocity = ball->rb->velocity();
        const float speed = glm::length(velocity);
        // A ball at rest has no direction to scale, and dividing by its zero speed would put
        // invalid numbers into the physics body, so it is left at rest.
        if (speed > 0.0f && speed < floor) ball->rb->SetVelocity(velocity / speed * floor);
    }
}

void GameManager::AddToBallsFiredThisLevelCount() { ballsFiredThisLevel += 1; }

// Sets no flag on the level; FailureReason then falls through to its text about escaped balls.
void GameManager::OnBallEscaped() { OnLevelFail(); }

void GameManager::OnBallHitObstacle() {
    if (levelFailed || levelCompleted) return;
    // Set before OnLevelFail, because the continuation reads the flag for the panel text and may
    // run inside that call. The guard above keeps a late hit from marking a level that is already
    // decided.
    if (currentLevel) currentLevel->levelFailedForHitObstacle = true;
    OnLevelFail();
}

// Returns whether the bomb counted. In a level whose parts are in the complete position it does
// nothing and returns false. After the outcome is set, a bomb still explodes and pushes the balls,
// but reports no second failure and leaves the panel text alone.
bool GameManager::OnBombHit(const glm::vec3& position) {
    if (currentLevel && currentLevel->levelPartsAreInCompletePosition) return false;
    PlaySound(SoundType::BombHit);
    SetShown(topCollider, false);
    ActivateBombHitParticlesAtPosition(position);
    for (const auto& ball : ballPool) {
        if (!ball || !ball->activeSelf()) continue;
        if (auto* body = ball->GetComponent<platform::Rigidbody>())
            body->AddExplosionForce(bombExplosionForce, position, kBombExplosionRadius);
    }
    if (!levelCompleted && !levelFailed) {
        OnLevelFail();
        // Stays on the panel only when the SDK has already run the failure continuation.
        if (failSubText) failSubText->text = "You hit a bomb";
    }
    DoHaptic(platform::HapticKind::HeavyImpact);
    return true;
}

// Changes the running count only. DoLevelWinSequence later stores currentGemCount together with
// the coins, in the win's single commit.
void GameManager::OnGemHit() {
    SetGemCount(currentGemCount + 1);
    if (gemCountImage) PulseIcon(engine().system<platform::TweenScheduler>(), gemCountImage->transform());
}

// The last ball still needs time to roll, so the verdict waits levelCompleteDelay real seconds. A
// failure in the meantime sets levelFailed, and OnLevelComplete then returns at once. The call is
// tied to the level, so that it cannot judge the one loaded after it.
void GameManager::OnLastBallFired() {
    if (levelFailed || levelCompleted || !currentLevel) return;
    engine()
        .system<platform::TweenScheduler>()
        .DelayedCall(currentLevel->levelCompleteDelay, [this] { OnLevelComplete(); })
        .SetUnscaled()
        .SetTarget(*currentLevel);
}

// Despite its name this is the verdict, not yet the win: a level with a waypoint left unhit goes
// to OnLevelFail. levelCompleted becomes true later, in TesselLevelComplete.
void GameManager::OnLevelComplete() {
    if (levelCompleted || levelFailed || !currentLevel) return;
    if (currentLevel->AllWaypointsHit()) {
        const int number = currentLevelNumber_;
        publisherSdk().LevelCompleted(number, [this] { TesselLevelComplete(); },
                                      "level_" + AddLeadingZeros(number, 4));
    } else {
        currentLevel->levelFailedForMissedWaypoint = true;
        OnLevelFail();
    }
}

// Every failure report ends here. Once the level has been won or lost, balls still rolling may hit
// obstacles or run the count out: the outcome stands, and no fail panel covers the win panel.
void GameManager::OnLevelFail() {
    if (levelFailed || levelCompleted) return;
    const int number = currentLevelNumber_;
    publisherSdk().LevelFailed(number, [this] { TesselLevelFailed(); }, "level_" + AddLeadingZeros(number, 4));
}

void GameManager::TesselLevelFailed() {
    PlaySound(SoundType::LevelLost);
    SetShown(movesRemainingText, false);
    SetShown(panelStart, false);
    // SkipButton and skipButton are two members that differ only in case. This one is hidden with
    // the other controls of the run; skipButton is offered below, after the failure.
    SetShown(SkipButton, false);
    SetShown(RestartButton, false);

    if (failSubText && currentLevel) failSubText->text = FailureReason(*currentLevel);

    // From here on OnLevelFail, OnLevelComplete and OnBallHitObstacle return early, and
    // FixedUpdate stops holding up the balls' speed.
    levelFailed = true;
    allowPartMovement = false;
    if (currentLevel) currentLevel->OnLevelFailed();

    auto& tweens = engine().system<platform::TweenScheduler>();
    if (panelFail) {
        SetShown(panelFail, true);
        // Made transparent first, or the panel would stand there at its old alpha until the
        // delayed fade begins.
        SetAlpha(*panelFail, 0.0f);
        platform::Fade(tweens, *panelFail, panelBackgroundAlpha, skipRvTextOpacity)
            .SetDelay(kFailPanelFadeDelay)
            .SetUnscaled();
    }
    DoHaptic(platform::HapticKind::Failure);

    // With a video ready, the skip button comes first and the try-again text fades in after
    // skipRvTextDelayTime. Without one, trying again is the only way on, so its text is shown at
    // full alpha at once.
    if (ironSource && ironSource->isRewardedVideoAvailable()) {
        tweens.DelayedCall(kSkipButtonDelay, [this] { SetShown(skipButton, true); }).SetUnscaled().SetTarget(*this);
        if (tryAgainTextButton) {
            SetShown(tryAgainTextButton, true);
            SetAlpha(*tryAgainTextButton, 0.0f);
            // The handle is kept so that the retry and skip buttons can stop the fade while it is
            // still waiting or running.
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

void GameManager::TesselLevelComplete() {
    SetShown(movesRemainingText, false);
    SetShown(panelStart, false);
    SetShown(SkipButton, false);
    SetShown(RestartButton, false);
    SetShown(coinCountImage, true);
    // Set before the win sequence starts, so that balls still rolling can no longer turn the win
    // into a failure.
    levelCompleted = true;
    allowPartMovement = false;
    DoLevelWinSequence();
}

void GameManager::OnRetryLevelButtonPressed() {
    PlaySound(SoundType::UiButtonPressed);
    loseTryAgainDelay.Kill();
    SetShown(skipButton, false);
    SetShown(tryAgainTextButton, false);
    ReloadLevel();
}

void GameManager::OnRestartLeveButtonPressed() {
    PlaySound(SoundType::UiButtonPressed);
    ReloadLevel();
}

// Loads the level the stored progress names: after a retry or a restart, the same one again.
void GameManager::ReloadLevel() {
    ClearLevel();
    LoadLevel();
}

// Tests the conditions as they are at this moment. It says nothing about the outcome; that is
// levelCompleted.
bool GameManager::IsLevelComplete() { return currentLevel && currentLevel->AreCompletionConditionsMet(); }

// The balls are only switched off and stay in ballPool. The loops over the pool skip inactive
// ones.
void GameManager::DeactivateAllBalls() {
    for (const auto& ball : ballPool) SetShown(ball, false);
}

// Takes the ball out of play without reporting a failure. In test mode the losses are counted on
// screen, starting from zero after each ResetControlStates.
void GameManager::DeactivateBallForColliderPenetration(platform::GameObject& ball) {
    ball.SetActive(false);
    if (!enableTestMode) return;
    lossCount += 1;
    if (levelText) levelText->text = "LOST: " + std::to_string(lossCount);
}

// At most one group is visible afterwards. With three groups and splatID 1, groups 0 and 2 are
// hidden and group 1 is shown with its children recoloured. When show is false, or splatID matches
// no index, all groups are hidden and color is unused.
void GameManager::ShowSplats(bool show, int splatID, const glm::vec4& color) {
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
