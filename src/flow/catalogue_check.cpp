/*
 * Walks the game manager's level, colour and theme settings and collects each fault as an error
 * instead of stopping at the first. The overload taking a scene path instantiates the scene in a
 * scratch engine, finds the game manager in it and hands it to the other overload, which does the
 * checks through a Checker. The Checker gathers the errors and owns a second scratch engine, into
 * which it instantiates levels to look at their components. Levels or scenes that fail to load
 * with a ContentError are passed over here, as the template check reports them.
 */
#include "flow/catalogue_check.h"

#include <algorithm>
#include <string>

#include "elements/ball_turret_controller.h"
#include "endsequence/end_sequence_chute_controller.h"
#include "flow/game_manager.h"
#include "flow/obstacle_set_check.h"
#include "level/level_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/resources/resource_path.h"
#include "platform/resources/resources.h"
#include "platform/resources/template.h"

namespace ballroute {
namespace {

// Holds what the checks share: the game manager, the resources, the file name for the errors and
// the error list. It keeps references to the first two, so both must outlive it.
class Checker {
public:
    Checker(const GameManager& gm, platform::Resources& resources, std::string_view file)
        : gm_(gm), resources_(resources), file_(file) {
        // Copies that never wake: the batch stays open until the scratch engine goes.
        scratch_.scene().BeginBatch();
    }

    // The field is a path below the game manager, built up with Indexed: the third level of the
    // first track gives "GameManager.levelLoaderTracks[0].levels[2]: " and then the detail.
    void Fault(const std::string& field, const std::string& detail) {
        errors_.emplace_back(file_, "", "GameManager." + field + ": " + detail);
    }
    void NotEmpty(const std::string& field, std::size_t size) {
        if (size == 0) Fault(field, "must not be empty");
    }
    // An entry names its level in one of two ways, and loadFromResources decides which counts. A
    // resource path is tested for existence first, so that a missing level is reported here; a
    // prefab goes straight to Playable, which stays silent if it does not load.
    void Entry(const std::string& field, const LevelLoader& entry) {
        if (!entry.loadFromResources) {
            if (!entry.levelPrefab) Fault(field, "loads no template: levelPrefab is empty and loadFromResources is off");
            else Playable(field, entry.levelPrefab.path());
            return;
        }
        const std::string path = entry.GetResourcePath();
        if (!resources_.Exists(path)) Fault(field, "level \"" + path + "\" does not exist" + NoFile(path));
        else Playable(field, path);
    }
    void Template(const std::string& field, const std::string& path) {
        // A malformed path is reported just like a missing one, and the order of the tests keeps
        // it from reaching Exists.
        if (platform::ResourcePathProblem(path) || !resources_.Exists(path))
            Fault(field, "template \"" + path + "\" does not exist" + NoFile(path));
    }

    std::vector<platform::ContentError> errors_;

private:
    static std::string NoFile(const std::string& path) { return " (no file " + platform::ResourceFile(path) + ")"; }

    // What a level needs for the game to play it through; loading alone cannot tell.
    void Playable(const std::string& field, const std::string& path) {
        const platform::GameObject* root = nullptr;
        try {
            // The copy belongs to the scratch scene, so the pointer stays usable after the try
            // block. Copies are not removed one by one; they pile up until the Checker is
            // destroyed.
            root = &resources_.Load(path).Instantiate(scratch_.scene());
        } catch (const platform::ContentError&) {
            return;  // the template check reports a level that does not load
        }
        const std::string fault = "level \"" + path + "\" cannot be played: ";
        const auto* level = root->GetComponent<LevelController>();
        // The ball count below is read from this component, so the check cannot go on without it.
        // The two later faults are independent, and one level can report both.
        if (!level) {
            Fault(field, fault + "its root carries no LevelController");
            return;
        }
        // Only direct children of the root count: a turret nested deeper is reported as missing.
        const auto& children = root->transform().children();
        // Without a turret no ball is ever released, and the level never ends.
        if (std::none_of(children.begin(), children.end(), [](const platform::Transform* child) {
                return child->gameObject().GetComponent<BallTurretController>() != nullptr;
            }))
            Fault(field, fault + "no turret (a BallTurretController) among its root's children");
        // Balls come from the pool in turn: a level that needs more would take back balls in play.
        if (level->ballCount > gm_.pools.ballPoolSize)
            Fault(field, fault + "its ballCount of " + std::to_string(level->ballCount) + " is more than the " +
                             std::to_string(gm_.pools.ballPoolSize) + " balls of GameManager.ballPoolSize");
    }

    const GameManager& gm_;
    platform::Resources& resources_;
    std::string file_;
    platform::Engine scratch_;
};

std::string Indexed(const std::string& field, std::size_t index) { return field + "[" + std::to_string(index) + "]"; }

}  // namespace

// Runs through the whole catalogue even after faults, so one run lists them all. An empty list
// gets its own error and its loop then does nothing.
std::vector<platform::ContentError> CheckLevelCatalogue(const GameManager& gm, platform::Resources& resources,
                                                        std::string_view file) {
    Checker check(gm, resources, file);

    check.NotEmpty("levelLoaderTracks", gm.loading.levelLoaderTracks.size());
    for (std::size_t t = 0; t < gm.loading.levelLoaderTracks.size(); ++t) {
        const auto& levels = gm.loading.levelLoaderTracks[t].levels;
        const std::string track = Indexed("levelLoaderTracks", t) + ".levels";
        check.NotEmpty(track, levels.size());
        for (std::size_t i = 0; i < levels.size(); ++i) {
            check.Entry(Indexed(track, i), levels[i]);
            // The size is cast to int to keep the comparison signed: unsigned, an index of -1
            // would turn into a huge number and be reported. As it stands negative values pass,
            // and a track of four levels accepts up to 3.
            if (levels[i].alternateLevelIndexOnReplay >= static_cast<int>(levels.size()))
                check.Fault(Indexed(track, i) + ".alternateLevelIndexOnReplay",
                            std::to_string(levels[i].alternateLevelIndexOnReplay) + " is outside its track of " +
                                std::to_string(levels.size()));
        }
    }
    // The index matters only while a track is forced. With no tracks at all, any forced index is a
    // fault.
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
        // Only the list selected by useMultiSequenceThemes is checked, each name under the folder
        // that goes with that list; faults in the other list stay unreported until the switch
        // changes.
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
    // A game manager without a chute, or a chute without its controller, adds no error here; the
    // obstacle sets are then just not checked.
    if (const auto* chute = gm.endSequenceChute ? gm.endSequenceChute->GetComponent<EndSequenceChuteController>() : nullptr)
        for (auto& error : CheckObstacleSets(*chute, resources, file)) check.errors_.push_back(std::move(error));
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
    // Opened before Instantiate, because the scene's components must already be held back when
    // they are created.
    scratch.scene().BeginBatch();
    platform::GameObject& root = scene.Instantiate(scratch.scene());
    const GameManager* gm = root.GetComponentInChildren<GameManager>(true);
    if (!gm) return {};
    // The game manager lives in the scratch scene, so the checks must finish before this function
    // returns and the engine goes. The errors come back by value and outlive it.
    return CheckLevelCatalogue(*gm, resources, platform::ResourceFile(scenePath));
}

}  // namespace ballroute
