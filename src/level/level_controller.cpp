#include "level/level_controller.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "elements/ball_adder_controller.h"
#include "elements/ball_blocker_controller.h"
#include "elements/ball_turret_controller.h"
#include "elements/bomb_callout_controller.h"
#include "elements/bomb_controller.h"
#include "elements/escape_trigger_controller.h"
#include "elements/gem_controller.h"
#include "elements/hole_controller.h"
#include "elements/pipe_end_cover_controller.h"
#include "elements/portal_controller.h"
#include "elements/roller_wheel_controller.h"
#include "elements/waypoint_controller.h"
#include "level/movable_part_controller.h"
#include "level/movable_part_mesh_controller.h"
#include "level/part_motion_hint.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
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
constexpr float kMotionHintMarkShare = 0.4f;
constexpr float kMotionHintPivotShare = 0.7f;
// The next pulse starts a hair after the previous one ends.
constexpr float kPortalCycleGap = 0.01f;
constexpr glm::vec4 kWhite{1.0f};
constexpr const char* kPortalColorProperty = "_Color";

void TweenPortalColors(platform::TweenScheduler& tweens, PortalController& portal, bool forward) {
    const glm::vec4 meshFrom = forward ? portal.meshPulseColor1 : portal.meshPulseColor2;
    const glm::vec4 meshTo = forward ? portal.meshPulseColor2 : portal.meshPulseColor1;
    const glm::vec4 spriteFrom = forward ? portal.spritePulseColor1 : portal.spritePulseColor2;
    const glm::vec4 spriteTo = forward ? portal.spritePulseColor2 : portal.spritePulseColor1;
    const float duration = portal.pulseDuration;
    auto pulse = [&](platform::MeshRenderer* renderer, glm::vec4 from, glm::vec4 to) {
        if (!renderer) return;
        platform::Material& material = renderer->material();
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
                if (part->instantiatedInLevelIndex != 0) object.SetActive(false);
                else part->instantiatedInLevelIndex = index;
            }
            part->InitPart(*this);
            levelParts.emplace_back(part);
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
                sequenceCount = std::max(sequenceCount, turret->transitionSequenceNumber);
            }
        }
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
                if (!ApplyPartSkin(rim)) {
                    if (manager.PartDefaultMaterial()) rim.sharedMaterial = manager.PartDefaultMaterial();
                    rim.material().SetColor("_Color", colorScheme.partsColor);
                }
                rim.material().renderQueue = kElementRenderQueue;
            }
            holes.emplace_back(hole);
            MakeFirstTimeCallout(CalloutKind::Hole, *child, false, holeCallout);
        }
        if (auto* blocker = object.GetComponent<BallBlockerController>()) blocker->InitBallBlocker(*this);
        if (auto* waypoint = object.GetComponent<WaypointController>()) {
            waypoint->InitWaypoint(*this);
            waypoints.emplace_back(waypoint);
            MakeFirstTimeCallout(CalloutKind::Waypoint, *child, true, waypointCallout);
        }
        if (auto* adder = object.GetComponent<BallAdderController>()) adder->InitBallAdder(*this);
        if (auto* triggers = object.GetComponent<EscapeTriggerController>()) {
            escapeTriggers = triggers;
            triggers->InitTriggers(*this);
        }
        if (auto* wheel = object.GetComponent<RollerWheelController>()) wheel->InitRollerWheel(*this);
    }

    for (const auto& portal : portals) {
        if (portal && portal->attachTo) portal->transform().SetParent(portal->attachTo.get(), true);
    }

    if (auto* own = gameObject().GetComponent<TutorialController>()) {
        tutorial = own;
        own->InitTutorial();
    }

    if (UsesPartSkin()) {
        for (const auto& part : levelParts) part->SetSkinMaterial(manager.GetActivePartSkin());
    } else {
        if (manager.PartDefaultMaterial()) {
            for (const auto& part : levelParts) part->SetSkinMaterial(manager.PartDefaultMaterial());
        }
        SetPartMeshColor(colorScheme.partsColor);
    }

    for (const auto& turret : turrets) {
        if (turret && turret->mode == TurretMode::Shooter) {
            levelTurretMode = TurretMode::Shooter;
            turret->SetUpShooter();
        }
    }

    if (levelTurretMode == TurretMode::Shooter) {
        SetUpSequenceSpritesForSequence();
        MakePipeEndCovers();
    } else {
        ClearAllSequenceSprites();
    }

    if (enableSplats) manager.ShowSplats(true, splatID, colorScheme.splatColor);
    else manager.ShowSplats(false, 0, kWhite);

    MakePartMotionHints();

    if (manager.MoveLimitsEnabled() && moveLimit >= 1) {
        enforcingMoveLimit = true;
        remainingMoves = moveLimit;
        manager.EnableMoveLimitControls(true);
    } else {
        enforcingMoveLimit = false;
        manager.EnableMoveLimitControls(false);
    }

    if (escapeTriggers) escapeTriggers->gameObject().SetActive(false);
    if (!portals.empty()) DoPortalColorCycle(true);
}

