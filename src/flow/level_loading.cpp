/*
 * Loads the level that the stored progress points to and works out where progress goes next.
 * LoadLevel chooses between a bonus level and a normal one; the branch taken removes the old
 * level, instantiates the new one through MakeLevel and sets its texts. Camera, floor, markers and
 * theme follow, since they depend on the level just made. In test mode no level is made, and one
 * already present is initialised instead. The Advance methods move the position on and add it to a
 * set of changes, leaving the write to their caller.
 */
#include "flow/level_loading.h"

#include <cstddef>
#include <string>

#include <cmath>

#include "flow/game_manager.h"
#include "flow/interface_visibility.h"
#include "flow/level_progression.h"
#include "flow/stored_progress.h"
#include "level/theme_controller.h"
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

// Opaque red, for markers that no theme colours.
constexpr glm::vec4 kUnthemedMarkerColor{1.0f, 0.0f, 0.0f, 1.0f};

void ColourMarkers(const std::vector<platform::Ref<platform::GameObject>>& markers, const glm::vec4& color) {
    for (const auto& marker : markers) {
        // The colour goes to the marker's first child, so a marker without children has nothing to
        // tint and is skipped.
        if (!marker || marker->transform().childCount() == 0) continue;
        if (auto* sprite = marker->transform().GetChild(0)->gameObject().GetComponent<platform::SpriteRenderer>())
            sprite->color = color;
    }
}

}  // namespace

void LevelLoading::ClearLevel() {
    game_.DeactivateAllBalls();
    // Starting the ring at 0 gives the next level its balls in the same order, whatever was played
    // before.
    game_.pools.currentBallIndex = 0;
    if (game_.currentLevel) engine().scene().Destroy(game_.currentLevel->gameObject());
}

void LevelLoading::LoadLevel() {
    game_.ResetControlStates();

    platform::SettingsStore& store = settings();
    // A damaged store must not index before the start of the bonus list.
    const progression::TrackPosition bonusPosition{stored::Read(store, stored::kBonusLevelIndex),
                                                   stored::Read(store, stored::kBonusLevelLoopIndex)};
    currentBonusLevelIndex = std::max(bonusPosition.index, 0);
    currentBonusLevelLoopIndex = std::max(bonusPosition.loop, 0);
    hasBonusLevelBeenPlayed = stored::ReadFlag(store, stored::kBonusLevelPlayed);

    if (enableBonusLevels) {
        currentBonusLevelProgress = stored::Read(store, stored::kBonusLevelProgressCount);
        // The count has to exceed the threshold, not just reach it. AdvancePastNormalLevel raises
        // it by 1 and AdvancePastBonusLevel sets it back to 1.
        if (currentBonusLevelProgress > progression::kBonusLevelProgressThreshold) {
            playingBonusLevel = true;
            SetShown(game_.bonusProgress.bonusLevelProgressControlsContainer, false);
            const progression::TrackPosition wrapped = progression::MendPosition(
                {currentBonusLevelIndex, currentBonusLevelLoopIndex}, static_cast<int>(bonusLevelLoadersFinal.size()));
            // Only a changed index leads to a write. Index and loop then go to the store in one
            // call, so that they stay a matching pair.
            if (wrapped.index != currentBonusLevelIndex) {
                currentBonusLevelIndex = wrapped.index;
                currentBonusLevelLoopIndex = wrapped.loop;
                stored::Changes changes;
                stored::Add(changes, stored::kBonusLevelIndex, currentBonusLevelIndex);
                stored::Add(changes, stored::kBonusLevelLoopIndex, currentBonusLevelLoopIndex);
                stored::WriteTogether(store, changes);
            }
        } else {
            SetShown(game_.bonusProgress.bonusLevelProgressControlsContainer, true);
            playingBonusLevel = false;
        }
    }

    if (game_.enableTestMode) {
        game_.coins.currentCoinCount = 0;
        // A level already present is set up with load index 0 instead of levelLoadIndex. The later
        // sweep of old parts compares against levelLoadIndex, which is why it is skipped in test
        // mode.
        if (game_.currentLevel) {
            game_.currentLevel->InitLevel(game_, 0);
            game_.currentLevel->awardedCoinCount = engine().random().Range(game_.win.minCoinAward, game_.win.maxCoinAward);
        }
        SetShown(panelStart, false);
    } else {
        if (playingBonusLevel) LoadBonusLevel();
        else LoadNormalLevel();
        currentLevelNumber_ = GetConsolidatedLevelNumber();
        publisherSdk().LevelStarted(currentLevelNumber_, "level_" + AddLeadingZeros(currentLevelNumber_, 4));
    }

    if (enableBonusLevels && !playingBonusLevel) game_.bonusProgress.SetBonusLevelProgressCount(false);

    // The shift is added to the camera's present position along the direction it faces, so it
    // counts on the camera standing at its base position here. An adjustment of -3 moves it three
    // units back.
    if (game_.currentLevel && game_.currentLevel->cameraPositionAdjust != 0.0f && game_.cam)
        game_.cam->transform().Translate(game_.cam->transform().forward() * game_.currentLevel->cameraPositionAdjust,
                                   platform::Space::World);

    if (!playingBonusLevel) game_.hand.StartLevelTutorial();

    // Parts of a level removed during this load die only at the end of the frame.
    if (!game_.enableTestMode)
        for (MovablePartController* part : engine().scene().FindObjectsOfType<MovablePartController>())
            if (part->instantiatedInLevelIndex != game_.levelLoadIndex) part->gameObject().SetActive(false);

    // A floorless theme of an earlier level must not carry over: only this level's theme may
    // hide the floor again.
    if (game_.currentLevel && game_.floor) game_.floor->SetEnabled(true);
    ApplyMarkersAndTheme();

    // Part movement is allowed only now, with the level, its leftovers, the floor and the theme
    // dealt with.
    game_.input.allowPartMovement = true;

    // A bonus level does not go through this decision, so it does not touch the stored counter.
    if (enableEndSequence && !playingBonusLevel) DecideEndSequence();
}

