#include "flow/catalogue_check.h"

#include <string>

#include "flow/game_manager.h"
#include "platform/core/engine.h"
#include "platform/resources/resource_path.h"
#include "platform/resources/resources.h"
#include "platform/resources/template.h"

namespace ballroute {
namespace {

class Checker {
public:
    Checker(const platform::Resources& resources, std::string_view file) : resources_(resources), file_(file) {}

    void Fault(const std::string& field, const std::string& detail) {
        errors_.emplace_back(file_, "", "GameManager." + field + ": " + detail);
    }
    void NotEmpty(const std::string& field, std::size_t size) {
        if (size == 0) Fault(field, "must not be empty");
    }
    void Entry(const std::string& field, const LevelLoader& entry) {
        if (!entry.loadFromResources) {
            if (!entry.levelPrefab) Fault(field, "loads no template: levelPrefab is empty and loadFromResources is off");
            return;
        }
        const std::string path = entry.GetResourcePath();
        if (!resources_.Exists(path)) Fault(field, "level \"" + path + "\" does not exist");
    }
    void Template(const std::string& field, const std::string& path) {
        if (platform::ResourcePathProblem(path) || !resources_.Exists(path))
            Fault(field, "template \"" + path + "\" does not exist");
    }

    std::vector<platform::ContentError> errors_;

private:
    const platform::Resources& resources_;
    std::string file_;
};

std::string Indexed(const std::string& field, std::size_t index) { return field + "[" + std::to_string(index) + "]"; }

}  // namespace

std::vector<platform::ContentError> CheckLevelCatalogue(const GameManager& gm, const platform::Resources& resources,
                                                        std::string_view file) {
    Checker check(resources, file);

    check.NotEmpty("levelLoaderTracks", gm.loading.levelLoaderTracks.size());
    for (std::size_t t = 0; t < gm.loading.levelLoaderTracks.size(); ++t) {
        const auto& levels = gm.loading.levelLoaderTracks[t].levels;
        const std::string track = Indexed("levelLoaderTracks", t) + ".levels";
        check.NotEmpty(track, levels.size());
        for (std::size_t i = 0; i < levels.size(); ++i) {
            check.Entry(Indexed(track, i), levels[i]);
            if (levels[i].alternateLevelIndexOnReplay >= static_cast<int>(levels.size()))
                check.Fault(Indexed(track, i) + ".alternateLevelIndexOnReplay",
                            std::to_string(levels[i].alternateLevelIndexOnReplay) + " is outside its track of " +
                                std::to_string(levels.size()));
        }
    }
    if (gm.loading.forceLevelTrack &&
        (gm.loading.forceToLevelTrackIndex < 0 ||
         gm.loading.forceToLevelTrackIndex >= static_cast<int>(gm.loading.levelLoaderTracks.size())))
        check.Fault("forceToLevelTrackIndex", "names no track");

    // Bonus levels are always on once the game runs, so the bonus list is needed.
    check.NotEmpty("bonusLevelLoaders", gm.loading.bonusLevelLoaders.size());
    for (std::size_t i = 0; i < gm.loading.bonusLevelLoaders.size(); ++i)
        check.Entry(Indexed("bonusLevelLoaders", i), gm.loading.bonusLevelLoaders[i]);

    check.NotEmpty("colorSchemes", gm.loading.colorSchemes.size());
    check.NotEmpty("bonusLevelColorSchemes", gm.loading.bonusLevelColorSchemes.size());
    if (gm.loading.levelsPerColorScheme < 1) check.Fault("levelsPerColorScheme", "must be 1 or more");
    if (gm.loading.levelsPerTheme < 1) check.Fault("levelsPerTheme", "must be 1 or more");

    if (gm.loading.enableThemes) {
        const bool multi = gm.loading.useMultiSequenceThemes;
        const auto& names = multi ? gm.loading.themesMultiSequencePrefabNames : gm.loading.themePrefabNames;
        const std::string field = multi ? "themesMultiSequencePrefabNames" : "themePrefabNames";
        check.NotEmpty(field, names.size());
        for (std::size_t i = 0; i < names.size(); ++i)
            check.Template(Indexed(field, i), (multi ? "themes-multi-sequence/" : "themes/") + names[i]);
        if (gm.loading.overrideTheme &&
            (gm.loading.overrideThemeID < 0 || gm.loading.overrideThemeID >= static_cast<int>(names.size())))
            check.Fault("overrideThemeID", "names no theme");
    }
    return check.errors_;
}

std::vector<platform::ContentError> CheckLevelCatalogue(platform::Resources& resources, std::string_view scenePath) {
    if (!resources.Exists(scenePath)) return {};
    const platform::Template* loaded = nullptr;
    try {
        loaded = &resources.Load(scenePath);
    } catch (const platform::ContentError&) {
        return {};  // the template check reports a scene that does not load
    }
    const platform::Template& scene = *loaded;
    // A copy that never wakes: the batch stays open until the scratch engine goes, so no
    // component of the scene runs.
    platform::Engine scratch;
    scratch.scene().BeginBatch();
    platform::GameObject& root = scene.Instantiate(scratch.scene());
    const GameManager* gm = root.GetComponentInChildren<GameManager>(true);
    if (!gm) return {};
    return CheckLevelCatalogue(*gm, resources, platform::ResourceFile(scenePath));
}

}  // namespace ballroute
