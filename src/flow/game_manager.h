// The one component that runs the game from launch to exit, on the scene object named
// "GameManager": start-up and the pools, stored progress, the level catalogue and loading,
// sounds, haptics and the settings panel, the developer log. Its operations are spread over one
// source file per concern (game_manager_*.cpp).
//
// Nothing starts until the publisher SDK reports ready: until then the loading canvas and the
// waiting panel stay up. From then on the game is a cycle of level loads, each beginning with
// ResetControlStates.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "endsequence/mini_game_controller.h"
#include "flow/color_scheme.h"
#include "flow/level_loader.h"
#include "flow/level_loader_track.h"
#include "flow/sound_type.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/haptics/haptic_kind.h"
#include "platform/resources/field_range.h"
#include "platform/resources/template_ref.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_handle.h"

namespace platform {
class AudioSource;
class Camera;
class Collider;
class GameObject;
class Image;
class Material;
class MeshRenderer;
class PublisherSdk;
class RectTransform;
class SettingsStore;
struct SettingsWrite;
class Text;
class Transform;
}  // namespace platform

namespace ballroute {

class AndroidInAppReviewController;
class IronSourceController;
class LevelController;
class MovablePartController;
class ThemeController;

class GameManager final : public platform::Component {
public:
    using LevelLoader = ballroute::LevelLoader;
    using LevelLoaderTrack = ballroute::LevelLoaderTrack;
    using ColorScheme = ballroute::ColorScheme;
    using SoundType = ballroute::SoundType;

    // --- start-up, pools and shared state ---
    bool enableTestMode = false;
    int setLevelIndexTo = 0;
    // The controller on the root of the level being played.
    platform::Ref<LevelController> currentLevel;
    platform::Ref<platform::Camera> cam;
    platform::Ref<platform::GameObject> mainCanvas;
    platform::Ref<platform::GameObject> loadingCanvas;
    platform::Ref<platform::Transform> camBaseTransform;
    glm::vec3 camBaseDefaultPosition{0.0f};
    glm::quat camDefaultRotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::shared_ptr<platform::Material> turretCollisionMaterial;
    bool enableAlternateCameraPosition = false;
    platform::Ref<platform::GameObject> endSequenceChute;
    // Found at creation, on the object named "IronSource".
    platform::Ref<IronSourceController> ironSource;
    float defaultTimeScale = 1.0f;
    platform::Ref<platform::Transform> defaultCameraPositionTransform;
    platform::Ref<platform::Transform> alternateCameraPositionTransform;
    glm::vec3 defaultGravity{0.0f, -9.81f, 0.0f};
    glm::vec3 endSequenceGravity{0.0f, 0.0f, -9.81f};
    bool enableMoveLimits = true;
    bool enableConditionalLevelFeatures = false;
    platform::Ref<platform::GameObject> panelSpinner;
    platform::Ref<platform::GameObject> panelHUD;
    platform::Ref<platform::Image> coinCountImage;
    platform::Ref<platform::Image> gemCountImage;
    platform::Ref<platform::Text> coinCountText;
    platform::Ref<platform::Text> gemCountText;
    platform::TemplateRef ballPrefab;
    int ballPoolSize = 300;
    int currentBallIndex = 0;
    std::vector<platform::Ref<platform::GameObject>> ballPool;
    platform::TemplateRef gemPrefab;
    int gemPoolSize = 5;
    int currentGemIndex = 0;
    std::vector<platform::Ref<platform::GameObject>> gemPool;
    platform::TemplateRef bombPrefab;
    int bombPoolSize = 5;
    int currentBombIndex = 0;
    std::vector<platform::Ref<platform::GameObject>> bombPool;
    platform::TemplateRef coinImagePrefab;
    std::vector<platform::Ref<platform::Image>> coinImages;
    // No level may award more coins in one win than there are coin images.
    int coinImageCount = 61;
    std::vector<platform::Ref<platform::Image>> endSequenceCoinImages;
    int endSequenceCoinImageCount = 20;
    int currentEndSequenceCoinImageIndex = 0;
    platform::TemplateRef pipeEndCoverPrefab;
    bool hasBombBeenPlayedBefore = false;
    bool hasHoleBeenPlayedBefore = false;
    bool hasWaypointBeenPlayedBefore = false;
    bool hasPortalBeenPlayedBefore = false;
    bool hasTurretBeenPlayedBefore = false;
    platform::Ref<platform::RectTransform> coinImageContainer;
    bool disableTutorials = false;
    platform::Ref<platform::RectTransform> tutorialHand;
    std::vector<platform::Ref<platform::RectTransform>> goButtonTutorialHandPoints;
    float sequenceTransitionDuration = 1.0f;
    platform::Ease sequenceTransitionEase = platform::Ease::InOutQuad;
    // [0] the sequence start marker, [1] the end marker.
    std::vector<platform::TemplateRef> sequenceSpritePrefabs;
    std::vector<platform::Ref<platform::GameObject>> sequenceStartSprites;
    std::vector<platform::Ref<platform::GameObject>> sequenceEndSprites;
    glm::vec3 defaultCameraPosition{0.0f};
    platform::TweenHandle tutorialHandTween;  // run-time only: not a content field
    // Resets so far: 2 while the first level is played (preload runs one).
    int levelLoadIndex = 0;
    int currentCoinCount = 0;
    int currentGemCount = 0;
    bool restartingLevel = false;
    bool tesselIsReady = false;

