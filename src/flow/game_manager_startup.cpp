// Start-up: creation, the first frame, the publisher SDK's events, the one-time preparation,
// and the reset before every level.
#include <string>

#include "flow/game_manager.h"
#include "flow/interface_visibility.h"
#include "flow/stored_progress.h"
#include "platform/canvas/image.h"
#include "platform/canvas/text.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/services/publisher_sdk.h"
#include "platform/store/settings_store.h"
#include "services/iron_source_controller.h"

namespace ballroute {
namespace {

// The physics step the game is tuned for: a sixtieth of a second, as single precision rounds it.
constexpr double kPhysicsStep = 0.016666668;
// Matches kPhysicsStep, so at full speed a frame takes about one physics step.
constexpr int kTargetFrameRate = 60;
// Looked up by name in Awake. If the scene object is renamed, the lookup finds nothing, and the
// win and fail panels then offer no video.
constexpr const char* kAdControllerObject = "IronSource";

}  // namespace

platform::SettingsStore& GameManager::settings() const { return engine().system<platform::SettingsStore>(); }

platform::PublisherSdk& GameManager::publisherSdk() const { return engine().system<platform::PublisherSdk>(); }

// Records the camera placement and the time scale as the scene set them, before other code here
// moves the camera or stops the clock; ResetControlStates and the video reply return to these
// values. The SDK events are subscribed here because Start initializes the SDK.
void GameManager::Awake() {
    SetShown(loadingCanvas, true);
    SetShown(mainCanvas, false);
    if (camBaseTransform) camBaseDefaultPosition = camBaseTransform->position();
    if (cam) camDefaultRotation = cam->transform().rotation();
    rewards.defaultTimeScale = engine().clock().timeScale();
    if (platform::GameObject* adController = engine().scene().Find(kAdControllerObject))
        ironSource = adController->GetComponent<IronSourceController>();
    platform::PublisherSdk& sdk = publisherSdk();
    // Remembered so that OnDestroy unsubscribes from this same object without asking the engine
    // for it. Null means there is nothing to unsubscribe.
    subscribedSdk_ = &sdk;
    loadedToken_ = sdk.loaded.Subscribe([this](bool success, const std::string& error) { OnHalcyraLoadedEvent(success, error); });
    readyToken_ = sdk.ready.Subscribe([this] { OnHalcyraReadyEvent(); });
    SetShown(panelSpinner, true);
}

void GameManager::Start() {
    platform::Clock& clock = engine().clock();
    clock.SetTargetFrameRate(kTargetFrameRate);
    clock.SetFixedDeltaTime(kPhysicsStep);
    // Last, after the clock is set up: even a ready event raised inside this call finds its
    // subscriber and the right physics step.
    publisherSdk().Initialize();
}

// Both handlers capture this, so a subscription that outlived the object would call into freed
// memory. Clearing the pointer makes a second call do nothing.
void GameManager::OnDestroy() {
    if (!subscribedSdk_) return;
    subscribedSdk_->loaded.Unsubscribe(loadedToken_);
    subscribedSdk_->ready.Unsubscribe(readyToken_);
    subscribedSdk_ = nullptr;
}

// Neither success nor an error changes anything here: the game waits for the ready event alone.
void GameManager::OnHalcyraLoadedEvent(bool, const std::string&) {}

void GameManager::OnHalcyraReadyEvent() {
    // The SDK promises one ready event; a second must not build the pools again.
    if (tesselIsReady) return;
    tesselIsReady = true;
    SetShown(loadingCanvas, false);
    SetShown(panelSpinner, false);

    // These assignments replace whatever the members held before, so a different default set
    // elsewhere has no effect. They have to stand before loading.LoadLevel.
    loading.enableBonusLevels = true;
    enableConditionalLevelFeatures = true;
    loading.enableEndSequence = true;
    enableMoveLimits = false;
    loading.currentLevelTrackIndex = 0;
    play.enableAutoComplete = false;
    loading.showEndSequenceEveryNLevels = 2;

    if (loading.enableThemes)
        loading.themePrefabNamesFinal =
            loading.useMultiSequenceThemes ? loading.themesMultiSequencePrefabNames : loading.themePrefabNames;
    loading.bonusLevelLoadersFinal = loading.bonusLevelLoaders;

    // Must come before the load: it builds the pools and may store a forced level index, and
    // LoadLevel goes by the stored progress.
    PreloadGame();
    loading.LoadLevel();
}

void GameManager::PreloadGame() {
    pools.InitSequenceSprites();

    const platform::Ref<platform::Transform>& placement =
        enableAlternateCameraPosition ? alternateCameraPositionTransform : defaultCameraPositionTransform;
    if (cam) {
        if (placement) cam->transform().SetPositionAndRotation(placement->position(), placement->rotation());
        // Read after the placement has been applied, because every reset puts the camera back
        // here. With no placement set, it is the camera's position in the scene.
        defaultCameraPosition = cam->transform().position();
    }

    platform::SettingsStore& store = settings();
    hasBombBeenPlayedBefore = stored::ReadFlag(store, stored::kBombHasBeenPlayed);
    hasHoleBeenPlayedBefore = stored::ReadFlag(store, stored::kHoleHasBeenPlayed);
    hasWaypointBeenPlayedBefore = stored::ReadFlag(store, stored::kWaypointHasBeenPlayed);
    hasPortalBeenPlayedBefore = stored::ReadFlag(store, stored::kPortalHasBeenPlayed);
    hasTurretBeenPlayedBefore = stored::ReadFlag(store, stored::kTurretHasBeenPlayed);

    // First launch: both switches start on, and the choice counts as made from then on. Each
    // switch is stored with the mark that it was chosen, in the one commit of the start-up.
    stored::Changes changes;
    // The two switches are handled separately: with haptics chosen earlier and audio not, haptics
    // are read from the store and only the two audio entries are written.
    if (stored::Read(store, stored::kHapticConfigSaved) != 0) {
        sound.enableHaptic = stored::ReadFlag(store, stored::kHapticsEnabled);
    } else {
        stored::AddFlag(changes, stored::kHapticsEnabled, true);
        stored::AddFlag(changes, stored::kHapticConfigSaved, true);
        sound.enableHaptic = true;
    }
    if (stored::Read(store, stored::kAudioConfigSaved) != 0) {
        sound.enableAudio = stored::ReadFlag(store, stored::kAudioEnabled);
    } else {
        stored::AddFlag(changes, stored::kAudioEnabled, true);
        stored::AddFlag(changes, stored::kAudioConfigSaved, true);
        sound.enableAudio = true;
    }

    // Zero or less means no override, so index 0 cannot be forced this way. A positive value is
    // stored at every launch, and play starts from that index each time.
    if (setLevelIndexTo > 0) stored::Add(changes, stored::kLevelIndex, setLevelIndexTo);
    stored::WriteTogether(store, changes);

    SetShown(settingsPanel.panelSettings, false);

    pools.InitCoinImages();
    pools.InitGemPool();
    pools.InitBombPool();
    pools.InitBallPool();

    ResetControlStates();
}

// Brings the scene and the per-level state back to a known start and leaves stored progress alone.
// PreloadGame calls it too, so levelLoadIndex has already gone up by one before the first level is
// loaded.
void GameManager::ResetControlStates() {
    pools.currentEndSequenceCoinImageIndex = 0;

    engine().system<platform::PhysicsWorld>().SetGravity(defaultGravity);
    SetShown(endSequenceChute, false);
    if (cam) cam->transform().SetRotation(camDefaultRotation);

    SetShown(mainCanvas, true);
    if (camBaseTransform) camBaseTransform->SetPosition(camBaseDefaultPosition);

    // RewardVideoFinalResponseEvent pays by this kind. Left over from an earlier level, it could
    // make a late reply pay for the wrong thing.
    rewards.rewardedVideoType.clear();

    play.goButtonPressed = false;
    // DoNextLevelStep returns at once while this is true. The two buttons of the win panel set it
    // to false.
    win.restartingLevel = true;
    // CoinImageMoveComplete goes on when this reaches one less than the number of flying coins:
    // with 10 coins, at the ninth arrival. A leftover 10 would make it go on at the very first.
    win.coinAnimateCount = 0;
    play.lossCount = 0;
    levelLoadIndex += 1;

    if (cam) cam->transform().SetPosition(defaultCameraPosition);
    // Clearing both outcomes lets the ball events and OnLevelComplete decide a level again.
    play.levelCompleted = false;
    play.levelFailed = false;

    SetShown(input.SkipButton, false);
    SetShown(input.RestartButton, false);
    SetShown(win.confetti, false);
    SetShown(tutorialHand, false);
    SetShown(play.topCollider, false);
    play.ballsFiredThisLevel = 0;
    SetShown(input.topTouchPlane, false);
    SetShown(play.GoButton, false);
    SetShown(win.panelComplete, false);
    SetShown(play.panelFail, false);
    developerPanel.Hide();
    SetShown(coins.gemCountImage, true);

    SetShown(win.doubleCoinsWinButton, false);
    // A reset can come while the dial is still running. GetMiniGame gives null when there is no
    // miniGame, and then there is nothing to stop.
    if (MiniGameController* dial = win.GetMiniGame()) dial->StopMiniGame();
    SetShown(win.miniGame, false);

    SetShown(win.noThanksTextButton, false);
    SetShown(play.skipButton, false);
    SetShown(play.tryAgainTextButton, false);
    SetShown(loading.bonusText, false);
    SetShown(input.movesRemainingText, false);
    SetShown(input.outOfMovesWarningText, false);

    // OnDoubleCoinsOnWinButtonPressed ignores presses while this is true, so without the reset the
    // button would work only once per launch.
    win.doubleCoinsButtonPressed = false;
    // Loses no coins, since the win stored them at its start. A leftover would make
    // AddCoinWinnings show too little: a total of 500 with 20 left over would appear as 480.
    win.winCoinsToShow = 0;
}

}  // namespace ballroute
