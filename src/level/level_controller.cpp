/*
 * Runs one level from set-up to clearing away. InitLevel walks the level's children, hands the
 * elements this controller and sorts them into lists that the later steps work from; DeployTurrets
 * then starts the balls. Elements report back as turrets finish and balls are caught, and the
 * counts kept here decide when the game manager hears of a win or a failure. OnLevelWon and
 * OnLevelFailed end the run by setting levelComplete, after which turret and hole reports no
 * longer schedule calls to the manager. Delayed steps are tweens that carry this object as their
 * target.
 */
#include "level/level_controller.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "elements/ball_turret_controller.h"
#include "elements/bomb_callout_controller.h"
#include "elements/bomb_controller.h"
#include "elements/escape_trigger_controller.h"
#include "elements/gem_controller.h"
#include "elements/hole_controller.h"
#include "elements/portal_controller.h"
#include "elements/roller_wheel_controller.h"
#include "elements/waypoint_controller.h"
#include "level/movable_part_controller.h"
#include "level/movable_part_mesh_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_scheduler.h"
#include "tutorial/tutorial_controller.h"

namespace ballroute {
namespace {

constexpr float kPositionTolerance = 0.25f;
// How high the parts rise before they leave, and how far out they go.
constexpr float kPartsOutHeight = 5.0f;
constexpr float kPartsOutDistance = 20.0f;
constexpr float kPartsOutStepGap = 0.05f;
// Drawn before the balls' own queue so that rims and balls sort the same way on every level.
constexpr int kElementRenderQueue = 1998;
// The next pulse starts a hair after the previous one ends.
constexpr float kPortalCycleGap = 0.01f;
constexpr glm::vec4 kWhite{1.0f};
constexpr const char* kPortalColorProperty = "_Color";

// Runs half of the pulse: forward goes from colour 1 to colour 2, otherwise back again.
// DoPortalColorCycle alternates the two, so each half starts at the colour where the previous one
// ended.
void TweenPortalColors(platform::TweenScheduler& tweens, PortalController& portal, bool forward) {
    const glm::vec4 meshFrom = forward ? portal.meshPulseColor1 : portal.meshPulseColor2;
    const glm::vec4 meshTo = forward ? portal.meshPulseColor2 : portal.meshPulseColor1;
    const glm::vec4 spriteFrom = forward ? portal.spritePulseColor1 : portal.spritePulseColor2;
    const glm::vec4 spriteTo = forward ? portal.spritePulseColor2 : portal.spritePulseColor1;
    const float duration = portal.pulseDuration;
    auto pulse = [&](platform::MeshRenderer* renderer, glm::vec4 from, glm::vec4 to) {
        if (!renderer) return;
        platform::Material& material = renderer->material();
        // A tween still running on this renderer would go on writing the same colour, so it is
        // stopped before the start colour is set and the new one begins.
        tweens.KillTweensOf(*renderer);
        material.SetColor(kPortalColorProperty, from);
        tweens
            .Color(
                renderer->handle(),
                [renderer] { return renderer->material().GetColor(kPortalColorProperty); },
                [renderer](const glm::vec4& c) { renderer->material().SetColor(kPortalColorProperty, c); },
                to, duration)
            .SetEase(platform::Ease::InOutQuad)
            .SetUnscaled();
    };
    pulse(portal.backMesh.get(), meshFrom, meshTo);
    // Only the RGB of the pulse colours is used for this mesh. Its alpha is meshTransparency at
    // both ends, so the tween leaves the transparency constant.
    pulse(portal.transparentMesh.get(), glm::vec4(glm::vec3(meshFrom), portal.meshTransparency),
          glm::vec4(glm::vec3(meshTo), portal.meshTransparency));
    if (platform::SpriteRenderer* sprite = portal.directionSprite.get()) {
        tweens.KillTweensOf(*sprite);
        sprite->color = spriteFrom;
        tweens
            .Color(
                sprite->handle(), [sprite] { return sprite->color; },
                [sprite](const glm::vec4& c) { sprite->color = c; }, spriteTo, duration)
            .SetEase(platform::Ease::InOutQuad)
            .SetUnscaled();
    }
}

// A conditional gem or bomb without the game's conditional features is hidden and takes no part.
template <class Element>
bool TakesPart(Element& element, const LevelHost& manager) {
    if (!element.isConditional || manager.ConditionalLevelFeaturesEnabled()) return true;
    element.gameObject().SetActive(false);
    return false;
}

template <class Element>
void HideAll(const std::vector<platform::Ref<Element>>& elements) {
    for (const auto& element : elements)
        if (element) element->gameObject().SetActive(false);
}

}  // namespace

// Order matters here: the walk fills the lists, and the steps after it (reparenting, skins,
// shooters, portal pulse) need them complete. The manager and the colour scheme are set before the
// walk because the callouts and the hole rims use them.
void LevelController::InitLevel(LevelHost& manager, int index) {
    gameManager = &manager;
    levelFailedForMissedWaypoint = false;
    levelFailedForNoMoreBalls = false;
    levelPartsAreInCompletePosition = false;

    colorScheme = isBonusLevel ? manager.GetCurrentBonusLevelColorScheme() : manager.GetCurrentColorScheme();
    if (platform::MeshRenderer* floor = manager.Floor()) floor->material().SetColor("_Color", colorScheme.floorColor);

    // By index up to the count at the start: the first-time callouts join the level's children
    // during the walk, at the end.
    const int childCount = transform().childCount();
    for (int i = 0; i < childCount; ++i) {
        platform::Transform* child = transform().GetChild(i);
        platform::GameObject& object = child->gameObject();
        if (auto* part = object.GetComponent<MovablePartController>()) {
            if (index >= 1) {
                // From index 1 on, a part that already carries a non-zero level index is switched
                // off, and one still at 0 is stamped with this index. Either way it is initialised
                // and listed below, so levelParts can hold inactive parts;
                // AnimatePartsOutOfSceneStep2 skips those.
                if (part->instantiatedInLevelIndex != 0) object.SetActive(false);
                else part->instantiatedInLevelIndex = index;
            }
            part->InitPart(*this);
            levelParts.emplace_back(part);
            // The outer walk sees direct children of the level only, so portals sitting on a part
            // are collected here. Unlike portals directly under the level, they ask for no
            // first-time callout.
            for (platform::Transform* carried : child->children()) {
                if (auto* portal = carried->gameObject().GetComponent<PortalController>()) {
                    portal->InitPortal(*this);
                    portals.emplace_back(portal);
                }
            }
        }
        if (auto* portal = object.GetComponent<PortalController>()) {
            portal->InitPortal(*this);
            portals.emplace_back(portal);
            MakeFirstTimeCallout(CalloutKind::Portal, *child, true, portalCallout);
        }
        if (auto* turret = object.GetComponent<BallTurretController>()) {
            turret->InitTurret(*this, scaleUpDelaySeconds, scaleUpDuration);
            turrets.emplace_back(turret);
            if (turret->mode == TurretMode::ScaleUp)
                MakeFirstTimeCallout(CalloutKind::Turret, *child, false, turretCallout);
            if (turret->isSequenceTransition) {
                multiSequenceEnabled = true;
                // The highest transition number counts: turrets flagged with 1 and 2 give a
                // sequenceCount of 2, and MoveToNextTransition then reports completion only when
                // currentSequence has reached 2.
                sequenceCount = std::max(sequenceCount, turret->transitionSequenceNumber);
            }
        }
        // TakesPart is inside the condition so that a gem left out is neither initialised nor
        // listed, and DeployTurrets never sets its mode. Bombs follow the same rule.
        if (auto* gem = object.GetComponent<GemController>(); gem && TakesPart(*gem, manager)) {
            gem->InitGem(*this);
            gems.emplace_back(gem);
        }
        if (auto* bomb = object.GetComponent<BombController>(); bomb && TakesPart(*bomb, manager)) {
            bomb->InitBomb(*this);
            bombs.emplace_back(bomb);
            MakeFirstTimeCallout(CalloutKind::Bomb, *child, false, bombCallout);
        }
        if (auto* hole = object.GetComponent<HoleController>()) {
            hole->InitHole(*this);
            if (hole->HoleMesh) {
                platform::MeshRenderer& rim = *hole->HoleMesh;
                // The shared material goes on first, because material() is read from the renderer
                // afterwards and the tint and queue must land on the new one. Without a default
                // material the rim keeps its own and is tinted all the same.
                if (manager.PartDefaultMaterial()) rim.sharedMaterial = manager.PartDefaultMaterial();
                platform::Material& material = rim.material();
                material.SetColor("_Color", colorScheme.partsColor);
                material.renderQueue = kElementRenderQueue;
            }
            holes.emplace_back(hole);
            MakeFirstTimeCallout(CalloutKind::Hole, *child, false, holeCallout);
        }
        if (auto* waypoint = object.GetComponent<WaypointController>()) {
            waypoint->InitWaypoint(*this);
            waypoints.emplace_back(waypoint);
            MakeFirstTimeCallout(CalloutKind::Waypoint, *child, true, waypointCallout);
        }
        if (auto* triggers = object.GetComponent<EscapeTriggerController>()) {
            escapeTriggers = triggers;
            triggers->InitTriggers(*this);
        }
        if (auto* wheel = object.GetComponent<RollerWheelController>()) wheel->InitRollerWheel(*this);
    }

    // Reparenting waits until the walk is over: taking a child out of the level during it would
    // shift the indices and skip elements. HideElementsForClear later looks at the parent to tell
    // which portals stay with a part.
    for (const auto& portal : portals) {
        if (portal && portal->attachTo) portal->transform().SetParent(portal->attachTo.get(), true);
    }

    if (auto* own = gameObject().GetComponent<TutorialController>()) {
        tutorial = own;
        own->InitTutorial();
    }

    if (manager.PartDefaultMaterial()) {
        for (const auto& part : levelParts) part->SetSkinMaterial(manager.PartDefaultMaterial());
    }
    // Colouring comes after the skin material is set, as a colour put on the earlier material
    // would be lost with it.
    SetPartMeshColor(colorScheme.partsColor);

    // A single shooter turns the whole level into a shooter level, which changes how DeployTurrets
    // starts the turrets and makes OnTurretComplete ignore its reports. The mode has to be settled
    // before the sequence markers are dealt with below.
    for (const auto& turret : turrets) {
        if (turret && turret->mode == TurretMode::Shooter) {
            levelTurretMode = TurretMode::Shooter;
            turret->SetUpShooter();
        }
    }

    if (levelTurretMode == TurretMode::ScaleUp) ClearAllSequenceSprites();

    if (enableSplats) manager.ShowSplats(true, splatID, colorScheme.splatColor);
    else manager.ShowSplats(false, 0, kWhite);

    // A moveLimit of 0 or less means no limit, even with limits enabled in the manager. The else
    // branch also switches the controls off, so they do not stay on from a level that had a limit.
    if (manager.MoveLimitsEnabled() && moveLimit >= 1) {
        enforcingMoveLimit = true;
        remainingMoves = moveLimit;
        manager.EnableMoveLimitControls(true);
    } else {
        enforcingMoveLimit = false;
        manager.EnableMoveLimitControls(false);
    }

    // The triggers are initialised during the walk and only then switched off; they start the
    // level inactive.
    if (escapeTriggers) escapeTriggers->gameObject().SetActive(false);
    // DoPortalColorCycle reads the first portal, so it must not be started with an empty list.
    if (!portals.empty()) DoPortalColorCycle(true);
}

// With once set, the callout already held in the field blocks further ones, so a level with three
// portals under it gets one portal callout at most. Without it each element asks the manager
// again, and the field keeps the latest result.
void LevelController::MakeFirstTimeCallout(CalloutKind kind, const platform::Transform& element, bool once,
                                           platform::Ref<BombCalloutController>& callout) {
    if (!gameManager || (once && callout) || !gameManager->ShowsFirstTimeCallout(kind)) return;
    callout = gameManager->InstantiateCallout(kind, element.position(), *this);
}

// Velocity correctors are enabled on shooter levels only, and there only the turrets of the
// current sequence deploy, all without delay. Gems and bombs change mode last, after the turrets
// have been told to start.
void LevelController::DeployTurrets() {
    const bool shooterLevel = levelTurretMode == TurretMode::Shooter;
    for (const auto& part : levelParts) {
        if (!part) continue;
        part->EnableFinalCollider();
        if (shooterLevel) part->EnableVelocityCorrectors(true);
    }
    if (shooterLevel) {
        for (BallTurretController* turret : GetTurretsForSequence(currentSequence)) turret->Deploy(0.0f);
    } else {
        // Start times are staggered by list position: with a turretsDelay of 0.2 the turrets get
        // 0, 0.2 and 0.4. An empty entry keeps its slot, so the ones after it still start at their
        // own place in the order.
        for (std::size_t i = 0; i < turrets.size(); ++i)
            if (turrets[i]) turrets[i]->Deploy(turretsDelay * static_cast<float>(i));
    }
    for (const auto& gem : gems)
        if (gem) gem->SetGemMode(GemController::GemBehaviorMode::BallsDeploying);
    for (const auto& bomb : bombs)
        if (bomb) bomb->SetBombMode(BombController::BombBehaviorMode::BallsDeploying);
}

// White for a place the scheme has no colour for (the scheme is short, or the turret unknown).
glm::vec4 LevelController::BallColorAt(int place) const {
    const std::vector<glm::vec4>& colors = colorScheme.ballColors;
    if (place < 0 || place >= static_cast<int>(colors.size())) return kWhite;
    return colors[static_cast<std::size_t>(place)];
}

// Hands out colours in call order and wraps at the number of turrets, not of colours. With 4
// turrets and 3 colours the places run 0, 1, 2, 3, 0, and place 3 comes out white.
glm::vec4 LevelController::GetNextBallColor() {
    const glm::vec4 color = BallColorAt(ballColorIndex);
    ballColorIndex += 1;
    if (ballColorIndex >= static_cast<int>(turrets.size())) ballColorIndex = 0;
    return color;
}

// Unlike GetNextBallColor, this depends on the turret and not on the order of calls. In a level
// with sequences the place is counted within the turret's own sequence, so each sequence starts
// again at the first colour; a turret that is not found keeps -1 and gets white.
glm::vec4 LevelController::GetShooterBallColor(const BallTurretController& turret) const {
    int place = -1;
    if (sequenceCount == 0) {
        for (std::size_t i = 0; i < turrets.size(); ++i)
            if (turrets[i].get() == &turret) place = static_cast<int>(i);
    } else {
        const std::vector<BallTurretController*> sequence = GetTurretsForSequence(turret.transitionSequenceNumber);
        for (std::size_t i = 0; i < sequence.size(); ++i)
            if (sequence[i] == &turret) place = static_cast<int>(i);
    }
    return BallColorAt(place);
}

// With sequences, only the shooters numbered 0 are counted, that is those of the opening sequence;
// without them every shooter counts. UpdateLevelBallCount divides the balls by this number.
int LevelController::GetNumberOfShooters() const {
    int count = 0;
    for (const auto& turret : turrets) {
        if (!turret || turret->mode != TurretMode::Shooter) continue;
        if (sequenceCount != 0 && turret->transitionSequenceNumber != 0) continue;
        count += 1;
    }
    return count;
}

std::vector<BallTurretController*> LevelController::GetTurretsForSequence(int sequence) const {
    std::vector<BallTurretController*> found;
    for (const auto& turret : turrets)
        if (turret && turret->transitionSequenceNumber == sequence) found.push_back(turret.get());
    return found;
}

// Counts the finished turrets and, when the last one reports, schedules OnLastBallFired. The tween
// is kept in a field so that StopRun can cancel it if the level ends during the delay.
void LevelController::OnTurretComplete() {
    if (levelComplete || levelTurretMode == TurretMode::Shooter) return;
    turretCompleteCount += 1;
    if (turretCompleteCount < static_cast<int>(turrets.size())) return;
    turretCompleteTween = engine()
                              .system<platform::TweenScheduler>()
                              .DelayedCall(turretCompleteCallDelay,
                                           [this] {
                                               if (gameManager) gameManager->OnLastBallFired();
                                           })
                              .SetUnscaled()
                              .SetTarget(*this);
}

// The comparison is with ballCount, which UpdateLevelBallCount can change during the run, so the
// target here is the current number of balls and not the starting one.
void LevelController::OnBallCapturedInHole() {
    if (gameManager) gameManager->PlaySound(SoundType::BallInHole);
    ballCapturedInHoleCount += 1;
    if (ballCapturedInHoleCount >= ballCount) OnAllBallsCapturedInHoles();
}

// The verdict is fixed now, by the waypoints, but reported after levelCompleteDelay. The balls are
// deactivated at once, without waiting for that delay.
void LevelController::OnAllBallsCapturedInHoles() {
    if (levelComplete || !gameManager) return;
    auto& tweens = engine().system<platform::TweenScheduler>();
    // This call is more than a query: it also makes each waypoint that was not hit show itself as
    // missed, so it belongs only where the result is final.
    if (AllWaypointsHit()) {
        tweens.DelayedCall(levelCompleteDelay, [this] { gameManager->OnLevelComplete(); }).SetUnscaled().SetTarget(*this);
    } else {
        levelFailedForMissedWaypoint = true;
        tweens.DelayedCall(levelCompleteDelay, [this] { gameManager->OnLevelFail(); }).SetUnscaled().SetTarget(*this);
    }
    gameManager->DeactivateAllBalls();
}

// The last ball takes the other path and returns early, so it gives the heavy forced haptic of
// OnAllBallsCapturedByReceivers instead of the soft or medium one for a single ball.
void LevelController::OnBallCapturedByReceiver(ReceiverMode receiverMode) {
    ballCapturedByReceiverCount += 1;
    if (gameManager) gameManager->PlaySound(SoundType::BallInHole);
    if (ballCapturedByReceiverCount >= ballCount) {
        OnAllBallsCapturedByReceivers();
        return;
    }
    if (gameManager)
        gameManager->DoHaptic(receiverMode == ReceiverMode::Pipe ? platform::HapticKind::SoftImpact
                                                                 : platform::HapticKind::MediumImpact);
}

void LevelController::OnAllBallsCapturedByReceivers() {
    if (gameManager) gameManager->DoHapticForce(platform::HapticKind::HeavyImpact);
    MoveToNextTransition();
}

// Part movement is locked before anything else, so the player cannot shift parts during the
// completion delay. A level without sequences has a sequenceCount of 0, and with currentSequence
// at 0 the test 1 > 0 completes it straight away.
void LevelController::MoveToNextTransition() {
    if (!gameManager) return;
    gameManager->LockPartMovement();
    if (currentSequence + 1 > sequenceCount) {
        engine()
            .system<platform::TweenScheduler>()
            .DelayedCall(levelCompleteDelay, [this] { gameManager->OnLevelComplete(); })
            .SetUnscaled()
            .SetTarget(*this);
    }
}

// Reaching zero fails the level at once, without the delay used for the other verdicts, and leaves
// the turrets as they are.
void LevelController::UpdateLevelBallCount(int newCount) {
    ballCount = newCount;
    if (newCount <= 0) {
        levelFailedForNoMoreBalls = true;
        if (gameManager) gameManager->OnLevelFail();
        return;
    }
    if (sequenceCount < 1) return;
    const int shooters = GetNumberOfShooters();
    // Integer division: 7 balls over 2 shooters gives a share of 3. The check for zero shooters
    // prevents a division by zero.
    const int share = shooters > 0 ? ballCount / shooters : 0;
    // Only turrets of sequences still to come are changed; those of the current or an earlier one
    // keep their count.
    for (const auto& turret : turrets)
        if (turret && turret->transitionSequenceNumber > currentSequence) turret->shooterBallCount = share;
}

// The loop does not stop at the first miss, so that every missed waypoint is shown. A level with
// no waypoints passes, since 0 >= 0 holds.
bool LevelController::AllWaypointsHit() {
    std::size_t hit = 0;
    for (const auto& waypoint : waypoints) {
        if (!waypoint) continue;
        if (waypoint->hasBeenTriggered) hit += 1;
        else waypoint->ShowMissedWaypoint();
    }
    return hit >= waypoints.size();
}

void LevelController::OnLevelWon() {
    StopRun();
    for (const auto& hole : holes)
        if (hole) hole->ShowConfetti();
}

void LevelController::OnLevelFailed() { StopRun(); }

// levelComplete is set first, so reports that arrive while the shooters are being cancelled
// already find the run over. Killing the pending tween keeps OnLastBallFired from reaching the
// manager after the level has ended.
void LevelController::StopRun() {
    levelComplete = true;
    turretCompleteTween.Kill();
    for (const auto& turret : turrets)
        if (turret && turret->mode == TurretMode::Shooter) turret->CancelShooter();
}

void LevelController::ClearAllSequenceSprites() {
    if (!gameManager) return;
    for (const auto& marker : gameManager->SequenceStartSprites())
        if (marker) marker->SetActive(false);
    for (const auto& marker : gameManager->SequenceEndSprites())
        if (marker) marker->SetActive(false);
}

// Each call starts one half of the pulse and schedules the next with the direction reversed, so
// the cycle keeps itself going for as long as its delayed calls run. Inactive portals are skipped
// this time but looked at again on the next call, so one activated later joins in then.
void LevelController::DoPortalColorCycle(bool forward) {
    auto& tweens = engine().system<platform::TweenScheduler>();
    for (const auto& portal : portals)
        if (portal && portal->portalIsActive) TweenPortalColors(tweens, *portal, forward);
    // The first portal paces the cycle, active or not.
    const float wait = (portals.front() ? portals.front()->pulseDuration : 0.0f) + kPortalCycleGap;
    tweens.DelayedCall(wait, [this, forward] { DoPortalColorCycle(!forward); }).SetUnscaled().SetTarget(*this);
}

// Tints the meshes listed in each part, not the part object itself; entries without a renderer are
// passed over.
void LevelController::SetPartMeshColor(const glm::vec4& color) {
    for (const auto& part : levelParts) {
        if (!part) continue;
        for (const auto& mesh : part->meshes) {
            if (!mesh) continue;
            if (auto* renderer = mesh->gameObject().GetComponent<platform::MeshRenderer>())
                renderer->material().SetColor("_Color", color);
        }
    }
}

// The comparison is strict: 1.2 matches 1.0, but 1.25 does not, as the difference equals the
// tolerance.
bool LevelController::IsApproximately(float a, float b) { return std::fabs(a - b) < kPositionTolerance; }

// Two tests are combined. If condition groups exist, at least one must hold in full; after that
// every part with its own completion condition must be in place too. A level with neither is not
// solved. The result is also stored in levelPartsAreInCompletePosition, on each way out.
bool LevelController::AreCompletionConditionsMet() {
    bool solved = false;
    if (!completionConditionGroups.empty()) {
        bool groupHolds = false;
        for (const CompletionConditionGroup& group : completionConditionGroups) {
            bool all = true;
            // Within a group all conditions must hold, and one without a part fails its group.
            // Between groups one is enough: if the first fails and the second holds, the third is
            // not looked at.
            for (const CompletionCondition& condition : group.condition) {
                if (!condition.part ||
                    !IsApproximately(condition.part->GetPartPositionValue(), condition.completionValue)) {
                    all = false;
                    break;
                }
            }
            if (all) {
                groupHolds = true;
                break;
            }
        }
        if (!groupHolds) {
            levelPartsAreInCompletePosition = false;
            return false;
        }
        solved = true;
    }

    bool examined = false;
    for (const auto& part : levelParts) {
        if (!part || !part->enableCompletionConditions) continue;
        // In a level with sequences, parts of other sequences are left out, so they cannot block
        // the current one.
        if (multiSequenceEnabled && part->sequenceNumber != currentSequence) continue;
        examined = true;
        if (!part->IsPartInCompletedPosition()) {
            levelPartsAreInCompletePosition = false;
            return false;
        }
    }
    // If no part was examined, the result of the groups stands; without this flag a level with
    // nothing to check would count as solved.
    if (examined) solved = true;

    levelPartsAreInCompletePosition = solved;
    return solved;
}

// The tutorial hears of the move first, then the manager, and only then does the counter fall.
// OnPartMoveComplete therefore still sees the count from before this move, while
// OnRemainingMovesCountChanged sees the new one, which stops at 0.
void LevelController::OnPartMovedByPlayer(MovablePartController& part) {
    if (tutorial) tutorial->OnUserPartRepositionComplete(part);
    if (!gameManager) return;
    gameManager->OnPartMoveComplete();
    if (enforcingMoveLimit) {
        if (remainingMoves > 0) remainingMoves -= 1;
        gameManager->OnRemainingMovesCountChanged();
    }
}

void LevelController::OnAllTutorialStepsComplete() {
    if (gameManager) gameManager->OnTutorialStepsComplete();
}

// Clears the level in three chained steps: parts rise during the first half, fly outward during
// the second, then are switched off. With a duration of 1 the flight starts at 0.55 and the parts
// go at 1.1, so the whole takes slightly longer than asked. Colliders are turned off first, so
// moving parts touch nothing.
void LevelController::AnimatePartsOutOfScene(float duration) {
    HideElementsForClear();
    const float half = duration * 0.5f;
    auto& tweens = engine().system<platform::TweenScheduler>();
    for (const auto& part : levelParts) {
        if (!part) continue;
        part->DisableAllColliders();
        tweens.MoveY(part->transform(), kPartsOutHeight, half).SetEase(platform::Ease::InOutQuad);
    }
    tweens.DelayedCall(half + kPartsOutStepGap, [this, half] { AnimatePartsOutOfSceneStep2(half); })
        .SetUnscaled()
        .SetTarget(*this);
}

// Everything but the parts goes at once; pipe-end covers join here as the level gains them. A portal riding on a part stays with its part and leaves with it.
void LevelController::HideElementsForClear() {
    HideAll(turrets);
    HideAll(gems);
    HideAll(bombs);
    HideAll(holes);
    HideAll(waypoints);
    for (const auto& portal : portals)
        if (portal && portal->transform().parent() == &transform()) portal->gameObject().SetActive(false);
}

void LevelController::AnimatePartsOutOfSceneStep2(float duration) {
    auto& tweens = engine().system<platform::TweenScheduler>();
    for (const auto& part : levelParts) {
        if (!part || !part->gameObject().activeInHierarchy()) continue;
        platform::Transform& t = part->transform();
        const glm::vec3 p = t.position();
        // The fallback direction serves a part standing exactly on the vertical axis: its flat
        // offset has no length and cannot be normalised.
        glm::vec3 target{kPartsOutDistance, 1.0f, 0.0f};
        if (p.x != 0.0f || p.z != 0.0f) {
            // Height is left out of the direction, so parts fly out level. A part at (3, 5, 4) has
            // the direction (0.6, 0, 0.8) and goes to (15, 5, 20).
            const glm::vec3 out = glm::normalize(glm::vec3(p.x, 0.0f, p.z));
            target = p + out * kPartsOutDistance;
        }
        tweens.Move(t, target, duration).SetEase(platform::Ease::InQuad);
    }
    tweens.DelayedCall(duration + kPartsOutStepGap, [this] { AnimatePartsOutOfSceneStep3(); })
        .SetUnscaled()
        .SetTarget(*this);
}

// Runs after the flight has ended, so the parts vanish at their far positions. Portals riding on
// them are children and disappear with them.
void LevelController::AnimatePartsOutOfSceneStep3() {
    for (const auto& part : levelParts)
        if (part) part->gameObject().SetActive(false);
}

}  // namespace ballroute