    // --- level catalogue and loading ---
    bool forceLevelTrack = false;
    int forceToLevelTrackIndex = 0;
    std::vector<LevelLoaderTrack> levelLoaderTracks;
    std::vector<ColorScheme> colorSchemes;
    std::vector<ColorScheme> bonusLevelColorSchemes;
    int levelsPerColorScheme = 5;
    bool enableThemes = false;
    bool useMultiSequenceThemes = false;
    std::vector<std::string> themePrefabNames;
    std::vector<std::string> themesMultiSequencePrefabNames;
    std::vector<std::string> themePrefabNamesFinal;
    int levelsPerTheme = 5;
    float themeScaleMultipler = 0.15f;
    bool overrideTheme = false;
    int overrideThemeID = 0;
    bool enableEndSequence = false;
    int showEndSequenceEveryNLevels = 1;
    bool showEndSequenceOnThisLevel = false;
    bool enableBonusLevels = false;
    std::vector<LevelLoader> bonusLevelLoaders;
    std::vector<LevelLoader> bonusLevelLoadersFinal;
    int currentBonusLevelProgress = 1;
    bool playingBonusLevel = false;
    int currentBonusLevelIndex = 0;
    int currentBonusLevelLoopIndex = 0;
    bool hasBonusLevelBeenPlayed = false;
    int currentLevelIndex = 0;
    int currentLevelLoopIndex = 0;
    int currentUserFacingLevelNumber = 0;
    platform::Ref<platform::Text> levelText;
    platform::Ref<platform::Text> bonusText;
    platform::Ref<platform::GameObject> panelStart;
    std::vector<platform::Ref<platform::GameObject>> uiItemsToHideForFirstLevels;
    int numberOfLevelsToHideUiItems = 0;
    int currentLevelTrackIndex = 0;

    // --- touch input and part dragging ---
    // Scratch transforms, at least eight; [7] is the nearest-part probe.
    std::vector<platform::Ref<platform::Transform>> utilTransforms;
    bool enableSkip = false;
    platform::Ref<platform::Image> SkipButton;
    platform::Ref<platform::Image> RestartButton;
    platform::Ref<platform::Text> movesRemainingText;
    platform::Ref<platform::Text> outOfMovesWarningText;
    platform::Ref<MovablePartController> touchedPart;
    glm::vec3 initialTouchPoint{0.0f};
    glm::vec3 currentTouchPoint{0.0f};
    // Slide parts: where along the part's own x axis the finger took hold.
    float initialTouchLocalXOffset = 0.0f;
    // The drag pivot: a rotate part hangs under it while held.
    platform::Ref<platform::Transform> userPartInterface;
    // The plane drag rays are cast against; shown only while a part is held.
    platform::Ref<platform::Collider> topTouchPlane;
    bool partCollisionOcurred = false;
    bool blockLeftMovement = false;
    bool blockRightMovement = false;
    float maxDistanceToFindNearestPart = 2.0f;
    bool allowPartMovement = false;

    // --- play phase ---
    bool enableAutoComplete = false;
    std::vector<platform::Ref<platform::Transform>> splatGroups;
    platform::Ref<platform::Image> GoButton;
    platform::Ref<platform::Image> skipButton;
    platform::Ref<platform::Text> tryAgainTextButton;
    platform::TweenHandle loseTryAgainDelay;  // run-time only: not a content field
    bool goButtonPressed = false;
    platform::Ref<platform::Image> panelFail;
    platform::Ref<platform::Text> failSubText;
    // Shown while the balls run.
    platform::Ref<platform::GameObject> topCollider;
    int ballsFiredThisLevel = 0;
    bool levelCompleted = false;
    bool levelFailed = false;
    int lossCount = 0;
    float panelBackgroundAlpha = 0.92f;
    // Also the fade duration of the fail panel's background, in seconds.
    float skipRvTextOpacity = 0.6f;
    float skipRvTextDelayTime = 1.0f;
    float bombExplosionForce = 20.0f;

