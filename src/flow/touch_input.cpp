/*
 * Turns the pointer into drags of the level's movable parts. A press finds a part and grabs it,
 * every held frame moves it and tests it for collisions, and the release hands it back to the
 * level and snaps it. touchedPart carries the part from one frame to the next, and the block flags
 * remember the side on which it ran into something. Once a move has finished, the code decides
 * whether Go is shown or pressed by itself. It also keeps the remaining-moves text and the
 * out-of-moves warning.
 */
#include "flow/touch_input.h"

#include <optional>
#include <string>

#include "flow/game_manager.h"
#include "flow/interface_visibility.h"
#include "level/level_controller.h"
#include "level/movable_part_controller.h"
#include "level/movable_part_mesh_controller.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/image.h"
#include "platform/canvas/text.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/tween/tween_scheduler.h"

namespace ballroute {
namespace {

using MoveDirection = MovablePartController::MoveDirection;
using MovableType = MovablePartController::MovableType;

constexpr std::size_t kNearestPartProbe = 7;
constexpr float kProbeHeight = 0.5f;
// Eight casts, each 45 degrees on from the last, cover the full turn: 8 * 45 = 360.
constexpr int kProbeDirections = 8;
constexpr float kProbeTurn = 45.0f;
// Start value of the nearest-part search. A hit counts only when it is nearer than this, so
// maxDistanceToFindNearestPart must stay below it.
constexpr float kNoPartFound = 100.0f;
constexpr int kSkipButtonFromLevel = 5;
constexpr int kRestartButtonFromLevel = 10;
constexpr glm::vec4 kWarningColor{1.0f, 0.0f, 0.0f, 1.0f};
constexpr float kWarningFadeDelay = 1.0f;
constexpr float kWarningFadeDuration = 1.0f;
constexpr const char* kRemainingMoves = "Remaining moves: ";

// The collider sits on the mesh object, and the part is reached through the mesh's parentPart.
// Returns null for a null collider or one that belongs to no part, so a caller can pass whatever a
// ray has hit.
MovablePartController* PartOfCollider(const platform::Collider* collider) {
    if (!collider) return nullptr;
    auto* mesh = collider->gameObject().GetComponent<MovablePartMeshController>();
    return mesh ? mesh->parentPart.get() : nullptr;
}

}  // namespace

void TouchInput::Update() {
    auto* input = engine().FindSystem<platform::Input>();
    if (!input) return;
    if (allowPartMovement && !game_.settingsPanel.popupOpen) {
        auto* canvas = engine().FindSystem<platform::CanvasSystem>();
        // Only the press asks about the interface: a drag may cross it.
        if (input->pointerDown() && !(canvas && canvas->IsOverInterface(input->pointerPosition()))) PressPart();
        // The three checks run in order within one frame, so a part grabbed by this frame's press
        // can already be moved, and even released, in the same frame.
        if (input->pointerHeld() && touchedPart) HoldPart();
        if (input->pointerUp() && touchedPart) ReleasePart();
    } else if (game_.currentLevel && game_.currentLevel->enforcingMoveLimit && game_.currentLevel->remainingMoves == 0 &&
               input->pointerUp()) {
        // With allowPartMovement off and no moves left, each lift of the finger replays the
        // warning until the level is complete.
        OnRemainingMovesCountChanged();
    }
}

void TouchInput::PressPart() {
    if (game_.loading.panelStart && game_.loading.panelStart->activeSelf() && game_.loading.currentLevelIndex != 0)
        SetShown(game_.loading.panelStart, false);
    // The strip belongs to the moment between levels; play takes the screen from the first touch.
    if (game_.loading.enableBonusLevels) SetShown(game_.bonusProgress.bonusLevelProgressControlsContainer, false);
    // Cleared before any of the early returns below, so a press that finds nothing leaves no part
    // held and no side blocked from the drag before.
    partCollisionOcurred = false;
    blockLeftMovement = false;
    blockRightMovement = false;
    touchedPart = nullptr;
    if (!game_.cam) return;

    auto& physics = engine().system<platform::PhysicsWorld>();
    const platform::Ray ray = game_.cam->ScreenPointToRay(engine().system<platform::Input>().pointerPosition());
    const auto hit = physics.Raycast(ray, platform::PhysicsWorld::kMaxRayDistance, platform::kAllLayers);
    if (!hit) return;

    MovablePartController* candidate = nullptr;
    // A direct hit on a part's mesh wins. The search around the point is only for presses that
    // land on something else.
    if (hit->collider && hit->collider->gameObject().GetComponent<MovablePartMeshController>()) {
        candidate = PartOfCollider(hit->collider);
    } else {
        initialTouchPoint = hit->point;
        candidate = FindNearestPart(hit->point);
    }
    if (!candidate) return;
    // A disabled part is told of the touch but not grabbed. touchedPart stays null, so the hold
    // and the release pass it by.
    if (candidate->MovementDisabled) {
        candidate->OnDisabledPartTouched();
        return;
    }
    // Stands as the grab point if the ray in GrabPart misses the touch plane.
    initialTouchPoint = hit->point;
    GrabPart(*candidate);
}

void TouchInput::GrabPart(MovablePartController& part) {
    touchedPart = &part;
    game_.hand.HideForDrag();
    game_.PlaySound(SoundType::PartMoveStart);
    game_.DoHaptic(platform::HapticKind::LightImpact);
    // Has to come before TouchPlanePoint below, which casts its ray at this plane.
    SetShown(topTouchPlane, true);
    // The hold measures the finger on the touch plane, so the grab does too: measured where the
    // press ray met the part (or the floor), a press that never moves would already turn the part
    // (by tens of degrees near its pivot) or shift it.
    if (const auto onPlane = TouchPlanePoint()) initialTouchPoint = *onPlane;
    platform::Transform& partTransform = part.transform();
    if (part.movableType == MovableType::Slide) {
        // Taken at the part's own height, so that the height of the touch plane does not enter the
        // offset.
        const glm::vec3 grab{initialTouchPoint.x, partTransform.position().y, initialTouchPoint.z};
        initialTouchLocalXOffset = partTransform.InverseTransformPoint(grab).x;
    } else if (userPartInterface) {
        platform::Transform& pivot = *userPartInterface;
        // The pivot is placed and turned towards the finger before the part is hung under it. In
        // the other order, the LookAt would already turn the part at the grab.
        pivot.SetPosition(partTransform.position());
        pivot.LookAt({initialTouchPoint.x, pivot.position().y, initialTouchPoint.z});
        partTransform.SetParent(&pivot);
    }
}

std::optional<glm::vec3> TouchInput::TouchPlanePoint() {
    if (!game_.cam || !topTouchPlane) return std::nullopt;
    const platform::Ray ray = game_.cam->ScreenPointToRay(engine().system<platform::Input>().pointerPosition());
    // Brings the physics world up to date with transforms changed earlier in the frame before the
    // cast.
    engine().system<platform::PhysicsWorld>().SyncTransforms();
    const auto hit = topTouchPlane->Raycast(ray, platform::PhysicsWorld::kMaxRayDistance);
    if (!hit) return std::nullopt;
    return hit->point;
}

// Moves the part first, then takes the move back if its direction is blocked, then applies the
// limits and tests for collisions. A frame whose ray misses the plane leaves the part where it
// was.
void TouchInput::HoldPart() {
    MovablePartController& part = *touchedPart;
    const auto onPlane = TouchPlanePoint();
    if (!onPlane) return;

    currentTouchPoint = *onPlane;
    part.TakePreMoveSnapShot();
    platform::Transform& partTransform = part.transform();

    // A collision while moving right blocks further moves right. The first move left passes and
    // lifts that block, so the part can be drawn away from what it hit and then moved right again.
    // The left side works the same way.
    auto blocked = [this](MoveDirection direction) {
        if (direction == MoveDirection::Right && blockRightMovement) return true;
        if (direction == MoveDirection::Left && blockLeftMovement) return true;
        if (direction == MoveDirection::Right) blockLeftMovement = false;
        else blockRightMovement = false;
        return false;
    };

    if (part.movableType == MovableType::Slide) {
        const glm::vec3 before = partTransform.position();
        // The part follows the finger along its own x axis only, keeping the grab offset.
        const glm::vec3 finger{currentTouchPoint.x, before.y, currentTouchPoint.z};
        // Example: grabbed at local x 0.3 with the finger now at 0.5, the part moves 0.2 along its
        // axis. Measured from there the finger is at 0.3 again, so a resting finger gives 0 and no
        // drift.
        const float x = partTransform.InverseTransformPoint(finger).x - initialTouchLocalXOffset;
        partTransform.SetPosition(partTransform.TransformPoint({x, 0.0f, 0.0f}));
        if (blocked(part.GetMoveDirection())) partTransform.SetPosition(before);
    } else if (userPartInterface) {
        platform::Transform& pivot = *userPartInterface;
        // The rotation of the pivot is saved, not that of the part, because the part only turns
        // along with it.
        const glm::quat before = pivot.rotation();
        pivot.LookAt({currentTouchPoint.x, pivot.position().y, currentTouchPoint.z});
        if (blocked(part.GetMoveDirection())) pivot.SetRotation(before);
    }

    part.ApplyLimits();
    // The limits come before the collision test, so the test sees the pose this frame ends with.
    // ReleasePart reads the result of the last held frame.
    partCollisionOcurred = part.CheckRaycasts();
    if (partCollisionOcurred) {
        if (part.moveDirection == MoveDirection::Right) blockRightMovement = true;
        else blockLeftMovement = true;
    }
}

void TouchInput::ReleasePart() {
    if (enableSkip && game_.loading.currentUserFacingLevelNumber >= kSkipButtonFromLevel) SetShown(SkipButton, true);
    if (game_.loading.currentUserFacingLevelNumber >= kRestartButtonFromLevel) SetShown(RestartButton, true);
    MovablePartController& part = *touchedPart;
    // Takes a rotate part off the pivot before it snaps, so that the snap no longer works under
    // the drag pivot.
    if (game_.currentLevel) part.transform().SetParent(&game_.currentLevel->transform());
    if (!partCollisionOcurred) part.ApplySnap(blockLeftMovement, blockRightMovement);
    touchedPart = nullptr;
    SetShown(topTouchPlane, false);
}

// Casts level rays all around a probe above the touch and returns the part with the nearest hit,
// or null. With parts at 1.4 and 0.9, the one at 0.9 wins. Each cast reports one hit, so an object
// in front of a part hides it in that direction.
MovablePartController* TouchInput::FindNearestPart(const glm::vec3& touchPoint) {
    if (utilTransforms.size() <= kNearestPartProbe || !utilTransforms[kNearestPartProbe]) return nullptr;
    platform::Transform& probe = *utilTransforms[kNearestPartProbe];
    probe.SetPositionAndRotation({touchPoint.x, kProbeHeight, touchPoint.z}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    auto& physics = engine().system<platform::PhysicsWorld>();
    float best = kNoPartFound;
    MovablePartController* found = nullptr;
    for (int i = 0; i < kProbeDirections; ++i) {
        const auto hit = physics.Raycast({probe.position(), probe.forward()}, maxDistanceToFindNearestPart,
                                         platform::kDefaultRaycastLayers);
        if (hit && hit->distance < best) {
            if (MovablePartController* part = PartOfCollider(hit->collider)) {
                best = hit->distance;
                found = part;
            }
        }
        probe.Rotate({0.0f, 1.0f, 0.0f}, kProbeTurn, platform::Space::World);
    }
    return found;
}

void TouchInput::OnPartMoveComplete() {
    // Go snaps all parts again, and the ends of those snaps must not show or press Go a second
    // time.
    if (game_.play.goButtonPressed) return;
    // A tutorial that hides Go until solved shows it itself.
    if (game_.hand.TutorialHidesGo()) {
        if (game_.play.enableAutoComplete && game_.play.IsLevelComplete()) game_.play.OnGoButtonPressed();
    } else if (!game_.play.enableAutoComplete) {
        SetShown(game_.play.GoButton, true);
    } else if (game_.play.IsLevelComplete()) {
        game_.play.OnGoButtonPressed();
    }
    if (game_.currentLevel) game_.callouts.HideCallouts(*game_.currentLevel);
}

void TouchInput::SnapAllMovableObjects() {
    if (!game_.currentLevel) return;
    for (const auto& part : game_.currentLevel->levelParts)
        if (part) part->ApplySnap(false, false);
}

void TouchInput::EnableMoveLimitControls(bool enableMoveLimits) {
    SetShown(movesRemainingText, enableMoveLimits);
    if (enableMoveLimits && movesRemainingText && game_.currentLevel)
        movesRemainingText->text = kRemainingMoves + std::to_string(game_.currentLevel->remainingMoves);
}

// Does two jobs, chosen by allowPartMovement. While parts may move it refreshes the count, and at
// 0 it stops movement and shows Go. Called again after that, it plays the warning.
void TouchInput::OnRemainingMovesCountChanged() {
    if (!game_.currentLevel || game_.currentLevel->levelComplete) return;
    if (movesRemainingText) movesRemainingText->text = kRemainingMoves + std::to_string(game_.currentLevel->remainingMoves);
    if (allowPartMovement) {
        if (game_.currentLevel->remainingMoves == 0) {
            allowPartMovement = false;
            SetShown(game_.play.GoButton, true);
        }
        return;
    }
    if (!outOfMovesWarningText) return;
    platform::Text& warning = *outOfMovesWarningText;
    auto& tweens = engine().system<platform::TweenScheduler>();
    // An earlier fade still running would keep lowering the alpha and then hide the text that has
    // just been shown again.
    tweens.KillTweensOf(warning);
    SetShown(outOfMovesWarningText, true);
    // Back to full opacity after an earlier fade. The text then stays for 1 s, fades for 1 s and
    // is hidden after 2 s in all.
    warning.color = kWarningColor;
    tweens.Fade(warning.handle(), [&warning] { return warning.color; },
                [&warning](const glm::vec4& c) { warning.color = c; }, 0.0f, kWarningFadeDuration)
        .SetEase(platform::Ease::InOutQuad)
        .SetDelay(kWarningFadeDelay)
        .OnComplete([this] { SetShown(outOfMovesWarningText, false); });
}

// With touchedPart cleared, ReleasePart no longer runs for the held part, so a part still hanging
// under the pivot has to be given back to the level here.
void TouchInput::ResetControlsAfterSequenceChange() {
    touchedPart = nullptr;
    SetShown(topTouchPlane, false);
    if (!game_.currentLevel || !userPartInterface) return;
    for (const auto& part : game_.currentLevel->levelParts)
        if (part && part->transform().parent() == userPartInterface.get())
            part->transform().SetParent(&game_.currentLevel->transform());
}

}  // namespace ballroute
