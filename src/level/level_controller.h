// The hub of one level, on the root of its scene tree. The game manager makes the level, calls
// InitLevel once and from then on talks to the level only through this component: it knows the
// level's parts, colours them from the level's colour scheme, counts moves against the move limit,
// tells whether the parts stand in a solved position, and clears the parts away after a win.
//
// Every delayed call here runs on real time; part movements run on game time.
#pragma once

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "elements/turret_mode.h"
#include "level/level_host.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/interface_ref.h"
#include "platform/core/random.h"
#include "platform/resources/field_range.h"
#include "platform/tween/tween_handle.h"
#include "shared/color_scheme.h"

namespace ballroute {

class BallTurretController;
class BombCalloutController;
class BombController;
class EscapeTriggerController;
class GemController;
class HoleController;
class MovablePartController;
class PipeEndCoverController;
class PortalController;
class ThemeController;
class TutorialController;
class WaypointController;

class LevelController final : public platform::Component {
public:
    // One part standing at one position value (yaw in degrees, or rail offset).
    struct CompletionCondition {
        platform::Ref<MovablePartController> part;
        float completionValue = 0.0f;

        template <class V>
        void fields(V& v) {
            v("part", part);
            v("completionValue", completionValue);
        }
    };

    // Met when every one of its conditions is; the level's groups are alternatives.
    struct CompletionConditionGroup {
        std::vector<CompletionCondition> condition;

        template <class V>
        void fields(V& v) {
            v("condition", condition);
        }
    };

    // The game, set by InitLevel: run-time, not content.
    platform::InterfaceRef<LevelHost> gameManager;
    // Balls that must be captured to finish the level (or the current sequence).
    int ballCount = 100;
    float ballScale = 0.4f;
    // How far the game manager moves the camera along its view axis for this level.
    float cameraPositionAdjust = 0.0f;
    float turretsDelay = 0.25f;
    float scaleUpDelaySeconds = 0.2f;
    float scaleUpDuration = 0.2f;
    int awardedCoinCount = 7;
    float shooterBallConstantVelocity = 0.0f;
    bool isBonusLevel = false;
    float levelCompleteDelay = 0.0f;
    // 0 or less: no limit.
    int moveLimit = 0;
    int remainingMoves = 0;
    bool enforcingMoveLimit = false;
    std::vector<CompletionConditionGroup> completionConditionGroups;
    bool multiSequenceEnabled = false;
    int currentSequence = 0;
    int sequenceCount = 0;
    // In scene order.
    std::vector<platform::Ref<MovablePartController>> levelParts;
    std::vector<platform::Ref<BallTurretController>> turrets;
    // Those that take part: conditional ones are left out unless the game has them on.
    std::vector<platform::Ref<GemController>> gems;
    std::vector<platform::Ref<BombController>> bombs;
    std::vector<platform::Ref<HoleController>> holes;
    std::vector<platform::Ref<WaypointController>> waypoints;
    // Including those carried by movable parts.
    std::vector<platform::Ref<PortalController>> portals;
    // Shooter levels: one per turret, in turret order.
    std::vector<platform::Ref<PipeEndCoverController>> pipeEndCovers;
    // On the level root, if the level has one.
    platform::Ref<TutorialController> tutorial;
    platform::Ref<ThemeController> theme;
    bool enableSplats = false;
    int splatID = 0;
    int ballColorIndex = 0;
    int turretCompleteCount = 0;
    platform::TweenHandle turretCompleteTween;
    float turretCompleteCallDelay = 0.0f;
    bool levelComplete = false;
    ColorScheme colorScheme;
    // The first-time callouts made for this level; where a kind has several, the last.
    platform::Ref<BombCalloutController> bombCallout;
    platform::Ref<BombCalloutController> holeCallout;
    platform::Ref<BombCalloutController> waypointCallout;
    platform::Ref<BombCalloutController> portalCallout;
    platform::Ref<BombCalloutController> turretCallout;
    // Holds each movable part's motion hint while the player may still move the parts.
    platform::Ref<platform::GameObject> partMotionHints;
    bool levelFailedForMissedWaypoint = false;
    bool levelFailedForNoMoreBalls = false;
    bool levelFailedForHitObstacle = false;
    int ballCapturedInHoleCount = 0;
    int ballCapturedByReceiverCount = 0;
    platform::Ref<EscapeTriggerController> escapeTriggers;
    TurretMode levelTurretMode = TurretMode::ScaleUp;
    bool levelPartsAreInCompletePosition = false;
    float endSequenceChuteWidth = 1.0f;
    // Run-time state, not content: the camera is on its way to the next sequence.
    bool sequenceTransitionInProgress = false;
    // What the turrets draw (each ball's spin as it comes out): the level's own source, started
    // afresh at Go, so that a run draws the same whatever the game drew before it.
    platform::Random runRandom;