    // --- win sequence, coin award and bonus progress ---
    // Consolidated level numbers after whose win the store review is asked for, once per entry.
    std::vector<int> levelsToShowAppRater;
    // The strip of the win panel that shows the run of five levels, the fifth a bonus level.
    platform::Ref<platform::GameObject> bonusLevelProgressControlsContainer;
    glm::vec4 bonusLevelProgressUnachievedColor{1.0f};
    glm::vec4 bonusLevelProgressAchievedColor{1.0f};
    // The current level's box pulses between these two.
    glm::vec4 bonusLevelProgressCurrentColor1{1.0f};
    glm::vec4 bonusLevelProgressCurrentColor2{1.0f};
    std::vector<platform::Ref<platform::Image>> bonusLevelProgressBoxes;
    // One per box: the strip has as many boxes as number texts.
    std::vector<platform::Ref<platform::Text>> bonusLevelProgressLevelNumberTexts;
    platform::Ref<platform::Image> currentBonusLevelProgressBox;
    platform::TweenHandle bonusLevelProgressColorTween;  // run-time only: not a content field
    // What the win punch scales, one per box.
    std::vector<platform::Ref<platform::Transform>> bonusLevelBoxParents;
    platform::Ref<platform::Image> bonusLevelProgressSunburst;
    platform::Ref<platform::Image> doubleCoinsWinButton;
    platform::Ref<platform::Text> doubleCoinsButtonText;
    platform::Ref<platform::Text> doubleCoinCountText;
    // "No Thanks" with a video on offer, "Continue" without.
    platform::Ref<platform::Text> noThanksTextButton;
    bool doubleCoinsButtonPressed = false;
    // The multiplier dial, carrying a MiniGameController.
    platform::Ref<platform::GameObject> miniGame;
    platform::TweenHandle winNoThanksDelay;  // run-time only: not a content field
    platform::Ref<platform::Image> panelComplete;
    // The award as a number, for when the coins are not animated.
    platform::Ref<platform::Image> WonCountCountImage;
    platform::Ref<platform::Text> WonCoinCountText;
    // A child of coinImageContainer, put on the coin counter as the target of the coins' flight.
    platform::Ref<platform::RectTransform> coinImageUtil;
    // Where coin i lands on the win panel, in the frame of coinImageContainer; one per coin of
    // the largest award.
    std::vector<platform::Ref<platform::RectTransform>> coinImagePoints;
    std::vector<int> addVariance;
    int increaseBaseEveryNLevels = 5;
    int minCoinAward = 7;
    // No more than there are coin images.
    int maxCoinAward = 61;
    // Developer switch: a win leaves the stored level progress as it is.
    platform::Ref<AndroidInAppReviewController> androidReviewer;
    bool preventLevelProgression = false;
    platform::Ref<platform::GameObject> confetti;
    // Coins that have reached the counter in this level.
    int coinAnimateCount = 0;
    bool showAnimatedCoinCollection = true;

    // --- skins: the defaults the level controller applies ---
    platform::Ref<platform::MeshRenderer> floor;
    std::shared_ptr<platform::Material> partDefaultMaterial;

