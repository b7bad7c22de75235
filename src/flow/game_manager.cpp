// The hub's side of the host interfaces: each call goes to the part of the game that owns it.
#include "flow/game_manager.h"

#include "level/level_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"

namespace ballroute {

LevelController* GameManager::CurrentLevel() const { return currentLevel.get(); }

platform::MeshRenderer* GameManager::Floor() const { return floor.get(); }

const std::shared_ptr<platform::Material>& GameManager::PartDefaultMaterial() const { return partDefaultMaterial; }

const std::shared_ptr<platform::Material>& GameManager::TurretCollisionMaterial() const {
    return turretCollisionMaterial;
}

const std::vector<platform::Ref<platform::GameObject>>& GameManager::SequenceStartSprites() const {
    return pools.sequenceStartSprites;
}

const std::vector<platform::Ref<platform::GameObject>>& GameManager::SequenceEndSprites() const {
    return pools.sequenceEndSprites;
}

platform::GameObject* GameManager::GetNextBallFromPool() { return pools.GetNextBallFromPool(); }

void GameManager::DeactivateAllBalls() { pools.DeactivateAllBalls(); }

bool GameManager::MoveLimitsEnabled() const { return enableMoveLimits; }

bool GameManager::GoButtonPressed() const { return play.goButtonPressed; }

void GameManager::LockPartMovement() { input.allowPartMovement = false; }

platform::Transform* GameManager::PartDragPivot() const { return input.userPartInterface.get(); }

const ColorScheme& GameManager::GetCurrentColorScheme() { return loading.GetCurrentColorScheme(); }

const ColorScheme& GameManager::GetCurrentBonusLevelColorScheme() const {
    return loading.GetCurrentBonusLevelColorScheme();
}

void GameManager::Update() {
    if (!tesselIsReady) return;
    bonusProgress.TurnSunburst();
    input.Update();
}

void GameManager::FixedUpdate() { play.FixedUpdate(); }

void GameManager::OnPartMoveComplete() { input.OnPartMoveComplete(); }

void GameManager::EnableMoveLimitControls(bool enableMoveLimits) { input.EnableMoveLimitControls(enableMoveLimits); }

void GameManager::OnRemainingMovesCountChanged() { input.OnRemainingMovesCountChanged(); }

void GameManager::AddToBallsFiredThisLevelCount() { play.AddToBallsFiredThisLevelCount(); }

void GameManager::OnBallEscaped() { play.OnBallEscaped(); }

void GameManager::OnBallHitObstacle() { play.OnBallHitObstacle(); }

void GameManager::OnLastBallFired() { play.OnLastBallFired(); }

void GameManager::OnLevelComplete() { play.OnLevelComplete(); }

void GameManager::OnLevelFail() { play.OnLevelFail(); }

void GameManager::DeactivateBallForColliderPenetration(platform::GameObject& ball) {
    play.DeactivateBallForColliderPenetration(ball);
}

void GameManager::ShowSplats(bool show, int splatID, const glm::vec4& color) { play.ShowSplats(show, splatID, color); }

void GameManager::PlaySound(SoundType soundType) { sound.PlaySound(soundType); }

void GameManager::DoHaptic(platform::HapticKind type) { sound.DoHaptic(type); }

void GameManager::DoHapticForce(platform::HapticKind type) { sound.DoHapticForce(type); }

void GameManager::OnMiniGameSegmentChanged(const MiniGameController::Segment& segment) {
    win.OnMiniGameSegmentChanged(segment);
}

void GameManager::RewardVideoFinalResponseEvent(bool rewardGiven) { rewards.RewardVideoFinalResponseEvent(rewardGiven); }

void GameManager::RewardVideoLoaded(bool isLoaded) { rewards.RewardVideoLoaded(isLoaded); }

void GameManager::WriteToDebugText(const std::string& message) { developerLog.WriteToDebugText(message); }

}  // namespace ballroute