    template <class V>
    void fields(V& v) {
        // At least one ball, or the level is won before anything moves.
        v("ballCount", ballCount, platform::Range(1, 1000));
        v("ballScale", ballScale);
        v("cameraPositionAdjust", cameraPositionAdjust);
        v("turretsDelay", turretsDelay);
        v("scaleUpDelaySeconds", scaleUpDelaySeconds);
        v("scaleUpDuration", scaleUpDuration);
        v("awardedCoinCount", awardedCoinCount);
        v("shooterBallConstantVelocity", shooterBallConstantVelocity);
        v("isBonusLevel", isBonusLevel);
        v("levelCompleteDelay", levelCompleteDelay);
        v("moveLimit", moveLimit);
        v("remainingMoves", remainingMoves);
        v("enforcingMoveLimit", enforcingMoveLimit);
        v("completionConditionGroups", completionConditionGroups);
        v("multiSequenceEnabled", multiSequenceEnabled);
        v("currentSequence", currentSequence);
        v("sequenceCount", sequenceCount);
        v("levelParts", levelParts);
        v("turrets", turrets);
        v("gems", gems);
        v("bombs", bombs);
        v("holes", holes);
        v("waypoints", waypoints);
        v("portals", portals);
        v("pipeEndCovers", pipeEndCovers);
        v("tutorial", tutorial);
        v("theme", theme);
        v("enableSplats", enableSplats);
        v("splatID", splatID);
        v("ballColorIndex", ballColorIndex);
        v("turretCompleteCount", turretCompleteCount);
        v("turretCompleteCallDelay", turretCompleteCallDelay);
        v("levelComplete", levelComplete);
        v("colorScheme", colorScheme);
        v("bombCallout", bombCallout);
        v("holeCallout", holeCallout);
        v("waypointCallout", waypointCallout);
        v("portalCallout", portalCallout);
        v("turretCallout", turretCallout);
        v("levelFailedForMissedWaypoint", levelFailedForMissedWaypoint);
        v("levelFailedForNoMoreBalls", levelFailedForNoMoreBalls);
        v("levelFailedForHitObstacle", levelFailedForHitObstacle);
        v("ballCapturedInHoleCount", ballCapturedInHoleCount);
        v("ballCapturedByReceiverCount", ballCapturedByReceiverCount);
        v("escapeTriggers", escapeTriggers);
        v("levelTurretMode", levelTurretMode);
        v("levelPartsAreInCompletePosition", levelPartsAreInCompletePosition);
        v("endSequenceChuteWidth", endSequenceChuteWidth);
    }

    // index: the game manager's load counter, 0 for a level that was already in the scene.
    void InitLevel(LevelHost& manager, int index);
    // Go: arms the parts and starts the turrets.
    void DeployTurrets();

    // Ball colours from the scheme: scale-up turrets take the next in turn, shooters their own.
    glm::vec4 GetNextBallColor();
    glm::vec4 GetShooterBallColor(const BallTurretController& turret) const;
    // The shooters that share the ball count (those of the first sequence in a multi-sequence level).
    int GetNumberOfShooters() const;

    // Reports from the elements.
    void OnTurretComplete();
    void OnBallCapturedInHole();
    void OnBallCapturedByReceiver(ReceiverMode receiverMode);
    // Adders raise the count and blockers lower it; at 0 or below the level fails.
    void UpdateLevelBallCount(int newCount);
    // Every waypoint triggered; marks the missed ones.
    bool AllWaypointsHit();

    // Whether the parts stand in a solved position; the answer is kept in
    // levelPartsAreInCompletePosition.
    bool AreCompletionConditionsMet();
    // Plain difference, no wrap: yaw 359.9 is not 0.
    static bool IsApproximately(float a, float b);
    void OnPartMovedByPlayer(MovablePartController& part);
    void OnAllTutorialStepsComplete();
    void SetPartMeshColor(const glm::vec4& color);
    // Dresses a mesh that is drawn in the parts' colour in the player's part skin, where one is
    // chosen and this is no bonus level (those always show the default look). False when it took
    // no skin: the caller then gives it the scheme's parts colour as before.
    bool ApplyPartSkin(platform::MeshRenderer& renderer) const;
    // The player's part skin is shown on this level.
    bool UsesPartSkin() const;
    // The game manager's outcome, once it has taken effect: stops the shooters.
    void OnLevelWon();
    void OnLevelFailed();
    // Lifts the parts, sends them outwards and hides them, over about duration seconds.
    void AnimatePartsOutOfScene(float duration);

private:
    void OnAllBallsCapturedInHoles();
    void OnAllBallsCapturedByReceivers();
    // Win, or the next sequence of a multi-sequence level.
    void MoveToNextTransition();
    // The camera rig's stop for a sequence: the smallest z of its pipe ends, never a larger z
    // than the rig's own, at x = y = 0.
    glm::vec3 GetNextTransitionPosition(int nextTransitionNumber) const;
    std::vector<BallTurretController*> GetTurretsForSequence(int sequence) const;
    glm::vec4 BallColorAt(int place) const;
    // The shared part of both outcomes: the level has ended and its shooters stop.
    void StopRun();
    // Hides every sequence start and end marker of the game.
    void ClearAllSequenceSprites();
    // Start markers at the current sequence's pipe ends, end markers at the next one's receivers.
    void SetUpSequenceSpritesForSequence();
    void MakePipeEndCovers();
    void OpenPipeEndCoversForSequence();
    void TransitionMovementComplete(int newSequenceNumber);
    // The parts and elements go back to waiting for the player.
    void ResetControlsForNextSequence();
    // One half of the portals' colour pulse (colours 1 to 2 when forward), then the other half.
    void DoPortalColorCycle(bool forward);
    void HideElementsForClear();
    // A callout over an element whose kind the player meets for the first time; with once set,
    // only the first element of the kind in the level gets one.
    void MakeFirstTimeCallout(CalloutKind kind, const platform::Transform& element, bool once,
                              platform::Ref<BombCalloutController>& callout);
    // Pivot and arc, or rail and stops, for every part the player can move.
    void MakePartMotionHints();
    void AnimatePartsOutOfSceneStep2(float duration);
    void AnimatePartsOutOfSceneStep3();
};

}  // namespace ballroute