    // --- settings panel, sound and haptics ---
    platform::Ref<platform::GameObject> panelSettings;
    platform::Ref<platform::Image> vibrateButton;
    platform::Ref<platform::Image> noVibrateButton;
    platform::Ref<platform::Image> audioButton;
    platform::Ref<platform::Image> noAudioButton;
    bool enableHaptic = true;
    float minTimeBetweenHaptics = 0.05f;
    float nextHapticTime = 0.0f;  // real time
    bool enableAudio = true;
    bool popupOpen = false;
    platform::Ref<platform::AudioSource> asBallShoot;
    platform::Ref<platform::AudioSource> asBallInHole;
    platform::Ref<platform::AudioSource> asBallsScaleUp;
    platform::Ref<platform::AudioSource> asGemHit;
    platform::Ref<platform::AudioSource> asGemExplode;
    platform::Ref<platform::AudioSource> asBombHit;
    platform::Ref<platform::AudioSource> asBallBlockerHit;
    platform::Ref<platform::AudioSource> asBallAdded;
    platform::Ref<platform::AudioSource> asTeleport;
    platform::Ref<platform::AudioSource> asPartMoveStart;
    platform::Ref<platform::AudioSource> asPartMoveEnd;
    platform::Ref<platform::AudioSource> asCoinsDisplayed;
    platform::Ref<platform::AudioSource> asCoinCollected;
    platform::Ref<platform::AudioSource> asLevelWon;
    platform::Ref<platform::AudioSource> asLevelLost;
    platform::Ref<platform::AudioSource> asSpinner;
    platform::Ref<platform::AudioSource> asGoButtonPressed;
    platform::Ref<platform::AudioSource> asUiButtonPressed;
    platform::Ref<platform::AudioSource> asX5Won;
    platform::Ref<platform::AudioSource> asX4Won;
    platform::Ref<platform::AudioSource> asX3Won;
    platform::Ref<platform::AudioSource> asX2Won;
    platform::Ref<platform::AudioSource> asWaypointHit;
    float teleporterSoundMinimumFrequency = 0.05f;
    float nextTeleporterSoundTime = 0.0f;  // scene time
    float ballInHoleSoundMinimumFrequency = 0.05f;
    float nextBallInHoleSoundTime = 0.0f;  // scene time

    // --- developer log ---
    bool enableDebugText = false;
    platform::Ref<platform::Text> debugText;

    // --- reward videos ---
    // The reward whose video is in progress, and the placement it is shown for (reward_video.h);
    // empty when none is wanted. The start value matches no reward.
    std::string rewardedVideoType = "skip";