void LevelLoading::LoadBonusLevel() {
    platform::SettingsStore& store = settings();
    if (!hasBonusLevelBeenPlayed) {
        hasBonusLevelBeenPlayed = true;
        stored::WriteFlag(store, stored::kBonusLevelPlayed, true);
    }
    game_.coins.SetCoinCount(stored::Read(store, stored::kCoinCount));
    game_.coins.SetGemCount(stored::Read(store, stored::kGemCount));
    RemovePreviousLevel();
    // LoadLevel has already brought the index back into the list. With an empty list, at() throws.
    MakeLevel(bonusLevelLoadersFinal.at(static_cast<std::size_t>(currentBonusLevelIndex)));
    SetShown(bonusText, true);
    SetShown(game_.coins.coinCountImage, false);
    // The label and the number passed with it name the same multiple, 5 here and 2 in
    // LoadNormalLevel, so they have to be changed together.
    game_.win.PrepareWinTexts("Get 5X!", 5);
}

void LevelLoading::LoadNormalLevel() {
    platform::SettingsStore& store = settings();
    game_.coins.SetCoinCount(stored::Read(store, stored::kCoinCount));
    game_.coins.SetGemCount(stored::Read(store, stored::kGemCount));
    const progression::TrackPosition storedPosition{stored::Read(store, stored::kLevelIndex),
                                                    stored::Read(store, stored::kLoopIndex)};
    if (forceLevelTrack) {
        // A forced track shorter than the stored index plays its first entry and leaves the
        // stored progress alone.
        currentLevelTrackIndex = forceToLevelTrackIndex;
        const int length = static_cast<int>(levelLoaderTracks.at(static_cast<std::size_t>(currentLevelTrackIndex)).levels.size());
        // With 10 entries, a stored index of 7 stays 7, while 12 and -1 both give 0.
        currentLevelIndex = storedPosition.index >= length ? 0 : std::max(storedPosition.index, 0);
        currentLevelLoopIndex = std::max(storedPosition.loop, 0);
    } else {
        // Progress from a longer catalogue, or a damaged store, is brought back into the track
        // the way the run wraps, and kept that way.
        const int length = static_cast<int>(levelLoaderTracks.at(static_cast<std::size_t>(currentLevelTrackIndex)).levels.size());
        const progression::TrackPosition mended = progression::MendPosition(storedPosition, length);
        // Only values that needed mending are added, so for sound progress the set is still empty
        // when it is passed on.
        stored::Changes changes;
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
    // The entry played can differ from the index, since on later loops a level may name an
    // alternate in the same track. Progress and numbering still follow the index.
    const int entry = progression::EntryToPlay(track, currentLevelIndex, currentLevelLoopIndex);
    MakeLevel(track.levels.at(static_cast<std::size_t>(entry)));
    game_.win.PrepareWinTexts("Get 2X!", 2);
    SetShown(panelStart, false);
    // The first level offers Go at once: its player has not learnt that a move brings it.
    if (currentUserFacingLevelNumber == 1) SetShown(game_.play.GoButton, true);
    // The limit is inclusive: with a setting of 3, level 3 still hides the items and level 4 does
    // not.
    if (currentUserFacingLevelNumber <= numberOfLevelsToHideUiItems)
        for (const auto& item : uiItemsToHideForFirstLevels) SetShown(item, false);
}

// Takes the old level away before MakeLevel overwrites currentLevel, through which it is reached.
// The children are switched off as well as destroyed, because destruction waits for the end of the
// frame and they would otherwise share that frame with the new level.
void LevelLoading::RemovePreviousLevel() {
    if (!game_.currentLevel) return;
    platform::Scene& scene = engine().scene();
    for (platform::Transform* child : game_.currentLevel->transform().children()) {
        child->gameObject().SetActive(false);
        scene.Destroy(child->gameObject());
    }
    scene.Destroy(game_.currentLevel->gameObject());
    // Cleared at once, so that the rest of the load does not take the dying level for the current
    // one.
    game_.currentLevel = nullptr;
}

void LevelLoading::MakeLevel(const LevelLoader& entry) {
    platform::Scene& scene = engine().scene();
    platform::GameObject& level = entry.loadFromResources
                                      ? engine().system<platform::Resources>().Instantiate(entry.GetResourcePath(), scene)
                                      : entry.levelPrefab.Instantiate(scene);
    // The path is recorded before the controller is checked, because the error below names the
    // level by it.
    currentLevelPath_ = entry.loadFromResources ? entry.GetResourcePath() : entry.levelPrefab.path();
    game_.currentLevel = level.GetComponent<LevelController>();
    if (!game_.currentLevel)
        throw platform::ContentError(platform::ResourceFile(currentLevelPath_), "", "the level's root carries no LevelController");
    // InitLevel gets the same load index that LoadLevel later compares with a part's
    // instantiatedInLevelIndex to hide leftovers.
    game_.currentLevel->InitLevel(game_, game_.levelLoadIndex);
    if (levelText) levelText->text = "Level " + std::to_string(GetConsolidatedLevelNumber());
}

// Colours the pooled markers and places the theme. The theme's scale uses the size of the camera
// shift, not its direction: a shift of -4 with a multiplier of 0.05 gives 4 * 0.05 + 1 = 1.2.
void LevelLoading::ApplyMarkersAndTheme() {
    // A theme is a child of its level: with no level (test mode without one) there is none to place.
    if (!enableThemes || playingBonusLevel || !game_.currentLevel) {
        ColourMarkers(game_.pools.sequenceStartSprites, kUnthemedMarkerColor);
        ColourMarkers(game_.pools.sequenceEndSprites, kUnthemedMarkerColor);
        return;
    }
    // The override picks its theme by position in the name list, and at() throws if the ID lies
    // outside it.
    ThemeController* theme = overrideTheme
                                 ? MakeTheme(themePrefabNamesFinal.at(static_cast<std::size_t>(overrideThemeID)))
                                       .GetComponent<ThemeController>()
                                 : GetCurrentTheme();
    // With no theme to apply, the markers keep the colour they already have.
    if (!theme) return;
    game_.currentLevel->theme = theme;
    theme->InitTheme(game_.floor.get());
    ColourMarkers(game_.pools.sequenceStartSprites, theme->sequenceSpritesColor);
    ColourMarkers(game_.pools.sequenceEndSprites, theme->sequenceSpritesColor);
    // A level that moves the camera out grows its decoration with it.
    if (game_.currentLevel->cameraPositionAdjust != 0.0f)
        theme->transform().SetLocalScale(
            glm::vec3(std::fabs(game_.currentLevel->cameraPositionAdjust) * themeScaleMultipler + 1.0f));
}

void LevelLoading::DecideEndSequence() {
    showEndSequenceOnThisLevel = false;
    // A setting of 1 or less means the end sequence is always shown, and the stored counter is
    // neither read nor written.
    if (showEndSequenceEveryNLevels < 2) {
        showEndSequenceOnThisLevel = true;
        return;
    }
    platform::SettingsStore& store = settings();
    // The counter is read and its successor written straight back, so a load that gets here takes
    // one step of the cadence, a reload of the same level included.
    const progression::EndSequenceCadence next =
        progression::NextEndSequence(showEndSequenceEveryNLevels, stored::Read(store, stored::kEndSequenceLevelCounter));
    showEndSequenceOnThisLevel = next.show;
    stored::Write(store, stored::kEndSequenceLevelCounter, next.counter);
}

// Moves on by one entry and lets MendPosition deal with the end of the track: in a track of 10,
// the last index, 9, goes in as 10, the first value out of range. The members change at once, but
// the store only when the caller writes the changes.
void LevelLoading::AdvancePastNormalLevel(stored::Changes& changes) {
    const int length = static_cast<int>(levelLoaderTracks.at(static_cast<std::size_t>(currentLevelTrackIndex)).levels.size());
    const progression::TrackPosition next =
        progression::MendPosition({currentLevelIndex + 1, currentLevelLoopIndex}, length);
    currentLevelIndex = next.index;
    currentLevelLoopIndex = next.loop;
    stored::Add(changes, stored::kLevelIndex, currentLevelIndex);
    stored::Add(changes, stored::kLoopIndex, currentLevelLoopIndex);
    // This is the count that the next LoadLevel compares with the bonus threshold.
    currentBonusLevelProgress += 1;
    stored::Add(changes, stored::kBonusLevelProgressCount, currentBonusLevelProgress);
}

// The bonus index may pass the end of the bonus list here: the next bonus load wraps it.
void LevelLoading::AdvancePastBonusLevel(stored::Changes& changes) {
    currentBonusLevelIndex += 1;
    stored::Add(changes, stored::kBonusLevelIndex, currentBonusLevelIndex);
    // Back to 1, from where AdvancePastNormalLevel counts up until LoadLevel finds the count above
    // the threshold again.
    currentBonusLevelProgress = 1;
    stored::Add(changes, stored::kBonusLevelProgressCount, currentBonusLevelProgress);
}

void LevelLoading::ReloadLevel() {
    // Clearing comes first, so that no ball of the old run is still in play when the level is set
    // up again.
    ClearLevel();
    LoadLevel();
}

}  // namespace ballroute
