// Turning the stored progress into the next level on screen, and removing a level.
#include <cstddef>
#include <string>

#include <cmath>

#include "flow/game_manager.h"
#include "flow/interface_visibility.h"
#include "flow/level_progression.h"
#include "flow/stored_progress.h"
#include "flow/theme_controller.h"
#include "level/level_controller.h"
#include "level/movable_part_controller.h"
#include "platform/canvas/image.h"
#include "platform/canvas/text.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/content_error.h"
#include "platform/resources/resource_path.h"
#include "platform/resources/resources.h"
#include "platform/services/publisher_sdk.h"
#include "platform/store/settings_store.h"

namespace ballroute {
namespace {

// Opaque red, used for the sequence markers when no theme supplies a colour.
constexpr glm::vec4 kUnthemedMarkerColor{1.0f, 0.0f, 0.0f, 1.0f};

// Tints the sprite on each marker's first child. Empty references, markers without children and
// children without a sprite are passed over, so a partly filled list is fine.
void ColourMarkers(const std::vector<platform::Ref<platform::GameObject>>& markers, const glm::vec4& color) {
    for (const auto& marker : markers) {
        if (!marker || marker->transform().childCount() == 0) continue;
        if (auto* sprite = marker->transform().GetChild(0)->gameObject().GetComponent<platform::SpriteRenderer>())
            sprite->color = color;
    }
}

}  // namespace

// Takes the pooled balls out of play and restarts the ball index before the level is destroyed. It
// does not reset currentLevel itself, unlike RemovePreviousLevel.
void GameManager::ClearLevel() {
    DeactivateAllBalls();
    currentBallIndex = 0;
    if (currentLevel) engine().scene().Destroy(currentLevel->gameObject());
}

// Builds the next level from stored progress: reset, choice between bonus and normal, creation,
// then camera, leftover parts, theme and end sequence. The later steps read currentLevel and
// playingBonusLevel, so they must stay behind the load.
void GameManager::LoadLevel() {
    // Comes first because levelLoadIndex counts the resets: MakeLevel passes the new value to the
    // level, and the sweep over movable parts below compares against it.
    ResetControlStates();

    platform::SettingsStore& store = settings();
    // A damaged store must not index before the start of the bonus list.
    const progression::TrackPosition bonusPosition{stored::Read(store, stored::kBonusLevelIndex),
                                                   stored::Read(store, stored::kBonusLevelLoopIndex)};
    currentBonusLevelIndex = std::max(bonusPosition.index, 0);
    currentBonusLevelLoopIndex = std::max(bonusPosition.loop, 0);
    hasBonusLevelBeenPlayed = stored::ReadFlag(store, stored::kBonusLevelPlayed);

    if (enableBonusLevels) {
        currentBonusLevelProgress = stored::Read(store, stored::kBonusLevelProgressCount);
        // The comparison is strict, so progress equal to the threshold still leads to a normal
        // level.
        if (currentBonusLevelProgress > progression::kBonusLevelProgressThreshold) {
            playingBonusLevel = true;
            SetShown(bonusLevelProgressControlsContainer, false);
            // A stored index beyond the end of the bonus list is wrapped back into it, and the
            // corrected index and loop are stored in one batch so that they stay a pair.
            const progression::TrackPosition wrapped = progression::MendPosition(
                {currentBonusLevelIndex, currentBonusLevelLoopIndex}, static_cast<int>(bonusLevelLoadersFinal.size()));
            if (wrapped.index != currentBonusLevelIndex) {
                currentBonusLevelIndex = wrapped.index;
                currentBonusLevelLoopIndex = wrapped.loop;
                stored::Changes changes;
                stored::Add(changes, stored::kBonusLevelIndex, currentBonusLevelIndex);
                stored::Add(changes, stored::kBonusLevelLoopIndex, currentBonusLevelLoopIndex);
                stored::WriteTogether(store, changes);
            }
        } else {
            SetShown(bonusLevelProgressControlsContainer, true);
            playingBonusLevel = false;
        }
    }

    // Test mode plays the level already placed in the scene, with load index 0 and a random coin
    // award. It loads no level from the tracks and reports no level start to the publisher SDK.
    if (enableTestMode) {
        currentCoinCount = 0;
        if (currentLevel) {
            currentLevel->InitLevel(*this, 0);
            currentLevel->awardedCoinCount = engine().random().Range(minCoinAward, maxCoinAward);
        }
        SetShown(panelStart, false);
    } else {
        if (playingBonusLevel) LoadBonusLevel();
        else LoadNormalLevel();
        // Read after the load, because LoadNormalLevel settles the level and loop indices on the
        // way. The kept number is the one reported as started.
        currentLevelNumber_ = GetConsolidatedLevelNumber();
        publisherSdk().LevelStarted(currentLevelNumber_, "level_" + AddLeadingZeros(currentLevelNumber_, 4));
    }

    if (enableBonusLevels && !playingBonusLevel) SetBonusLevelProgressCount(false);

    // Moves the camera along its own view direction: an adjustment of -2 draws it back by 2 units,
    // and 0 leaves it where the reset put it.
    if (currentLevel && currentLevel->cameraPositionAdjust != 0.0f && cam)
        cam->transform().Translate(cam->transform().forward() * currentLevel->cameraPositionAdjust,
                                   platform::Space::World);

    if (!playingBonusLevel) SetShown(tutorialHand, false);

    // Parts of a level removed during this load die only at the end of the frame.
    if (!enableTestMode)
        for (MovablePartController* part : engine().scene().FindObjectsOfType<MovablePartController>())
            if (part->instantiatedInLevelIndex != levelLoadIndex) part->gameObject().SetActive(false);

    // A floorless theme of an earlier level must not carry over: only this level's theme may
    // hide the floor again.
    if (currentLevel && floor) floor->SetEnabled(true);
    ApplyMarkersAndTheme();

    allowPartMovement = true;

    // Bonus levels are left out, so they do not advance the stored end sequence counter.
    if (enableEndSequence && !playingBonusLevel) DecideEndSequence();
}

// Plays the entry at currentBonusLevelIndex, which LoadLevel has already wrapped into the list. An
// empty list makes at() throw.
void GameManager::LoadBonusLevel() {
    platform::SettingsStore& store = settings();
    // The flag is stored only on the first bonus level; later ones find it set and skip the write.
    if (!hasBonusLevelBeenPlayed) {
        hasBonusLevelBeenPlayed = true;
        stored::WriteFlag(store, stored::kBonusLevelPlayed, true);
    }
    SetCoinCount(stored::Read(store, stored::kCoinCount));
    SetGemCount(stored::Read(store, stored::kGemCount));
    // Must come before MakeLevel, which overwrites currentLevel, the only thing this call uses to
    // find the old level.
    RemovePreviousLevel();
    MakeLevel(bonusLevelLoadersFinal.at(static_cast<std::size_t>(currentBonusLevelIndex)));
    SetShown(bonusText, true);
    SetShown(coinCountImage, false);
    // The text and the number state the same multiplier and have to be changed together, as with
    // the 2 for normal levels.
    PrepareWinTexts("Get 5X!", 5);
}

// Settles the position in the track first, then swaps the levels. The indices keep following the
// player's progress, while EntryToPlay decides from index and loop which entry is built.
void GameManager::LoadNormalLevel() {
    platform::SettingsStore& store = settings();
    SetCoinCount(stored::Read(store, stored::kCoinCount));
    SetGemCount(stored::Read(store, stored::kGemCount));
    const progression::TrackPosition storedPosition{stored::Read(store, stored::kLevelIndex),
                                                    stored::Read(store, stored::kLoopIndex)};
    if (forceLevelTrack) {
        // A forced track shorter than the stored index plays its first entry and leaves the
        // stored progress alone.
        currentLevelTrackIndex = forceToLevelTrackIndex;
        const int length = static_cast<int>(levelLoaderTracks.at(static_cast<std::size_t>(currentLevelTrackIndex)).levels.size());
        // On a forced track of 3 levels, a stored index of 7 plays entry position 0, while a
        // stored 2 is kept.
        currentLevelIndex = storedPosition.index >= length ? 0 : std::max(storedPosition.index, 0);
        currentLevelLoopIndex = std::max(storedPosition.loop, 0);
    } else {
        // Progress from a longer catalogue, or a damaged store, is brought back into the track
        // the way the run wraps, and kept that way.
        const int length = static_cast<int>(levelLoaderTracks.at(static_cast<std::size_t>(currentLevelTrackIndex)).levels.size());
        const progression::TrackPosition mended = progression::MendPosition(storedPosition, length);
        stored::Changes changes;
        // Only values that mending changed are added, so a valid stored position adds nothing to
        // the batch.
        if (mended.index != storedPosition.index) stored::Add(changes, stored::kLevelIndex, mended.index);
        if (mended.loop != storedPosition.loop) stored::Add(changes, stored::kLoopIndex, mended.loop);
        stored::WriteTogether(store, changes);
        currentLevelIndex = mended.index;
        currentLevelLoopIndex = mended.loop;
    }
    const LevelLoaderTrack& track = levelLoaderTracks.at(static_cast<std::size_t>(currentLevelTrackIndex));
    currentUserFacingLevelNumber = progression::UserFacingLevelNumber(currentLevelIndex, currentLevelLoopIndex,
                                                                      static_cast<int>(track.levels.size()));
    RemovePreviousLevel();
    const int entry = progression::EntryToPlay(track, currentLevelIndex, currentLevelLoopIndex);
    MakeLevel(track.levels.at(static_cast<std::size_t>(entry)));
    PrepareWinTexts("Get 2X!", 2);
    SetShown(panelStart, false);
    // The first level offers Go at once: its player has not learnt that a move brings it.
    if (currentUserFacingLevelNumber == 1) SetShown(GoButton, true);
    // With a limit of 3, levels 1 to 3 hide the items; from level 4 on this step no longer touches
    // them.
    if (currentUserFacingLevelNumber <= numberOfLevelsToHideUiItems)
        for (const auto& item : uiItemsToHideForFirstLevels) SetShown(item, false);
}

// Destruction takes effect only at the end of the frame, so the children are switched off at once
// to keep the old level from showing beside the new one. Clearing currentLevel makes a second call
// do nothing.
void GameManager::RemovePreviousLevel() {
    if (!currentLevel) return;
    platform::Scene& scene = engine().scene();
    for (platform::Transform* child : currentLevel->transform().children()) {
        child->gameObject().SetActive(false);
        scene.Destroy(child->gameObject());
    }
    scene.Destroy(currentLevel->gameObject());
    currentLevel = nullptr;
}

// Creates the level from a resource path or a prefab, as the entry says, and makes it current. The
// path is kept for both sources so that the error below can name the file.
void GameManager::MakeLevel(const LevelLoader& entry) {
    platform::Scene& scene = engine().scene();
    platform::GameObject& level = entry.loadFromResources
                                      ? engine().system<platform::Resources>().Instantiate(entry.GetResourcePath(), scene)
                                      : entry.levelPrefab.Instantiate(scene);
    currentLevelPath_ = entry.loadFromResources ? entry.GetResourcePath() : entry.levelPrefab.path();
    currentLevel = level.GetComponent<LevelController>();
    // By now the previous level is gone and currentLevel is null, so a level without its
    // controller stops the load here instead of failing later.
    if (!currentLevel)
        throw platform::ContentError(platform::ResourceFile(currentLevelPath_), "", "the level's root carries no LevelController");
    // currentLevel is set before this call, so level code that asks the host for the current level
    // during its set-up gets the new one.
    currentLevel->InitLevel(*this, levelLoadIndex);
    if (levelText) levelText->text = "Level " + std::to_string(GetConsolidatedLevelNumber());
}

// Colours the sequence markers and dresses the level in its theme. The theme's scale grows with
// the size of the camera adjustment, whatever its sign: -5 with a themeScaleMultipler of 0.1 gives
// 5 * 0.1 + 1 = 1.5 on all axes.
void GameManager::ApplyMarkersAndTheme() {
    // A theme is a child of its level: with no level (test mode without one) there is none to place.
    if (!enableThemes || playingBonusLevel || !currentLevel) {
        ColourMarkers(sequenceStartSprites, kUnthemedMarkerColor);
        ColourMarkers(sequenceEndSprites, kUnthemedMarkerColor);
        return;
    }
    // The override picks a theme by its position in the list, and at() throws if overrideThemeID
    // lies outside it.
    ThemeController* theme = overrideTheme
                                 ? MakeTheme(themePrefabNamesFinal.at(static_cast<std::size_t>(overrideThemeID)))
                                       .GetComponent<ThemeController>()
                                 : GetCurrentTheme();
    // Without a theme the markers keep the colour they already had.
    if (!theme) return;
    currentLevel->theme = theme;
    theme->InitTheme(floor.get());
    ColourMarkers(sequenceStartSprites, theme->sequenceSpritesColor);
    ColourMarkers(sequenceEndSprites, theme->sequenceSpritesColor);
    // A level that moves the camera out grows its decoration with it.
    if (currentLevel->cameraPositionAdjust != 0.0f)
        theme->transform().SetLocalScale(
            glm::vec3(std::fabs(currentLevel->cameraPositionAdjust) * themeScaleMultipler + 1.0f));
}

// Decides whether this level ends with the end sequence. It advances a stored counter, so it
// should run once per level load.
void GameManager::DecideEndSequence() {
    showEndSequenceOnThisLevel = false;
    // A setting of 1 or less means every normal level; the counter is then neither read nor
    // written.
    if (showEndSequenceEveryNLevels < 2) {
        showEndSequenceOnThisLevel = true;
        return;
    }
    platform::SettingsStore& store = settings();
    const progression::EndSequenceCadence next =
        progression::NextEndSequence(showEndSequenceEveryNLevels, stored::Read(store, stored::kEndSequenceLevelCounter));
    showEndSequenceOnThisLevel = next.show;
    // Stored whether or not the sequence is shown, so the rhythm carries on after a restart of the
    // game.
    stored::Write(store, stored::kEndSequenceLevelCounter, next.counter);
}

}  // namespace ballroute