    template <class V>
    void fields(V& v) {
        v("enableTestMode", enableTestMode);
        v("setLevelIndexTo", setLevelIndexTo);
        v("currentLevel", currentLevel);
        v("cam", cam);
        v("mainCanvas", mainCanvas);
        v("loadingCanvas", loadingCanvas);
        v("camBaseTransform", camBaseTransform);
        v("camBaseDefaultPosition", camBaseDefaultPosition);
        v("camDefaultRotation", camDefaultRotation);
        v("turretCollisionMaterial", turretCollisionMaterial);
        v("enableAlternateCameraPosition", enableAlternateCameraPosition);
        v("endSequenceChute", endSequenceChute);
        v("ironSource", ironSource);
        v("defaultTimeScale", defaultTimeScale);
        v("defaultCameraPositionTransform", defaultCameraPositionTransform);
        v("alternateCameraPositionTransform", alternateCameraPositionTransform);
        v("defaultGravity", defaultGravity);
        v("endSequenceGravity", endSequenceGravity);
        v("enableMoveLimits", enableMoveLimits);
        v("enableConditionalLevelFeatures", enableConditionalLevelFeatures);
        v("panelSpinner", panelSpinner);
        v("panelHUD", panelHUD);
        v("coinCountImage", coinCountImage);
        v("gemCountImage", gemCountImage);
        v("coinCountText", coinCountText);
        v("gemCountText", gemCountText);
        v("ballPrefab", ballPrefab);
        v("ballPoolSize", ballPoolSize, platform::Range(1, 1000));
        v("currentBallIndex", currentBallIndex);
        v("ballPool", ballPool);
        v("gemPrefab", gemPrefab);
        v("gemPoolSize", gemPoolSize, platform::Range(0, 100));
        v("currentGemIndex", currentGemIndex);
        v("gemPool", gemPool);
        v("bombPrefab", bombPrefab);
        v("bombPoolSize", bombPoolSize, platform::Range(0, 100));
        v("currentBombIndex", currentBombIndex);
        v("bombPool", bombPool);
        v("coinImagePrefab", coinImagePrefab);
        v("coinImages", coinImages);
        v("coinImageCount", coinImageCount, platform::Range(0, 1000));
        v("endSequenceCoinImages", endSequenceCoinImages);
        v("endSequenceCoinImageCount", endSequenceCoinImageCount, platform::Range(0, 1000));
        v("currentEndSequenceCoinImageIndex", currentEndSequenceCoinImageIndex);
        v("pipeEndCoverPrefab", pipeEndCoverPrefab);
        v("hasBombBeenPlayedBefore", hasBombBeenPlayedBefore);
        v("hasHoleBeenPlayedBefore", hasHoleBeenPlayedBefore);
        v("hasWaypointBeenPlayedBefore", hasWaypointBeenPlayedBefore);
        v("hasPortalBeenPlayedBefore", hasPortalBeenPlayedBefore);
        v("hasTurretBeenPlayedBefore", hasTurretBeenPlayedBefore);
        v("coinImageContainer", coinImageContainer);
        v("disableTutorials", disableTutorials);
        v("tutorialHand", tutorialHand);
        v("goButtonTutorialHandPoints", goButtonTutorialHandPoints);
        v("sequenceTransitionDuration", sequenceTransitionDuration);
        v("sequenceTransitionEase", sequenceTransitionEase);
        v("sequenceSpritePrefabs", sequenceSpritePrefabs);
        v("sequenceStartSprites", sequenceStartSprites);
        v("sequenceEndSprites", sequenceEndSprites);
        v("defaultCameraPosition", defaultCameraPosition);
        v("levelLoadIndex", levelLoadIndex);
        v("currentCoinCount", currentCoinCount);
        v("currentGemCount", currentGemCount);
        v("restartingLevel", restartingLevel);
        v("tesselIsReady", tesselIsReady);

        v("forceLevelTrack", forceLevelTrack);
        v("forceToLevelTrackIndex", forceToLevelTrackIndex);
        v("levelLoaderTracks", levelLoaderTracks);
        v("colorSchemes", colorSchemes);
        v("bonusLevelColorSchemes", bonusLevelColorSchemes);
        v("levelsPerColorScheme", levelsPerColorScheme);
        v("enableThemes", enableThemes);
        v("useMultiSequenceThemes", useMultiSequenceThemes);
        v("themePrefabNames", themePrefabNames);
        v("themesMultiSequencePrefabNames", themesMultiSequencePrefabNames);
        v("themePrefabNamesFinal", themePrefabNamesFinal);
        v("levelsPerTheme", levelsPerTheme);
        v("themeScaleMultipler", themeScaleMultipler);
        v("overrideTheme", overrideTheme);
        v("overrideThemeID", overrideThemeID);
        v("enableEndSequence", enableEndSequence);
        v("showEndSequenceEveryNLevels", showEndSequenceEveryNLevels);
        v("showEndSequenceOnThisLevel", showEndSequenceOnThisLevel);
        v("enableBonusLevels", enableBonusLevels);
        v("bonusLevelLoaders", bonusLevelLoaders);
        v("bonusLevelLoadersFinal", bonusLevelLoadersFinal);
        v("currentBonusLevelProgress", currentBonusLevelProgress);
        v("playingBonusLevel", playingBonusLevel);
        v("currentBonusLevelIndex", currentBonusLevelIndex);
        v("currentBonusLevelLoopIndex", currentBonusLevelLoopIndex);
        v("hasBonusLevelBeenPlayed", hasBonusLevelBeenPlayed);
        v("currentLevelIndex", currentLevelIndex);
        v("currentLevelLoopIndex", currentLevelLoopIndex);
        v("currentUserFacingLevelNumber", currentUserFacingLevelNumber);
        v("levelText", levelText);
        v("bonusText", bonusText);
        v("panelStart", panelStart);
        v("uiItemsToHideForFirstLevels", uiItemsToHideForFirstLevels);
        v("numberOfLevelsToHideUiItems", numberOfLevelsToHideUiItems);
        v("currentLevelTrackIndex", currentLevelTrackIndex);

        v("utilTransforms", utilTransforms);
        v("enableSkip", enableSkip);
        v("SkipButton", SkipButton);
        v("RestartButton", RestartButton);
        v("movesRemainingText", movesRemainingText);
        v("outOfMovesWarningText", outOfMovesWarningText);
        v("touchedPart", touchedPart);
        v("initialTouchPoint", initialTouchPoint);
        v("currentTouchPoint", currentTouchPoint);
        v("initialTouchLocalXOffset", initialTouchLocalXOffset);
        v("userPartInterface", userPartInterface);
        v("topTouchPlane", topTouchPlane);
        v("partCollisionOcurred", partCollisionOcurred);
        v("blockLeftMovement", blockLeftMovement);
        v("blockRightMovement", blockRightMovement);
        v("maxDistanceToFindNearestPart", maxDistanceToFindNearestPart);
        v("allowPartMovement", allowPartMovement);

        v("enableAutoComplete", enableAutoComplete);
        v("splatGroups", splatGroups);
        v("GoButton", GoButton);
        v("skipButton", skipButton);
        v("tryAgainTextButton", tryAgainTextButton);
        v("goButtonPressed", goButtonPressed);
        v("panelFail", panelFail);
        v("failSubText", failSubText);
        v("topCollider", topCollider);
        v("ballsFiredThisLevel", ballsFiredThisLevel);
        v("levelCompleted", levelCompleted);
        v("levelFailed", levelFailed);
        v("lossCount", lossCount);
        v("panelBackgroundAlpha", panelBackgroundAlpha);
        v("skipRvTextOpacity", skipRvTextOpacity);
        v("skipRvTextDelayTime", skipRvTextDelayTime);
        v("bombExplosionForce", bombExplosionForce);

        v("levelsToShowAppRater", levelsToShowAppRater);
        v("bonusLevelProgressControlsContainer", bonusLevelProgressControlsContainer);
        v("bonusLevelProgressUnachievedColor", bonusLevelProgressUnachievedColor);
        v("bonusLevelProgressAchievedColor", bonusLevelProgressAchievedColor);
        v("bonusLevelProgressCurrentColor1", bonusLevelProgressCurrentColor1);
        v("bonusLevelProgressCurrentColor2", bonusLevelProgressCurrentColor2);
        v("bonusLevelProgressBoxes", bonusLevelProgressBoxes);
        v("bonusLevelProgressLevelNumberTexts", bonusLevelProgressLevelNumberTexts);
        v("currentBonusLevelProgressBox", currentBonusLevelProgressBox);
        v("bonusLevelBoxParents", bonusLevelBoxParents);
        v("bonusLevelProgressSunburst", bonusLevelProgressSunburst);
        v("doubleCoinsWinButton", doubleCoinsWinButton);
        v("doubleCoinsButtonText", doubleCoinsButtonText);
        v("doubleCoinCountText", doubleCoinCountText);
        v("noThanksTextButton", noThanksTextButton);
        v("doubleCoinsButtonPressed", doubleCoinsButtonPressed);
        v("miniGame", miniGame);
        v("panelComplete", panelComplete);
        v("WonCountCountImage", WonCountCountImage);
        v("WonCoinCountText", WonCoinCountText);
        v("coinImageUtil", coinImageUtil);
        v("coinImagePoints", coinImagePoints);
        v("addVariance", addVariance);
        v("increaseBaseEveryNLevels", increaseBaseEveryNLevels);
        v("minCoinAward", minCoinAward);
        v("maxCoinAward", maxCoinAward);
        v("androidReviewer", androidReviewer);
        v("preventLevelProgression", preventLevelProgression);
        v("confetti", confetti);
        v("coinAnimateCount", coinAnimateCount);
        v("showAnimatedCoinCollection", showAnimatedCoinCollection);

        v("floor", floor);
        v("partDefaultMaterial", partDefaultMaterial);

        v("panelSettings", panelSettings);
        v("vibrateButton", vibrateButton);
        v("noVibrateButton", noVibrateButton);
        v("audioButton", audioButton);
        v("noAudioButton", noAudioButton);
        v("enableHaptic", enableHaptic);
        v("minTimeBetweenHaptics", minTimeBetweenHaptics);
        v("nextHapticTime", nextHapticTime);
        v("enableAudio", enableAudio);
        v("popupOpen", popupOpen);
        for (const auto& [name, source] : kSoundSources) v(name, this->*source);
        v("teleporterSoundMinimumFrequency", teleporterSoundMinimumFrequency);
        v("nextTeleporterSoundTime", nextTeleporterSoundTime);
        v("ballInHoleSoundMinimumFrequency", ballInHoleSoundMinimumFrequency);
        v("nextBallInHoleSoundTime", nextBallInHoleSoundTime);

        v("enableDebugText", enableDebugText);
        v("debugText", debugText);

        v("rewardedVideoType", rewardedVideoType);
    }

