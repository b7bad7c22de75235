/*
 * Follows balls through a trigger volume and drives the lights, rotators and door from their
 * comings and goings. The trigger callbacks decide which ball is followed, while Update aims at it
 * and steps the sprite frames. A ball that enters while another is followed is parked, and is
 * taken up when the followed one leaves; with none parked, the wheel shuts down. InitRollerWheel
 * must run first for the container's sprites to be tinted and cycled with the others.
 */
#include "elements/roller_wheel_controller.h"

#include "level/level_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_scheduler.h"

namespace ballroute {
namespace {

constexpr float kReturnDuration = 0.25f;

}  // namespace

void RollerWheelController::InitRollerWheel(LevelController& owner) {
    level_ = &owner;
    if (spritesContainer) {
        for (platform::Transform* child : spritesContainer->children()) {
            if (auto* sprite = child->gameObject().GetComponent<platform::SpriteRenderer>())
                spriteRenderers.emplace_back(sprite);
        }
    }
    // Comes after the gathering above, so that the container's sprites start in the inactive
    // colour too.
    TintSprites(inactivePowerLineColor);
    // Until parts can wear skins the wheel takes the parts' colour of the level's scheme.
    const std::shared_ptr<platform::Material>* partMaterial =
        owner.gameManager ? &owner.gameManager->PartDefaultMaterial() : nullptr;
    for (const auto& mesh : colorMeshes) {
        if (!mesh) continue;
        // Swapped in before the colour is set, because a later swap would replace the material
        // that received the colour.
        if (partMaterial && *partMaterial) mesh->sharedMaterial = *partMaterial;
        mesh->material().SetColor("_Color", owner.colorScheme.partsColor);
    }
}

void RollerWheelController::OnTriggerEnter(platform::Collider& other) {
    if (!other.gameObject().CompareTag("Ball")) return;
    platform::Transform& ball = other.gameObject().transform();
    if (objectBeingTracked) {
        // There is one waiting place, so a third ball takes it over from the second.
        nextObjectToBeTracked_ = &ball;
        return;
    }
    StartTracking(ball);
    Activate();
}

void RollerWheelController::OnTriggerExit(platform::Collider& other) {
    if (!objectBeingTracked || objectBeingTracked.get() != &other.gameObject().transform()) return;
    if (platform::Transform* next = nextObjectToBeTracked_.get()) {
        nextObjectToBeTracked_ = nullptr;
        // Activate is not called here: the lights are already on, and the door tween started for
        // the earlier ball runs on undisturbed.
        StartTracking(*next);
        return;
    }
    objectBeingTracked = nullptr;
    DetachMesh();
    Deactivate();
}

void RollerWheelController::Update() {
    if (platform::Transform* ball = objectBeingTracked.get()) AimAt(*ball);
    if (spritesActive_ && LevelTime() >= nextSpriteUpdateTime) {
        ShowNextFrame();
        // Counted from now, not from the missed due time, so a slow frame never causes a burst of
        // changes. With 0.25 s between frames, a change due at 1.25 but shown at 1.30 puts the
        // next at 1.55.
        nextSpriteUpdateTime = LevelTime() + spriteUpdateFrequency;
    }
}

void RollerWheelController::StartTracking(platform::Transform& ball) {
    objectBeingTracked = &ball;
    // The mesh must be off utilTransform while that is aimed, or it would swing along. If the aim
    // jumps from 30 to 120 degrees here the mesh stays put; when the ball then moves on to 125,
    // the mesh turns by 5.
    DetachMesh();
    AimAt(ball);
    if (rotateMesh && utilTransform) rotateMesh->SetParent(utilTransform.get(), true);
}

void RollerWheelController::DetachMesh() {
    if (rotateMesh) rotateMesh->SetParent(&transform(), true);
}

void RollerWheelController::AimAt(const platform::Transform& ball) {
    if (!utilTransform) return;
    const glm::vec3 from = utilTransform->position();
    // Taken at utilTransform's own height, so that the aim turns about the vertical and never tips
    // up or down.
    const glm::vec3 to{ball.position().x, from.y, ball.position().z};
    // Straight above or below there is no bearing to follow.
    const glm::vec3 offset = to - from;
    // The limit is on the squared distance, so it means 0.00001 units across the ground; nearer
    // than that the last bearing is kept.
    if (offset.x * offset.x + offset.z * offset.z < 1e-10f) return;
    utilTransform->LookAt(to, {0.0f, 1.0f, 0.0f});
}

void RollerWheelController::ShowNextFrame() {
    if (powerLineSprites.empty()) return;
    // The list is public and may have become shorter since the last call, so the saved index is
    // checked before use.
    if (currentSpriteIndex_ >= static_cast<int>(powerLineSprites.size())) currentSpriteIndex_ = 0;
    const std::string& frame = powerLineSprites[static_cast<std::size_t>(currentSpriteIndex_)];
    for (const auto& sprite : spriteRenderers) {
        if (sprite) sprite->sprite = frame;
    }
    // Three frames give 0, 1, 2, 0. Deactivate leaves the index alone, so the next activation
    // carries on in the cycle.
    currentSpriteIndex_ = (currentSpriteIndex_ + 1) % static_cast<int>(powerLineSprites.size());
}

void RollerWheelController::TintSprites(const glm::vec4& color) {
    for (const auto& sprite : spriteRenderers) {
        if (sprite) sprite->color = color;
    }
}

void RollerWheelController::Activate() {
    if (spritesActive_) return;
    TintSprites(ActivePowerLineColor);
    spritesActive_ = true;
    nextSpriteUpdateTime = LevelTime() + spriteUpdateFrequency;
    // Once the door is up only the lights react to balls; the same test in Deactivate keeps the
    // door from coming down.
    if (animationComplete) return;

    // A return started by Deactivate may still be running, and would pull the same transforms the
    // other way.
    KillAnimation();
    auto& tweens = engine().system<platform::TweenScheduler>();
    if (rotators.size() > 0 && rotators[0])
        leftRotationTween_ = tweens.LocalRotate(*rotators[0], {0.0f, 0.0f, rotationDegrees}, animationDuration);
    if (rotators.size() > 1 && rotators[1])
        rightRotationTween_ = tweens.LocalRotate(*rotators[1], {0.0f, 0.0f, -rotationDegrees}, animationDuration);
    if (door) {
        doorRaiseTween_ = tweens.LocalMove(*door, {0.0f, doorRaiseHeight, 0.0f}, animationDuration)
                              .OnComplete([wheel = platform::Ref<RollerWheelController>(this)] {
                                  if (wheel) wheel->animationComplete = true;
                              });
    }
}

void RollerWheelController::Deactivate() {
    if (!spritesActive_) return;
    TintSprites(inactivePowerLineColor);
    spritesActive_ = false;
    nextSpriteUpdateTime = 0.0f;
    if (animationComplete) return;

    KillAnimation();
    auto& tweens = engine().system<platform::TweenScheduler>();
    // There are tween handles for two rotators, so any beyond the second stay untouched, as in
    // Activate.
    for (std::size_t i = 0; i < rotators.size() && i < 2; ++i) {
        if (!rotators[i]) continue;
        platform::TweenHandle back =
            tweens.LocalRotate(*rotators[i], glm::vec3(0.0f), kReturnDuration).SetEase(platform::Ease::InQuad);
        (i == 0 ? leftRotationTween_ : rightRotationTween_) = back;
    }
    // The door goes back to local zero from whatever height it had reached, so its parent has to
    // stand where the closed door belongs.
    if (door)
        doorRaiseTween_ =
            tweens.LocalMove(*door, glm::vec3(0.0f), kReturnDuration).SetEase(platform::Ease::InQuad);
}

void RollerWheelController::KillAnimation() {
    doorRaiseTween_.Kill();
    leftRotationTween_.Kill();
    rightRotationTween_.Kill();
}

float RollerWheelController::LevelTime() const { return static_cast<float>(engine().clock().timeSinceLevelLoad()); }

}  // namespace ballroute
