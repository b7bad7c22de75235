// The hub's frame and the host interfaces: each call is handed to the concern that owns it.
#include "flow/game_manager.h"

#include "level/level_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"

namespace ballroute {

// Runs the per-frame work in a fixed order: decoration, touch input, then the tutorial hand, which
// therefore follows the touch after this frame's input has been handled.
void GameManager::Update() {
    // Until the flag is set no input is processed, so touches made behind the loading canvas do
    // not reach a level.
    if (!tesselIsReady) return;
    bonusProgress.TurnSunburst();
    input.Update();
    hand.FollowTouchPoint();
}

// Unlike Update, this has no check of tesselIsReady: the play phase is also called on physics
// steps that come before the game is ready.
void GameManager::FixedUpdate() { play.FixedUpdate(); }

void GameManager::PlaySound(SoundType soundType) { sound.PlaySound(soundType); }

void GameManager::DoHaptic(platform::HapticKind type) { sound.DoHaptic(type); }

void GameManager::DoHapticForce(platform::HapticKind type) { sound.DoHapticForce(type); }

// Gives a plain pointer that callers must test: it is null when no level is set, as between the
// removal of one level and the making of the next.
LevelController* GameManager::CurrentLevel() const { return currentLevel.get(); }

const ColorScheme& GameManager::GetCurrentColorScheme() { return loading.GetCurrentColorScheme(); }

const ColorScheme& GameManager::GetCurrentBonusLevelColorScheme() const {
    return loading.GetCurrentBonusLevelColorScheme();
}

platform::MeshRenderer* GameManager::Floor() const { return floor.get(); }

const std::shared_ptr<platform::Material>& GameManager::PartDefaultMaterial() const { return partDefaultMaterial; }

const std::shared_ptr<platform::Material>& GameManager::TurretCollisionMaterial() const {
    return turretCollisionMaterial;
}

void GameManager::ShowSplats(bool show, int splatID, const glm::vec4& color) { play.ShowSplats(show, splatID, color); }

// Hands out the pool's own list by reference, not a copy, so callers see later changes to it and
// must not keep it beyond the game manager's life.
const std::vector<platform::Ref<platform::GameObject>>& GameManager::SequenceStartSprites() const {
    return pools.sequenceStartSprites;
}

const std::vector<platform::Ref<platform::GameObject>>& GameManager::SequenceEndSprites() const {
    return pools.sequenceEndSprites;
}

// Reports the switch set in content; the controls themselves are turned on and off through
// EnableMoveLimitControls.
bool GameManager::MoveLimitsEnabled() const { return enableMoveLimits; }

// The parameter hides the field of the same name, so this function passes on the caller's value
// and leaves the field that MoveLimitsEnabled returns untouched.
void GameManager::EnableMoveLimitControls(bool enableMoveLimits) { input.EnableMoveLimitControls(enableMoveLimits); }

void GameManager::OnPartMoveComplete() { input.OnPartMoveComplete(); }

void GameManager::OnRemainingMovesCountChanged() { input.OnRemainingMovesCountChanged(); }

bool GameManager::GoButtonPressed() const { return play.goButtonPressed; }

// Clears the input concern's flag directly. The host interface offers level code no call to set it
// again.
void GameManager::LockPartMovement() { input.allowPartMovement = false; }

platform::Transform* GameManager::PartDragPivot() const { return input.userPartInterface.get(); }

platform::GameObject* GameManager::GetNextBallFromPool() { return pools.GetNextBallFromPool(); }

void GameManager::DeactivateAllBalls() { pools.DeactivateAllBalls(); }

void GameManager::DeactivateBallForColliderPenetration(platform::GameObject& ball) {
    play.DeactivateBallForColliderPenetration(ball);
}

void GameManager::AddToBallsFiredThisLevelCount() { play.AddToBallsFiredThisLevelCount(); }

void GameManager::OnLastBallFired() { play.OnLastBallFired(); }

void GameManager::OnLevelComplete() { play.OnLevelComplete(); }

void GameManager::OnLevelFail() { play.OnLevelFail(); }

void GameManager::OnBallEscaped() { play.OnBallEscaped(); }

void GameManager::OnBallHitObstacle() { play.OnBallHitObstacle(); }

// The result comes from the play phase and is passed back to the caller unchanged.
bool GameManager::OnBombHit(const glm::vec3& position) { return play.OnBombHit(position); }

void GameManager::OnGemHit() { play.OnGemHit(); }

void GameManager::ActivateGemHitParticlesAtPosition(const glm::vec3& position) {
    pools.ActivateGemHitParticlesAtPosition(position);
}

bool GameManager::ConditionalLevelFeaturesEnabled() const { return enableConditionalLevelFeatures; }

// True while the loop index is 0, that is until the level track has been played through and starts
// over; with loop index 1 it is false.
bool GameManager::OnFirstPass() const { return loading.currentLevelLoopIndex == 0; }

void GameManager::OnStartTutorialStep() { hand.OnStartTutorialStep(); }

void GameManager::OnTutorialStepsComplete() { hand.OnTutorialStepsComplete(); }

bool GameManager::ShowsFirstTimeCallout(CalloutKind kind) const { return callouts.ShowsFirstTimeCallout(kind); }

BombCalloutController* GameManager::InstantiateCallout(CalloutKind kind, const glm::vec3& position,
                                                       LevelController& level) {
    return callouts.InstantiateCallout(kind, position, level);
}

void GameManager::RewardVideoFinalResponseEvent(bool rewardGiven) { rewards.RewardVideoFinalResponseEvent(rewardGiven); }

void GameManager::RewardVideoLoaded(bool isLoaded) { rewards.RewardVideoLoaded(isLoaded); }

// Serves the ad controller, which knows the game only as a RewardVideoHost and so needs no access
// to the log itself.
void GameManager::WriteToDebugText(const std::string& message) { developerLog.WriteToDebugText(message); }

void GameManager::OnMiniGameSegmentChanged(const MiniGameController::Segment& segment) {
    win.OnMiniGameSegmentChanged(segment);
}

}  // namespace ballroute