    // What the game tells the automation driver: each sound that plays, each reward reply.
    platform::Event<SoundType> soundPlayed;
    platform::Event<bool> rewardVideoReplied;
    // The resource path of the level being played.
    const std::string& currentLevelPath() const { return currentLevelPath_; }
    // The consolidated number the publisher SDK was told at the level's start (0 in test mode).
    int currentLevelNumber() const { return currentLevelNumber_; }

    // Engine callbacks: creation (Awake), once before the first frame (Start).
    void Awake() override;
    void Start() override;
    // Every frame: the finger drags the touched part.
    void Update() override;
    // Every physics step: shooter balls are held at the level's constant speed.
    void FixedUpdate() override;
    void OnDestroy() override;

    // The publisher SDK's events.
    void OnHalcyraLoadedEvent(bool success, const std::string& error);
    void OnHalcyraReadyEvent();

    // Pools: ring order, no check whether an entry is still in use.
    platform::GameObject* GetNextBallFromPool();
    platform::GameObject* GetNextGemFromPool();
    platform::GameObject* GetNextBombFromPool();
    void ActivateGemHitParticlesAtPosition(const glm::vec3& position);
    void ActivateBombHitParticlesAtPosition(const glm::vec3& position);

    // Removes the level and recalls every ball; always followed by LoadLevel.
    void ClearLevel();
    // Loads the level that the stored progress names.
    void LoadLevel();

