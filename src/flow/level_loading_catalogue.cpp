// Level numbers and the colour-scheme and theme cadence of the catalogue.
#include "flow/level_loading.h"

#include <cstddef>

#include "flow/game_manager.h"
#include "flow/level_progression.h"
#include "flow/stored_progress.h"
#include "level/theme_controller.h"
#include "level/level_controller.h"
#include "platform/core/engine.h"
#include "platform/resources/resources.h"
#include "platform/store/settings_store.h"

namespace ballroute {

// A lookup that can also write: a result above the stored value replaces it, and the colour and
// theme lookups below pass through here, so they can raise it as well. With 12 stored, a computed
// 10 returns 12 and a computed 13 is stored and returned.
int LevelLoading::GetConsolidatedLevelNumber() {
    platform::SettingsStore& store = settings();
    const int reached = stored::Read(store, stored::kLastConsValue);
    const progression::BonusProgress bonus{currentBonusLevelIndex, currentBonusLevelLoopIndex,
                                           static_cast<int>(bonusLevelLoadersFinal.size()), hasBonusLevelBeenPlayed,
                                           playingBonusLevel};
    const int number = progression::ConsolidatedLevelCount(currentUserFacingLevelNumber, enableBonusLevels, bonus);
    // The number never goes down, even when this run has not yet worked out the normal level's
    // number (a run that starts on a bonus level).
    if (number < reached) return reached;
    if (number > reached) stored::Write(store, stored::kLastConsValue, number);
    return number;
}

std::string LevelLoading::AddLeadingZeros(int value, int stringLength) {
    return progression::AddLeadingZeros(value, stringLength);
}

// Five levels per scheme over three schemes gives level 4 index 0, level 5 index 1, and level 15
// index 3, which wraps to 0. An empty list is not wrapped, so at() throws.
const ColorScheme& LevelLoading::GetCurrentColorScheme() {
    const int k = progression::CadenceIndex(GetConsolidatedLevelNumber(), levelsPerColorScheme,
                                            static_cast<int>(colorSchemes.size()));
    return colorSchemes.at(static_cast<std::size_t>(k));
}

// Follows the bonus index directly, with no cadence: index 7 over five schemes gives 2.
const ColorScheme& LevelLoading::GetCurrentBonusLevelColorScheme() const {
    const int k = progression::WrapIndex(currentBonusLevelIndex, static_cast<int>(bonusLevelColorSchemes.size()));
    return bonusLevelColorSchemes.at(static_cast<std::size_t>(k));
}

// Instantiates a new theme on each call, so call it once per theme wanted and keep the pointer.
ThemeController* LevelLoading::GetCurrentTheme() {
    const int k = progression::CadenceIndex(GetConsolidatedLevelNumber(), levelsPerTheme,
                                            static_cast<int>(themePrefabNamesFinal.size()));
    return MakeTheme(themePrefabNamesFinal.at(static_cast<std::size_t>(k))).GetComponent<ThemeController>();
}

// Dereferences currentLevel unchecked, so the level must exist first.
platform::GameObject& LevelLoading::MakeTheme(const std::string& name) {
    const std::string path = (useMultiSequenceThemes ? "themes-multi-sequence/" : "themes/") + name;
    return engine().system<platform::Resources>().Instantiate(path, engine().scene(), &game_.currentLevel->transform());
}

}  // namespace ballroute
