// The one component that runs the game from launch to exit, on the scene object named
// "GameManager". It is a thin hub: start-up, the reset before every level and the state that
// several parts of the game share live here; everything else is a concern of its own (the
// pools, loading, touch input, the play phase, coins, the win sequence, the bonus strip,
// rewarded videos, the settings panel, sound and haptics, the developer log and panel), a member that
// keeps its own state, operations and fields. The scene's JSON names every field flat on the
// "GameManager" object; the visitor hands each to the concern that owns it, so a new concern is
// one member and one line in the visitor.
//
// Level code and elements, the ad controller and the multiplier dial reach the game through the
// host interfaces it implements (LevelHost, RewardVideoHost, MiniGameHost); each call is handed
// to the concern that owns it (game_manager.cpp).
//
// Nothing starts until the publisher SDK reports ready: until then the loading canvas and the
// waiting panel stay up. From then on the game is a cycle of level loads, each beginning with
// ResetControlStates.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "endsequence/mini_game_host.h"
#include "flow/bonus_progress_strip.h"
#include "flow/coin_counters.h"
#include "flow/developer_log.h"
#include "flow/developer_panel.h"
#include "flow/first_time_callouts.h"
#include "flow/game_pools.h"
#include "flow/level_loading.h"
#include "flow/play_phase.h"
#include "flow/reward_videos.h"
#include "flow/settings_panel.h"
#include "flow/sound_and_haptics.h"
#include "flow/touch_input.h"
#include "flow/tutorial_hand.h"
#include "flow/win_sequence.h"
#include "level/level_host.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/resources/template_ref.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_handle.h"
#include "services/reward_video_host.h"

namespace platform {
class Camera;
class GameObject;
class Material;
class MeshRenderer;
class PublisherSdk;
class RectTransform;
class SettingsStore;
class Transform;
}  // namespace platform