    // Catalogue and level numbers.
    int GetConsolidatedLevelNumber();
    static std::string AddLeadingZeros(int value, int stringLength);
    const ColorScheme& GetCurrentColorScheme();
    const ColorScheme& GetCurrentBonusLevelColorScheme() const;
    ThemeController* GetCurrentTheme();

    // Part dragging and moves (game_manager_input.cpp).
    // After a part's snap has ended: shows Go and hides the first-time callouts.
    void OnPartMoveComplete();
    // Go snaps every part of the level once more.
    void SnapAllMovableObjects();
    void EnableMoveLimitControls(bool enableMoveLimits);
    void OnRemainingMovesCountChanged();
    // A new sequence drops any held part.
    void ResetControlsAfterSequenceChange();

    // The play phase and its outcomes (game_manager_play.cpp).
    void OnGoButtonPressed();
    void DeployTurrets();
    void AddToBallsFiredThisLevelCount();
    void OnBallEscaped();
    void OnBallHitObstacle();
    // False when ignored: the parts stood in a solved position at Go.
    bool OnBombHit(const glm::vec3& position);
    void OnGemHit();
    void OnLastBallFired();
    void OnLevelComplete();
    void OnLevelFail();
    void OnRetryLevelButtonPressed();
    void OnRestartLeveButtonPressed();
    void DeactivateAllBalls();
    void DeactivateBallForColliderPenetration(platform::GameObject& ball);
    void ShowSplats(bool show, int splatID, const glm::vec4& color);

    // Sound and haptics, subject to the player's switches.
    void PlaySound(SoundType soundType);
    void DoHaptic(platform::HapticKind type);
    void DoHapticForce(platform::HapticKind type);

    // Settings panel buttons.
    void OnSettingsButtonPressed();
    void OnSettingsCloseButtonPressed();
    void OnVibrateButtonPressed();
    void OnNoVibrateButtonPressed();
    void OnAudioOnButtonPressed();
    void OnAudioOffButtonPressed();
    void OnPrivacyButtonPressed();

    // The developer log: one timestamped line per message, when enabled.
    void WriteToDebugText(const std::string& message);

    // The win panel (game_manager_win_sequence.cpp): "No Thanks" / "Continue", and the
    // multiplier button.
    void OnNextLevelButtonPressed();
    void OnDoubleCoinsOnWinButtonPressed();
    // The dial lit another segment: the multiplier button offers its multiplier.
    void OnMiniGameSegmentChanged(const MiniGameController::Segment& segment);
    int GetEarnedCoinCount() const { return currentCoinCount; }
    int GetEarnedGemCount() const { return currentGemCount; }
    // Adds coins to the stored count at once.
    void AddCoinWinnings(int wonCount);

    // Reward videos (game_manager_rewards.cpp): the skip buttons of the fail panel and the HUD,
    // the ad controller's replies, and the skip's advance by one level.
    void OnSkipLevelButtonPressed();
    void RewardVideoFinalResponseEvent(bool rewardGiven);
    void RewardVideoLoaded(bool isLoaded);
    void DoLevelSkip();

private:
    std::string currentLevelPath_;
    int currentLevelNumber_ = 0;
    // Coins of the win, stored at the win, that the counter does not show yet: they are added to
    // it as they fly in, and whatever is left at the next-level step.
    int winCoinsToShow_ = 0;

