/*
 * Takes the chute through one end sequence and works out its coins. PrepareForLevel must come
 * first: it resets the counters, picks an obstacle set and remembers the level, whose theme pieces
 * SetToActivePosition then moves aside. When that slide ends, the host is told and the colliders
 * come on. After that each SetBucketValue call compares the catch count with goal and pays at most
 * one coin, so currentCoinRewardCount trails the amount due and catches up over later calls.
 */
#include "endsequence/end_sequence_chute_controller.h"

#include <string>

#include "endsequence/end_sequence_obstacle_set_controller.h"
#include "endsequence/mini_game_host.h"
#include "level/level_controller.h"
#include "level/theme_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/resources/resources.h"
#include "platform/store/settings_store.h"
#include "platform/tween/tween_scheduler.h"
#include "shared/find_game_host.h"

namespace ballroute {
namespace {

constexpr const char* kObstacleSetIndexKey = "ObstacleSetIndex";
constexpr const char* kMainColor = "_Color";
constexpr std::size_t kDoorColorIndex = 3;
constexpr float kTickScale = 0.15f;
constexpr float kSlideInSeconds = 1.0f;
constexpr float kDoorOpenSeconds = 0.75f;
constexpr glm::vec3 kDoorOpenAngles{0.0f, -179.5f, 0.0f};
// The bar is full at this many catches, whatever the goal.
constexpr float kBarFullAt = 100.0f;
constexpr float kGoalPunchSeconds = 0.5f;
constexpr int kGoalPunchVibrato = 5;
constexpr float kGoalPunchElasticity = 0.5f;
constexpr float kGoalShrinkDelay = 3.0f;
constexpr float kGoalShrinkSeconds = 0.25f;
constexpr glm::vec4 kCounterColor{1.0f};

}  // namespace

int EndSequenceCoinsDue(int caught, int goal, int coinsOnGoalMet, int ballsPerExtraCoin) {
    // Integer division drops an unfinished step. With goal 100, 5 coins for the goal and a step of
    // 25, 99 catches give 0, 100 give 5, 130 give 5 + 30 / 25 = 6 and 150 give 7.
    if (caught < goal) return 0;
    // A level with fewer balls than the goal gives a step below 1: no coins beyond the goal's.
    const int extra = ballsPerExtraCoin > 0 ? (caught - goal) / ballsPerExtraCoin : 0;
    return coinsOnGoalMet + extra;
}

void EndSequenceChuteController::Awake() { gameManager = FindGameHost<MiniGameHost>(engine().scene()); }

// Both limits fall back to 0 without their boundary, so with neither set the range is the single
// point x = 0.
float EndSequenceChuteController::BucketMinX() const {
    return bucketLeftBoundary ? bucketLeftBoundary->position().x : 0.0f;
}

float EndSequenceChuteController::BucketMaxX() const {
    return bucketRightBoundary ? bucketRightBoundary->position().x : 0.0f;
}

void EndSequenceChuteController::PrepareForLevel(LevelController& level) {
    preparedLevel_ = &level;
    if (goalText) goalText->transform().SetLocalScale(glm::vec3(1.0f));
    currentCoinRewardCount = 0;
    goalMet = false;
    if (goalCheckSprite) {
        goalCheckSprite->gameObject().SetActive(false);
        goalCheckSprite->transform().SetLocalScale(glm::vec3(kTickScale));
    }

    transform().SetPosition({0.0f, 0.0f, startPosition});
    const ColorScheme& scheme = level.colorScheme;
    for (const auto& mesh : meshes)
        if (mesh) mesh->material().SetColor(kMainColor, scheme.partsColor);
    if (backgroundPlaneMesh) backgroundPlaneMesh->material().SetColor(kMainColor, scheme.endSequenceBackgroundColor);
    ShowColliders(false);
    SetChuteWidth(level.endSequenceChuteWidth);

    if (door) door->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Needs at least four ball colours; with fewer the door keeps the colour it has.
    if (doorMesh && scheme.ballColors.size() > kDoorColorIndex)
        doorMesh->material().SetColor(kMainColor, scheme.ballColors[kDoorColorIndex]);
    if (bucket) {
        const glm::vec3 at = bucket->position();
        bucket->SetPosition({0.0f, at.y, at.z});
    }

    // Any set still present here is taken as placed in the scene, so a loaded one must go through
    // DestroyObstacleSet before the next call; otherwise it is kept for good and the list no
    // longer advances.
    if (currentObstacleSet) {
        isInTestMode = true;
        if (!currentObstacleSet->isInitialized) currentObstacleSet->InitObstacleSet(level);
    } else {
        LoadNextObstacleSet(level);
    }

    const bool goalMode = !disableGoalMode;
    if (percentText) percentText->gameObject().SetActive(goalMode);
    if (barChartContainer) barChartContainer->SetActive(goalMode);
    if (goalText) goalText->gameObject().SetActive(goalMode);
    // Without goal mode, goal and rewardCoinEveryNBallsAfterGoal keep the values they hold, at
    // first 50 and 25, and SetBucketValue still pays by them.
    if (!goalMode) return;
    if (percentText) {
        percentText->text = "0";
        percentText->color = kCounterColor;
    }
    if (barChartFill) {
        const glm::vec3 scale = barChartFill->localScale();
        barChartFill->SetLocalScale({scale.x, scale.y, 0.0f});
    }
    goal = coinRewardInitialGoal;
    if (goalText) {
        goalText->text = "GOAL: " + std::to_string(goal);
        goalText->color = GoalNotMetTextColor;
    }
    // Spreads the extra coins over the balls beyond the goal: 475 balls with goal 100 and 15 coins
    // give 375 / 15 = 25 balls a coin. With 110 balls, 10 / 15 is 0, which EndSequenceCoinsDue
    // takes as no extra coins.
    rewardCoinEveryNBallsAfterGoal =
        coinRewardForRemainingBalls != 0 ? (level.ballCount - goal) / coinRewardForRemainingBalls : 0;
}

void EndSequenceChuteController::LoadNextObstacleSet(LevelController& level) {
    if (obstacleSetNames.empty()) return;
    auto* store = engine().FindSystem<platform::SettingsStore>();
    const int count = static_cast<int>(obstacleSetNames.size());
    int index = store ? store->GetInt(kObstacleSetIndexKey, 0) : 0;
    // A stored index from a longer list, or a damaged one, starts the list again.
    if (index < 0 || index >= count) index = 0;
    // The following index is stored before the set is loaded, so a name without a resource is
    // passed over next time. With three names, index 2 stores 0. Without a store the first name is
    // used each time.
    const int next = index + 1 >= count ? 0 : index + 1;
    if (store) store->SetInt(kObstacleSetIndexKey, next);

    auto& resources = engine().system<platform::Resources>();
    const std::string path = basePath + obstacleSetNames[static_cast<std::size_t>(index)];
    // The start-up check has refused a list naming a missing set; a chute without one still runs.
    if (!resources.Exists(path)) return;
    platform::GameObject& set = resources.Instantiate(path, engine().scene(), &transform());
    set.transform().SetLocalPosition(glm::vec3(0.0f));
    currentObstacleSet = set.GetComponent<EndSequenceObstacleSetController>();
    if (currentObstacleSet) currentObstacleSet->InitObstacleSet(level);
}

void EndSequenceChuteController::SetChuteWidth(float width) {
    const float half = width * 0.5f;
    if (chuteRightSide) {
        const glm::vec3 at = chuteRightSide->position();
        chuteRightSide->SetPosition({half, at.y, at.z});
    }
    if (chuteLeftSide) {
        const glm::vec3 at = chuteLeftSide->position();
        chuteLeftSide->SetPosition({-half, at.y, at.z});
    }
}

void EndSequenceChuteController::SetToActivePosition() {
    auto& tweens = engine().system<platform::TweenScheduler>();
    tweens.Move(transform(), {0.0f, 0.0f, activePosition}, kSlideInSeconds)
        .SetEase(platform::Ease::InOutQuad)
        .OnComplete([this] { OnActivePositionSet(); });
    // The theme comes from the level given to PrepareForLevel; without one only the chute moves.
    ThemeController* theme = preparedLevel_ && preparedLevel_->theme ? preparedLevel_->theme.get() : nullptr;
    if (!theme) return;
    if (theme->endSequenceMoveRight)
        tweens.MoveX(*theme->endSequenceMoveRight, xDistanceToMoveThemeParts, kSlideInSeconds).SetEase(platform::Ease::InQuad);
    if (theme->endSequenceMoveLeft)
        tweens.MoveX(*theme->endSequenceMoveLeft, -xDistanceToMoveThemeParts, kSlideInSeconds).SetEase(platform::Ease::InQuad);
}

void EndSequenceChuteController::OnActivePositionSet() {
    // The host is told while the colliders are still off, so code that runs inside this call can't
    // rely on them yet.
    if (gameManager) gameManager->OnEndSequenceShootInActivePosition();
    ShowColliders(true);
}

void EndSequenceChuteController::ShowColliders(bool shown) {
    for (const auto& collider : colliders)
        if (collider) collider->gameObject().SetActive(shown);
}

int EndSequenceChuteController::GetTargetRewardCount(int capturedBallCount) const {
    return EndSequenceCoinsDue(capturedBallCount, goal, coinRewardOnGoalMet, rewardCoinEveryNBallsAfterGoal);
}

// Expects the running total of catches, not an increase. In goal mode the call that first reaches
// the goal only celebrates; with 5 coins due at 100, the calls for 101 to 105 pay them one by one
// if they come far enough apart. Without goal mode the call at the goal already pays.
void EndSequenceChuteController::SetBucketValue(int capturedBallsCount) {
    const int due = GetTargetRewardCount(capturedBallsCount);
    if (disableGoalMode) {
        if (currentCoinRewardCount < due) PayOneCoin();
        return;
    }
    if (percentText) percentText->text = std::to_string(capturedBallsCount);
    // Past the goal the bar stands still. At 40 catches its z scale is 40 / 100 = 0.4.
    if (capturedBallsCount <= goal && barChartFill) {
        const glm::vec3 scale = barChartFill->localScale();
        barChartFill->SetLocalScale({scale.x, scale.y, static_cast<float>(capturedBallsCount) / kBarFullAt});
    }
    if (capturedBallsCount < goal) return;
    if (!goalMet) {
        ShowGoalMet();
        return;
    }
    if (currentCoinRewardCount < due) PayOneCoin();
}

void EndSequenceChuteController::ShowGoalMet() {
    goalMet = true;
    if (gameManager) {
        gameManager->PlaySound(SoundType::LevelWon);
        gameManager->DoHapticForce(platform::HapticKind::HeavyImpact);
    }
    if (goalCheckSprite) goalCheckSprite->gameObject().SetActive(true);
    if (!goalText) return;
    goalText->color = GoalMetTextColor;
    auto& tweens = engine().system<platform::TweenScheduler>();
    platform::Transform& text = goalText->transform();
    // The shrink starts from the punch's completion because both drive the same scale. It waits 3
    // seconds and takes 0.25, so the text is gone about 3.75 seconds after the goal is met;
    // PrepareForLevel restores its size.
    tweens.PunchScale(text, glm::vec3(1.0f), kGoalPunchSeconds, kGoalPunchVibrato, kGoalPunchElasticity)
        .OnComplete([&tweens, &text] {
            tweens.Scale(text, 0.0f, kGoalShrinkSeconds).SetEase(platform::Ease::InQuad).SetDelay(kGoalShrinkDelay);
        });
}

void EndSequenceChuteController::PayOneCoin() {
    // A call that comes too soon is dropped without raising the count, so the coin stays due for a
    // later catch. After a coin at 10.00, a call at 10.03 pays nothing and one at 10.06 pays.
    const double now = engine().clock().time();
    if (now < nextCoinRewardTime) return;
    nextCoinRewardTime = now + minTimeBetweenCoinRewards;
    if (gameManager)
        gameManager->OnEndSequenceRewardCoinForBallsCaptured(coinStartPoint ? coinStartPoint->position()
                                                                            : transform().position());
    currentCoinRewardCount += 1;
}

void EndSequenceChuteController::OpenChuteDoor() {
    if (door) {
        engine().system<platform::TweenScheduler>()
            .LocalRotate(*door, kDoorOpenAngles, kDoorOpenSeconds)
            .SetEase(platform::Ease::OutBounce);
    }
    if (gameManager) {
        gameManager->PlaySound(SoundType::BallsScaleUp);
        gameManager->DoHaptic(platform::HapticKind::Failure);
    }
}

void EndSequenceChuteController::DestroyObstacleSet() {
    if (isInTestMode || !currentObstacleSet) return;
    engine().scene().Destroy(currentObstacleSet->gameObject());
    // An empty reference is what makes PrepareForLevel load the next set instead of entering test
    // mode.
    currentObstacleSet = nullptr;
}

}  // namespace ballroute