namespace ballroute {

class IronSourceController;
class LevelController;

class GameManager final : public platform::Component,
                          public LevelHost,
                          public RewardVideoHost,
                          public MiniGameHost {
public:
    // --- start-up and what several concerns share ---
    bool enableTestMode = false;
    int setLevelIndexTo = 0;
    // The controller on the root of the level being played.
    platform::Ref<LevelController> currentLevel;
    platform::Ref<platform::Camera> cam;
    platform::Ref<platform::GameObject> mainCanvas;
    platform::Ref<platform::GameObject> loadingCanvas;
    platform::Ref<platform::Transform> camBaseTransform;
    std::shared_ptr<platform::Material> turretCollisionMaterial;
    bool enableAlternateCameraPosition = false;
    platform::Ref<platform::GameObject> endSequenceChute;
    platform::Ref<platform::Transform> defaultCameraPositionTransform;
    platform::Ref<platform::Transform> alternateCameraPositionTransform;
    glm::vec3 defaultGravity{0.0f, -9.81f, 0.0f};
    glm::vec3 endSequenceGravity{0.0f, 0.0f, -9.81f};
    bool enableMoveLimits = true;
    bool enableConditionalLevelFeatures = false;
    platform::Ref<platform::GameObject> panelSpinner;
    platform::Ref<platform::GameObject> panelHUD;
    platform::TemplateRef pipeEndCoverPrefab;
    bool disableTutorials = false;
    platform::Ref<platform::RectTransform> tutorialHand;
    std::vector<platform::Ref<platform::RectTransform>> goButtonTutorialHandPoints;
    float sequenceTransitionDuration = 1.0f;
    platform::Ease sequenceTransitionEase = platform::Ease::InOutQuad;
    // The defaults the level controller dresses a level in.
    platform::Ref<platform::MeshRenderer> floor;
    std::shared_ptr<platform::Material> partDefaultMaterial;

    // --- the concerns ---
    GamePools pools{*this};
    LevelLoading loading{*this};
    TouchInput input{*this};
    PlayPhase play{*this};
    FirstTimeCallouts callouts{*this};
    TutorialHand hand{*this};
    CoinCounters coins{*this};
    WinSequence win{*this};
    BonusProgressStrip bonusProgress{*this};
    RewardVideos rewards{*this};
    SettingsPanel settingsPanel{*this};
    SoundAndHaptics sound{*this};
    DeveloperLog developerLog{*this};
    DeveloperPanel developerPanel{*this};

    // Run-time state, not content.
    platform::TweenHandle tutorialHandTween;
    glm::vec3 camBaseDefaultPosition{0.0f};
    glm::quat camDefaultRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Found at creation, on the object named "IronSource".
    platform::Ref<IronSourceController> ironSource;
    bool hasBombBeenPlayedBefore = false;
    bool hasHoleBeenPlayedBefore = false;
    bool hasWaypointBeenPlayedBefore = false;
    bool hasPortalBeenPlayedBefore = false;
    bool hasTurretBeenPlayedBefore = false;
    glm::vec3 defaultCameraPosition{0.0f};
    // Resets so far: 2 while the first level is played (preload runs one).
    int levelLoadIndex = 0;
    bool tesselIsReady = false;

    template <class V>
    void fields(V& v) {
        v("enableTestMode", enableTestMode);
        v("setLevelIndexTo", setLevelIndexTo);
        v("currentLevel", currentLevel);
        v("cam", cam);
        v("mainCanvas", mainCanvas);
        v("loadingCanvas", loadingCanvas);
        v("camBaseTransform", camBaseTransform);
        v("turretCollisionMaterial", turretCollisionMaterial);
        v("enableAlternateCameraPosition", enableAlternateCameraPosition);
        v("endSequenceChute", endSequenceChute);
        v("defaultCameraPositionTransform", defaultCameraPositionTransform);
        v("alternateCameraPositionTransform", alternateCameraPositionTransform);
        v("defaultGravity", defaultGravity);
        v("endSequenceGravity", endSequenceGravity);
        v("enableMoveLimits", enableMoveLimits);
        v("enableConditionalLevelFeatures", enableConditionalLevelFeatures);
        v("panelSpinner", panelSpinner);
        v("panelHUD", panelHUD);
        v("pipeEndCoverPrefab", pipeEndCoverPrefab);
        v("disableTutorials", disableTutorials);
        v("tutorialHand", tutorialHand);
        v("goButtonTutorialHandPoints", goButtonTutorialHandPoints);
        v("sequenceTransitionDuration", sequenceTransitionDuration);
        v("sequenceTransitionEase", sequenceTransitionEase);
        v("floor", floor);
        v("partDefaultMaterial", partDefaultMaterial);

        pools.fields(v);
        loading.fields(v);
        input.fields(v);
        play.fields(v);
        callouts.fields(v);
        hand.fields(v);
        coins.fields(v);
        win.fields(v);
        bonusProgress.fields(v);
        settingsPanel.fields(v);
        sound.fields(v);
        developerLog.fields(v);
        developerPanel.fields(v);
    }

    // Engine callbacks: creation (Awake), once before the first frame (Start).
    void Awake() override;
    void Start() override;
    // Every frame once the game runs: the bonus strip's decoration and the finger's drag.
    void Update() override;
    // Every physics step: the play phase keeps shooter balls at the level's speed.
    void FixedUpdate() override;
    void OnDestroy() override;

    // The publisher SDK's events.
    void OnHalcyraLoadedEvent(bool success, const std::string& error);
    void OnHalcyraReadyEvent();

    // The reset before every level: the interface, the camera and each concern's per-level state.
    void ResetControlStates();

    // The engine systems the game stores its progress in and reports its levels to.
    platform::SettingsStore& settings() const;
    platform::PublisherSdk& publisherSdk() const;

    // LevelHost.
    void PlaySound(SoundType soundType) override;
    void DoHaptic(platform::HapticKind type) override;
    void DoHapticForce(platform::HapticKind type) override;
    LevelController* CurrentLevel() const override;
    const ColorScheme& GetCurrentColorScheme() override;
    const ColorScheme& GetCurrentBonusLevelColorScheme() const override;
    platform::MeshRenderer* Floor() const override;
    const std::shared_ptr<platform::Material>& PartDefaultMaterial() const override;
    const std::shared_ptr<platform::Material>& TurretCollisionMaterial() const override;
    void ShowSplats(bool show, int splatID, const glm::vec4& color) override;
    const std::vector<platform::Ref<platform::GameObject>>& SequenceStartSprites() const override;
    const std::vector<platform::Ref<platform::GameObject>>& SequenceEndSprites() const override;
    bool MoveLimitsEnabled() const override;
    void EnableMoveLimitControls(bool enableMoveLimits) override;
    void OnPartMoveComplete() override;
    void OnRemainingMovesCountChanged() override;
    bool GoButtonPressed() const override;
    void LockPartMovement() override;
    platform::Transform* PartDragPivot() const override;
    platform::GameObject* GetNextBallFromPool() override;
    void DeactivateAllBalls() override;
    void DeactivateBallForColliderPenetration(platform::GameObject& ball) override;
    void AddToBallsFiredThisLevelCount() override;
    void OnLastBallFired() override;
    void OnLevelComplete() override;
    void OnLevelFail() override;
    void OnBallEscaped() override;
    void OnBallHitObstacle() override;
    bool OnBombHit(const glm::vec3& position) override;
    void OnGemHit() override;
    void ActivateGemHitParticlesAtPosition(const glm::vec3& position) override;
    bool ConditionalLevelFeaturesEnabled() const override;
    bool ShowsFirstTimeCallout(CalloutKind kind) const override;
    BombCalloutController* InstantiateCallout(CalloutKind kind, const glm::vec3& position,
                                              LevelController& level) override;
    bool OnFirstPass() const override;
    void OnStartTutorialStep() override;
    void OnTutorialStepsComplete() override;

    // RewardVideoHost.
    void RewardVideoFinalResponseEvent(bool rewardGiven) override;
    void RewardVideoLoaded(bool isLoaded) override;
    void WriteToDebugText(const std::string& message) override;

    // MiniGameHost (DoHaptic above).
    void OnMiniGameSegmentChanged(const MiniGameController::Segment& segment) override;

private:
    // Once, when the publisher SDK is ready: the camera, the stored switches and flags, the pools.
    void PreloadGame();

    platform::PublisherSdk* subscribedSdk_ = nullptr;
    platform::Event<bool, const std::string&>::Token loadedToken_ = 0;
    platform::Event<>::Token readyToken_ = 0;
};

}  // namespace ballroute
