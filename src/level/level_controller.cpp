#include "level/level_controller.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "flow/game_manager.h"
#include "level/movable_part_controller.h"
#include "level/movable_part_mesh_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/tween_scheduler.h"

namespace ballroute {
namespace {

constexpr float kPositionTolerance = 0.25f;
// How high the parts rise before they leave, and how far out they go.
constexpr float kPartsOutHeight = 5.0f;
constexpr float kPartsOutDistance = 20.0f;
constexpr float kPartsOutStepGap = 0.05f;

}  // namespace

void LevelController::InitLevel(GameManager& manager, int index) {
    gameManager = &manager;
    levelFailedForMissedWaypoint = false;
    levelFailedForNoMoreBalls = false;
    levelPartsAreInCompletePosition = false;

    colorScheme = isBonusLevel ? manager.GetCurrentBonusLevelColorScheme() : manager.GetCurrentColorScheme();
    if (manager.floor) manager.floor->material().SetColor("_Color", colorScheme.floorColor);

    // Elements are direct children of the root; later issues add their kinds to this walk.
    for (platform::Transform* child : transform().children()) {
        if (auto* part = child->gameObject().GetComponent<MovablePartController>()) {
            if (index >= 1) {
                if (part->instantiatedInLevelIndex != 0) part->gameObject().SetActive(false);
                else part->instantiatedInLevelIndex = index;
            }
            part->InitPart(*this);
            levelParts.emplace_back(part);
        }
    }

    if (manager.partDefaultMaterial) {
        for (const auto& part : levelParts) part->SetSkinMaterial(manager.partDefaultMaterial);
    }
    SetPartMeshColor(colorScheme.partsColor);

    if (manager.enableMoveLimits && moveLimit >= 1) {
        enforcingMoveLimit = true;
        remainingMoves = moveLimit;
        manager.EnableMoveLimitControls(true);
    } else {
        enforcingMoveLimit = false;
        manager.EnableMoveLimitControls(false);
    }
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

bool LevelController::IsApproximately(float a, float b) { return std::fabs(a - b) < kPositionTolerance; }

bool LevelController::AreCompletionConditionsMet() {
    bool solved = false;
    if (!completionConditionGroups.empty()) {
        bool groupHolds = false;
        for (const CompletionConditionGroup& group : completionConditionGroups) {
            bool all = true;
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

void LevelController::OnPartMovedByPlayer(MovablePartController&) {
    if (!gameManager) return;
    gameManager->OnPartMoveComplete();
    if (enforcingMoveLimit) {
        if (remainingMoves > 0) remainingMoves -= 1;
        gameManager->OnRemainingMovesCountChanged();
    }
}

void LevelController::AnimatePartsOutOfScene(float duration) {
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
