// A piece of a level that the player drags before Go: it turns about its vertical axis (Rotate)
// or runs along its own x axis (Slide), stops at obstacles on layer 8 while dragged, and snaps to
// steps of snapFrequency when released. Its position value is its world yaw in degrees, or its
// signed offset along its rail from where the level placed it.
//
// Right means larger yaw for a rotate part and the part's own +x for a slide part.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "level/raycast_result.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/resources/enum_names.h"
#include "platform/resources/field_range.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_handle.h"

namespace platform {
class Collider;
class GameObject;
class Material;
class Transform;
}  // namespace platform

namespace ballroute {

class BallVelocityCorrectController;
class LevelController;
class MovablePartMeshController;

class MovablePartController final : public platform::Component {
public:
    enum class MovableType { Rotate = 0, Slide = 1 };
    enum class MoveDirection { Left = 0, Right = 1 };
    friend constexpr auto EnumNames(MovableType) {
        return std::array{platform::EnumName<MovableType>{MovableType::Rotate, "Rotate"},
                          platform::EnumName<MovableType>{MovableType::Slide, "Slide"}};
    }
    friend constexpr auto EnumNames(MoveDirection) {
        return std::array{platform::EnumName<MoveDirection>{MoveDirection::Left, "Left"},
                          platform::EnumName<MoveDirection>{MoveDirection::Right, "Right"}};
    }

    MovableType movableType = MovableType::Rotate;
    // Direction of the latest drag step, as CheckRaycasts found it.
    MoveDirection moveDirection = MoveDirection::Left;
    // The first mesh's material is the one a flash restores.
    std::vector<platform::Ref<MovablePartMeshController>> meshes;
    // Shown only while a shooter level's balls run.
    std::vector<platform::Ref<BallVelocityCorrectController>> velocityCorrectors;
    std::vector<platform::Ref<platform::GameObject>> directionalSprites;
    // Replaces the mesh colliders while balls run, when present.
    platform::Ref<platform::GameObject> finalCollider;
    platform::Ref<platform::GameObject> ContainmentTriggersParent;
    bool MovementDisabled = false;
    bool enableCompletionConditions = false;
    bool autoAddStartPositionAsCompletionCondition = false;
    std::vector<float> completionConditions;
    int sequenceNumber = 0;
    bool limitMovement = false;
    // Degrees below yaw 0 / above yaw 0 for a rotate part; units along -x / +x for a slide part.
    float limitLeftMovementAmount = 90.0f;
    float limitRightMovementAmount = 90.0f;
    float snapFrequency = 15.0f;
    // How far the part stops short of an obstacle.
    float raycastOriginPadding = 0.1f;
    platform::Ease snapEase = platform::Ease::InQuad;
    float snapDuration = 0.1f;
    // The level load that made this part; the game manager hides parts of other loads.
    int instantiatedInLevelIndex = 0;
    platform::Ref<LevelController> level;
    float snapShotRotation = 0.0f;
    // Relative to the level root, which stands at the origin.
    glm::vec3 snapShotPosition{0.0f};
    // World position at initialisation: the origin of the slide rail.
    glm::vec3 initialPartPosition{0.0f};
    std::shared_ptr<platform::Material> defaultMaterial;
    MoveDirection lastRotationDirection = MoveDirection::Left;
    float minRotationToCheckMoveDirection = 0.01f;
    std::vector<platform::Ref<platform::Collider>> disabledColliders;

    template <class V>
    void fields(V& v) {
        v("movableType", movableType);
        v("moveDirection", moveDirection);
        v("meshes", meshes);
        v("velocityCorrectors", velocityCorrectors);
        v("directionalSprites", directionalSprites);
        v("finalCollider", finalCollider);
        v("ContainmentTriggersParent", ContainmentTriggersParent);
        v("MovementDisabled", MovementDisabled);
        v("enableCompletionConditions", enableCompletionConditions);
        v("autoAddStartPositionAsCompletionCondition", autoAddStartPositionAsCompletionCondition);
        v("completionConditions", completionConditions);
        v("sequenceNumber", sequenceNumber);
        v("limitMovement", limitMovement);
        v("limitLeftMovementAmount", limitLeftMovementAmount);
        v("limitRightMovementAmount", limitRightMovementAmount);
        // Degrees or rail units per step: a step of 0 would snap to NaN.
        v("snapFrequency", snapFrequency, platform::Range(0.01f, 360.0f));
        v("raycastOriginPadding", raycastOriginPadding);
        v("snapEase", snapEase);
        v("snapDuration", snapDuration);
        v("instantiatedInLevelIndex", instantiatedInLevelIndex);
        v("level", level);
        v("snapShotRotation", snapShotRotation);
        v("snapShotPosition", snapShotPosition);
        v("initialPartPosition", initialPartPosition);
        v("defaultMaterial", defaultMaterial);
        v("lastRotationDirection", lastRotationDirection);
        v("minRotationToCheckMoveDirection", minRotationToCheckMoveDirection);
        v("disabledColliders", disabledColliders);
    }

    void InitPart(LevelController& owner);
    void TakePreMoveSnapShot();
    MoveDirection GetMoveDirection();
    MoveDirection GetMoveDirectionForValues(MovableType type, float currentValue, float newValue);
    void ApplyLimits();
    // Whether the movement limits allow this position value (for a rotate part, a yaw from 0 to 360).
    bool AllowsPositionValue(float value) const;
    // Stops the part at the nearest obstacle its sweeps met; true only for a rotate part that hit.
    bool CheckRaycasts();
    bool TestForSnapCollision(MoveDirection raycastDirection);
    void ApplySnap(bool blockLeftMovement, bool blockRightMovement);
    void OnPartBlockingTurret();
    void OnDisabledPartTouched();
    void SetSkinMaterial(const std::shared_ptr<platform::Material>& mat);
    platform::Transform* GetFirstRightRaycast() const;
    void EnableVelocityCorrectors(bool enabled);
    void EnableFinalCollider();
    void DisableFinalCollider();
    void DisableAllColliders();
    float GetPartPositionValue() const;
    bool IsPartInCompletedPosition() const;

    // Puts a slide part at rail offset value, on its rail line.
    void SetRailOffset(float value);
    // Sets a rotate part's world yaw, keeping its other angles.
    void SetYaw(float yaw);

private:
    void SnapComplete();
    void Flash(int cycles, float interval);
    void StopTweens();
    std::shared_ptr<platform::Material> WarningMaterial() const;

    // Reused by every drag step, so that the sweeps allocate nothing once warmed up.
    std::vector<RaycastResult> sweepResults_;
    // The running warning flash, if any: one at a time.
    platform::SequenceHandle flash_;
};

}  // namespace ballroute