void LevelController::MakeFirstTimeCallout(CalloutKind kind, const platform::Transform& element, bool once,
                                           platform::Ref<BombCalloutController>& callout) {
    if (!gameManager || (once && callout) || !gameManager->ShowsFirstTimeCallout(kind)) return;
    callout = gameManager->InstantiateCallout(kind, element.position(), *this);
}

void LevelController::DeployTurrets() {
    const bool shooterLevel = levelTurretMode == TurretMode::Shooter;
    if (partMotionHints) partMotionHints->SetActive(false);
    for (const auto& part : levelParts) {
        if (!part) continue;
        part->EnableFinalCollider();
        if (shooterLevel) part->EnableVelocityCorrectors(true);
    }
    if (shooterLevel) {
        OpenPipeEndCoversForSequence();
        for (BallTurretController* turret : GetTurretsForSequence(currentSequence)) turret->Deploy(0.0f);
    } else {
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

glm::vec4 LevelController::GetNextBallColor() {
    const glm::vec4 color = BallColorAt(ballColorIndex);
    ballColorIndex += 1;
    if (ballColorIndex >= static_cast<int>(turrets.size())) ballColorIndex = 0;
    return color;
}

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

void LevelController::OnBallCapturedInHole() {
    if (gameManager) gameManager->PlaySound(SoundType::BallInHole);
    ballCapturedInHoleCount += 1;
    if (ballCapturedInHoleCount >= ballCount) OnAllBallsCapturedInHoles();
}

void LevelController::OnAllBallsCapturedInHoles() {
    if (levelComplete || !gameManager) return;
    auto& tweens = engine().system<platform::TweenScheduler>();
    if (AllWaypointsHit()) {
        tweens.DelayedCall(levelCompleteDelay, [this] { gameManager->OnLevelComplete(); }).SetUnscaled().SetTarget(*this);
    } else {
        levelFailedForMissedWaypoint = true;
        tweens.DelayedCall(levelCompleteDelay, [this] { gameManager->OnLevelFail(); }).SetUnscaled().SetTarget(*this);
    }
    gameManager->DeactivateAllBalls();
}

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

void LevelController::MoveToNextTransition() {
    if (!gameManager || sequenceTransitionInProgress) return;
    gameManager->LockPartMovement();
    int next = currentSequence + 1;
    // A sequence without a shooter could never end: the camera passes it by.
    while (next <= sequenceCount && GetTurretsForSequence(next).empty()) ++next;
    if (next > sequenceCount) {
        engine()
            .system<platform::TweenScheduler>()
            .DelayedCall(levelCompleteDelay, [this] { gameManager->OnLevelComplete(); })
            .SetUnscaled()
            .SetTarget(*this);
        return;
    }
    sequenceTransitionInProgress = true;
    gameManager->SlideCameraBaseTo(GetNextTransitionPosition(next),
                                   [level = platform::Ref<LevelController>(this), next] {
                                       if (level) level->TransitionMovementComplete(next);
                                   });
}

glm::vec3 LevelController::GetNextTransitionPosition(int nextTransitionNumber) const {
    float z = gameManager ? gameManager->CameraBasePosition().z : 0.0f;
    for (const auto& turret : turrets) {
        if (!turret || !turret->isSequenceTransition || turret->transitionSequenceNumber != nextTransitionNumber ||
            !turret->transitionEndPosition)
            continue;
        z = std::min(z, turret->transitionEndPosition->position().z);
    }
    return {0.0f, 0.0f, z};
}

void LevelController::TransitionMovementComplete(int newSequenceNumber) {
    sequenceTransitionInProgress = false;
    // A level that failed while the camera moved stays ended.
    if (levelComplete || !gameManager) return;
    ballCapturedByReceiverCount = 0;
    gameManager->AllowPlayForNextSequence();
    ResetControlsForNextSequence();
    currentSequence = newSequenceNumber;
    SetUpSequenceSpritesForSequence();
}

void LevelController::ResetControlsForNextSequence() {
    gameManager->ResetControlsAfterSequenceChange();
    const bool shooterLevel = levelTurretMode == TurretMode::Shooter;
    for (const auto& part : levelParts) {
        if (!part) continue;
        part->DisableFinalCollider();
        if (shooterLevel) part->EnableVelocityCorrectors(false);
    }
    for (const auto& portal : portals)
        if (portal) portal->DisableColliders();
    for (const auto& gem : gems)
        if (gem) gem->SetGemMode(GemController::GemBehaviorMode::PlayerMovingPieces);
    for (const auto& bomb : bombs)
        if (bomb) bomb->SetBombMode(BombController::BombBehaviorMode::PlayerMovingPieces);
    // The parts move again: their marks say how, as before the first Go.
    if (partMotionHints) partMotionHints->SetActive(true);
}

void LevelController::SetUpSequenceSpritesForSequence() {
    ClearAllSequenceSprites();
    if (!gameManager) return;
    const auto& starts = gameManager->SequenceStartSprites();
    const auto& ends = gameManager->SequenceEndSprites();
    std::size_t j = 0;
    std::size_t i = 0;
    auto show = [](const platform::Ref<platform::GameObject>& marker, const platform::Transform& at) {
        if (!marker) return;
        const glm::vec3 p = at.position();
        marker->transform().SetPositionAndRotation({p.x, 0.0f, p.z}, at.rotation());
        marker->SetActive(true);
    };
    for (const auto& turret : turrets) {
        if (!turret) continue;
        if (turret->transitionSequenceNumber == currentSequence && turret->transitionEndPosition) {
            if (j < starts.size()) show(starts[j], *turret->transitionEndPosition);
            j += 1;
        }
        if (turret->transitionSequenceNumber == currentSequence + 1 && turret->receiverPosition) {
            if (i < ends.size()) show(ends[i], *turret->receiverPosition);
            i += 1;
        }
    }
}

void LevelController::MakePipeEndCovers() {
    if (!gameManager) return;
    for (const auto& turret : turrets) {
        if (!turret || !turret->transitionEndPosition) continue;
        PipeEndCoverController* cover = gameManager->InstantiatePipeEndCover(*this);
        if (!cover) return;
        const platform::Transform& end = *turret->transitionEndPosition;
        cover->InitPipeEndCover(*this, end.position(), end.rotation(), turret->transitionSequenceNumber);
        turret->pipeEndCover = cover;
        pipeEndCovers.emplace_back(cover);
    }
}

void LevelController::OpenPipeEndCoversForSequence() {
    for (const auto& cover : pipeEndCovers)
        if (cover && cover->sequence == currentSequence) cover->OpenCover();
}

void LevelController::UpdateLevelBallCount(int newCount) {
    ballCount = newCount;
    if (newCount <= 0) {
        levelFailedForNoMoreBalls = true;
        if (gameManager) gameManager->OnLevelFail();
        return;
    }
    if (sequenceCount < 1) return;
    const int shooters = GetNumberOfShooters();
    const int share = shooters > 0 ? ballCount / shooters : 0;
    for (const auto& turret : turrets)
        if (turret && turret->transitionSequenceNumber > currentSequence) turret->shooterBallCount = share;
}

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

void LevelController::DoPortalColorCycle(bool forward) {
    auto& tweens = engine().system<platform::TweenScheduler>();
    for (const auto& portal : portals)
        if (portal && portal->portalIsActive) TweenPortalColors(tweens, *portal, forward);
    // The first portal paces the cycle, active or not.
    const float wait = (portals.front() ? portals.front()->pulseDuration : 0.0f) + kPortalCycleGap;
    tweens.DelayedCall(wait, [this, forward] { DoPortalColorCycle(!forward); }).SetUnscaled().SetTarget(*this);
}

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

bool LevelController::UsesPartSkin() const {
    return gameManager && !isBonusLevel && gameManager->IsPartUsingSkin() && gameManager->GetActivePartSkin();
}

bool LevelController::ApplyPartSkin(platform::MeshRenderer& renderer) const {
    if (!UsesPartSkin()) return false;
    renderer.sharedMaterial = gameManager->GetActivePartSkin();
    return true;
}

bool LevelController::IsApproximately(float a, float b) { return std::fabs(a - b) < kPositionTolerance; }

bool LevelController::AreCompletionConditionsMet() {
    bool solved = false;
    if (!completionConditionGroups.empty()) {
        bool groupHolds = false;
        for (const CompletionConditionGroup& group : completionConditionGroups) {
            // In a level of several sequences a group is judged on the current sequence's parts:
            // those of later sequences lie out of the player's sight until the camera gets there.
            bool all = true;
            bool counted = false;
            for (const CompletionCondition& condition : group.condition) {
                if (condition.part && multiSequenceEnabled && condition.part->sequenceNumber != currentSequence) continue;
                counted = true;
                if (!condition.part ||
                    !IsApproximately(condition.part->GetPartPositionValue(), condition.completionValue)) {
                    all = false;
                    break;
                }
            }
            if (all && (counted || !multiSequenceEnabled)) {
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
        if (multiSequenceEnabled && part->sequenceNumber != currentSequence) continue;
        examined = true;
        if (!part->IsPartInCompletedPosition()) {
            levelPartsAreInCompletePosition = false;
            return false;
        }
    }
    if (examined) solved = true;

    levelPartsAreInCompletePosition = solved;
    return solved;
}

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

void LevelController::MakePartMotionHints() {
    platform::GameObject& group = engine().scene().CreateGameObject("PartMotionHints", &transform());
    partMotionHints = &group;
    // Quiet marks: between floor and part colour on the floor, nearly floor colour on the part.
    const PartMotionHintStyle style =
        PartMotionHintStyle::Make(glm::mix(colorScheme.floorColor, colorScheme.partsColor, kMotionHintMarkShare),
                                  glm::mix(colorScheme.partsColor, colorScheme.floorColor, kMotionHintPivotShare));
    for (const auto& part : levelParts) {
        if (!part || part->MovementDisabled || !part->gameObject().activeInHierarchy()) continue;
        platform::GameObject& hint = engine().scene().CreateGameObject(part->gameObject().name() + "MotionHint", &group.transform());
        hint.AddComponent<PartMotionHint>().Build(*part, style);
    }
}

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

// Everything but the parts goes at once. A portal riding on a part stays with its part and leaves
// with it.
void LevelController::HideElementsForClear() {
    HideAll(turrets);
    HideAll(pipeEndCovers);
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
        glm::vec3 target{kPartsOutDistance, 1.0f, 0.0f};
        if (p.x != 0.0f || p.z != 0.0f) {
            const glm::vec3 out = glm::normalize(glm::vec3(p.x, 0.0f, p.z));
            target = p + out * kPartsOutDistance;
        }
        tweens.Move(t, target, duration).SetEase(platform::Ease::InQuad);
    }
    tweens.DelayedCall(duration + kPartsOutStepGap, [this] { AnimatePartsOutOfSceneStep3(); })
        .SetUnscaled()
        .SetTarget(*this);
}

void LevelController::AnimatePartsOutOfSceneStep3() {
    for (const auto& part : levelParts)
        if (part) part->gameObject().SetActive(false);
}

}  // namespace ballroute
