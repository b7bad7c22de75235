// The level catalogue and loading: turning the stored progress into the next level on screen
// (a track entry, or a bonus level every fifth step), its number, colours and theme, the
// end-sequence cadence, removing a level, and moving the stored progress past a level.
#pragma once

#include <string>
#include <vector>

#include "flow/game_concern.h"
#include "flow/level_loader.h"
#include "flow/level_loader_track.h"
#include "platform/core/handle.h"
#include "shared/color_scheme.h"

namespace platform {
class GameObject;
class Text;
struct SettingsWrite;
}  // namespace platform

namespace ballroute {

class ThemeController;

class LevelLoading final : public GameConcern {
public:
    using GameConcern::GameConcern;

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
    int levelsPerTheme = 5;
    float themeScaleMultipler = 0.15f;
    bool overrideTheme = false;
    int overrideThemeID = 0;
    bool enableEndSequence = false;
    int showEndSequenceEveryNLevels = 1;
    bool enableBonusLevels = false;
    std::vector<LevelLoader> bonusLevelLoaders;
    platform::Ref<platform::Text> levelText;
    platform::Ref<platform::Text> bonusText;
    platform::Ref<platform::GameObject> panelStart;
    std::vector<platform::Ref<platform::GameObject>> uiItemsToHideForFirstLevels;
    int numberOfLevelsToHideUiItems = 0;

    // Run-time state, not content.
    std::vector<std::string> themePrefabNamesFinal;
    std::vector<LevelLoader> bonusLevelLoadersFinal;
    bool showEndSequenceOnThisLevel = false;
    int currentBonusLevelProgress = 1;
    bool playingBonusLevel = false;
    int currentBonusLevelIndex = 0;
    int currentBonusLevelLoopIndex = 0;
    bool hasBonusLevelBeenPlayed = false;
    int currentLevelIndex = 0;
    int currentLevelLoopIndex = 0;
    int currentUserFacingLevelNumber = 0;
    int currentLevelTrackIndex = 0;

    template <class V>
    void fields(V& v) {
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
        v("levelsPerTheme", levelsPerTheme);
        v("themeScaleMultipler", themeScaleMultipler);
        v("overrideTheme", overrideTheme);
        v("overrideThemeID", overrideThemeID);
        v("enableEndSequence", enableEndSequence);
        v("showEndSequenceEveryNLevels", showEndSequenceEveryNLevels);
        v("enableBonusLevels", enableBonusLevels);
        v("bonusLevelLoaders", bonusLevelLoaders);
        v("levelText", levelText);
        v("bonusText", bonusText);
        v("panelStart", panelStart);
        v("uiItemsToHideForFirstLevels", uiItemsToHideForFirstLevels);
        v("numberOfLevelsToHideUiItems", numberOfLevelsToHideUiItems);
    }

    // The resource path of the level being played.
    const std::string& currentLevelPath() const { return currentLevelPath_; }
    // The consolidated number the publisher SDK was told at the level's start (0 in test mode).
    int currentLevelNumber() const { return currentLevelNumber_; }

    // Removes the level and recalls every ball; always followed by LoadLevel.
    void ClearLevel();
    // Loads the level that the stored progress names.
    void LoadLevel();
    // Both: after a retry or a restart the same level again, after a win or a skip the next.
    void ReloadLevel();
    // The progress moves past the level just won or skipped; the stored values join `changes`.
    void AdvancePastNormalLevel(std::vector<platform::SettingsWrite>& changes);
    void AdvancePastBonusLevel(std::vector<platform::SettingsWrite>& changes);

    // Catalogue and level numbers (level_loading_catalogue.cpp).
    int GetConsolidatedLevelNumber();
    static std::string AddLeadingZeros(int value, int stringLength);
    const ColorScheme& GetCurrentColorScheme();
    const ColorScheme& GetCurrentBonusLevelColorScheme() const;
    ThemeController* GetCurrentTheme();

private:
    void LoadNormalLevel();
    void LoadBonusLevel();
    void RemovePreviousLevel();
    void MakeLevel(const LevelLoader& entry);
    void ApplyMarkersAndTheme();
    void DecideEndSequence();
    platform::GameObject& MakeTheme(const std::string& name);

    std::string currentLevelPath_;
    int currentLevelNumber_ = 0;
};

}  // namespace ballroute