    // The 23 audio sources in SoundType order, with their field names.
    static constexpr std::array<std::pair<const char*, platform::Ref<platform::AudioSource> GameManager::*>,
                                kSoundTypeCount>
        kSoundSources{{
            {"asBallShoot", &GameManager::asBallShoot},
            {"asBallInHole", &GameManager::asBallInHole},
            {"asBallsScaleUp", &GameManager::asBallsScaleUp},
            {"asGemHit", &GameManager::asGemHit},
            {"asGemExplode", &GameManager::asGemExplode},
            {"asBombHit", &GameManager::asBombHit},
            {"asBallBlockerHit", &GameManager::asBallBlockerHit},
            {"asBallAdded", &GameManager::asBallAdded},
            {"asTeleport", &GameManager::asTeleport},
            {"asPartMoveStart", &GameManager::asPartMoveStart},
            {"asPartMoveEnd", &GameManager::asPartMoveEnd},
            {"asCoinsDisplayed", &GameManager::asCoinsDisplayed},
            {"asCoinCollected", &GameManager::asCoinCollected},
            {"asLevelWon", &GameManager::asLevelWon},
            {"asLevelLost", &GameManager::asLevelLost},
            {"asSpinner", &GameManager::asSpinner},
            {"asGoButtonPressed", &GameManager::asGoButtonPressed},
            {"asUiButtonPressed", &GameManager::asUiButtonPressed},
            {"asX5Won", &GameManager::asX5Won},
            {"asX4Won", &GameManager::asX4Won},
            {"asX3Won", &GameManager::asX3Won},
            {"asX2Won", &GameManager::asX2Won},
            {"asWaypointHit", &GameManager::asWaypointHit},
        }};

    // Start-up (game_manager_startup.cpp).
    void PreloadGame();
    void ResetControlStates();
    void SetCoinCount(int newCount);
    void SetGemCount(int newCount);

    // Pools (game_manager_pools.cpp).
    void InitSequenceSprites();
    void InitCoinImages();
    void InitGemPool();
    void InitBombPool();
    void InitBallPool();

    // Loading (game_manager_level_loading.cpp).
    void LoadNormalLevel();
    void LoadBonusLevel();
    void RemovePreviousLevel();
    void MakeLevel(const LevelLoader& entry);
    void ApplyMarkersAndTheme();
    void DecideEndSequence();
    platform::GameObject& MakeTheme(const std::string& name);

    // The play phase (game_manager_play.cpp).
    void ResetFromFailedGo();
    // The publisher SDK's continuations of the outcome notifications.
    void TesselLevelComplete();
    void TesselLevelFailed();
    bool IsLevelComplete();
    void ReloadLevel();

    // The win sequence (game_manager_win_sequence.cpp).
    // At load: the level's award and the multiplier button's texts for a factor.
    void SetCoinAwardAmount();
    void PrepareWinTexts(const char* multiplierText, int factor);
    void DoLevelWinSequence();
    void ShowSuccessControls();
    void DoLevelEndAnimationStep(int step);
    // The last panel step: the multiplier with a video on offer, else "Continue"; the store
    // review after the chosen levels.
    void OfferWinChoice();
    int FlyingCoinCount() const;
    void DoNextLevelStep(int step);
    void CoinImageMoveComplete(platform::Image& coin);
    void PulseCoinCountImage();
    // The progress moves past the level just won or skipped; the stored values join `changes`.
    void AdvancePastNormalLevel(std::vector<platform::SettingsWrite>& changes);
    void AdvancePastBonusLevel(std::vector<platform::SettingsWrite>& changes);
    // Adds to the counter the won coins that have not flown into it.
    void ShowWinCoins();
    // The multiplier dial's controller; null when the scene has no dial.
    MiniGameController* GetMiniGame() const;
    // Bonus-progress strip (game_manager_bonus_progress.cpp).
    void SetBonusLevelProgressCount(bool animate);
    void DoBonusLevelProgressBoxPulse(bool direction);

    // Part dragging (game_manager_input.cpp).
    void PressPart();
    void GrabPart(MovablePartController& part);
    void HoldPart();
    // Where the pointer's ray meets the touch plane, the plane every drag is measured on.
    std::optional<glm::vec3> TouchPlanePoint();
    void ReleasePart();
    MovablePartController* FindNearestPart(const glm::vec3& touchPoint);

    // Settings panel (game_manager_settings_panel.cpp).
    void ShowHapticButtons();
    void ShowAudioButtons();

    platform::SettingsStore& settings() const;
    platform::PublisherSdk& publisherSdk() const;

    platform::PublisherSdk* subscribedSdk_ = nullptr;
    platform::Event<bool, const std::string&>::Token loadedToken_ = 0;
    platform::Event<>::Token readyToken_ = 0;
};

}  // namespace ballroute
