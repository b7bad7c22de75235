/*
 * Runs the real game headless and steers it to a chosen level through the progress and track
 * settings it reads when it loads. The constructor installs the engine systems and builds the main
 * scene; Start then runs frames until the game has a level up, and Switch moves to another without
 * a new start-up. Both set the progress first and confirm afterwards that the game loaded the
 * level asked for. Start must therefore come before the calls that need a level.
 */
#include "tools/level_session.h"

#include <stdexcept>
#include <string>

#include "app/engine_systems.h"
#include "app/options.h"
#include "app/scenes.h"
#include "flow/game_manager.h"
#include "flow/level_progression.h"
#include "flow/stored_progress.h"
#include "level/level_controller.h"
#include "level/level_solution.h"
#include "level/movable_part_controller.h"
#include "platform/core/game_object.h"
#include "platform/store/settings_store.h"
#include "services/iron_source_controller.h"
#include "tools/part_arrangement.h"

namespace ballroute {
namespace {

// The publisher SDK is ready after half a second; a level that has not loaded after ten is not
// going to.
constexpr int kStartFrameLimit = 600;
// Cut from a catalogue path to get a loader's name: "levels/standard/Level3" becomes
// "standard/Level3".
constexpr std::string_view kLevelsFolder = "levels/";

}  // namespace

LevelSession::LevelSession(const Settings& settings, const std::function<void(platform::Engine&)>& extraSystems)
    : runFrame_([this] { engine_.RunFixedFrames(1); }) {
    Options options;
    options.headless = true;  // no audio device or rumble, even beside a renderer
    options.contentDir = settings.contentDir;
    options.dataDir = settings.dataDir;
    InstallEngineSystems(engine_, options);
    // Extra systems go in before the scene is built, so its objects find them in place.
    if (extraSystems) extraSystems(engine_);
    // The ad controller keeps one copy per process; this engine is a new run of the game.
    IronSourceController::created = false;
    BuildScene(engine_, "main");
    game_ = engine_.scene().FindObjectOfType<GameManager>();
    // Failing here means that the other methods can use game_ without a null test.
    if (!game_) throw std::runtime_error("scene/main has no GameManager");
}

// Uses a short-lived session: the built scene is enough for the list, so no level is started.
std::vector<CatalogueLevel> LevelSession::ListCatalogue(const Settings& settings) {
    LevelSession session(settings);
    return ListCatalogueLevels(session.game());
}

LevelController& LevelSession::level() const {
    LevelController* level = game_->currentLevel.get();
    if (!level) throw std::runtime_error("no level is being played");
    return *level;
}

// Only prepares the next load and loads nothing itself, so it must run before Start's frames or
// Reload.
void LevelSession::PointProgressAt(const CatalogueLevel& level) {
    platform::SettingsStore& store = engine_.system<platform::SettingsStore>();
    switch (level.kind) {
        case CatalogueLevel::Kind::Bonus:
            // One past the threshold, so that the game's next load is a bonus level.
            stored::Write(store, stored::kBonusLevelProgressCount, progression::kBonusLevelProgressThreshold + 1);
            stored::Write(store, stored::kBonusLevelIndex, level.index);
            stored::Write(store, stored::kBonusLevelLoopIndex, 0);
            break;
        case CatalogueLevel::Kind::Track:
            // Start-up plays track 0 unless a track is forced.
            game_->loading.forceLevelTrack = true;
            game_->loading.forceToLevelTrackIndex = level.track;
            stored::Write(store, stored::kLevelIndex, level.index);
            stored::Write(store, stored::kLoopIndex, 0);
            break;
        case CatalogueLevel::Kind::Extra: {
            LevelLoader loader;
            loader.name = level.path.substr(kLevelsFolder.size());
            loader.location = LevelLoader::ResourceLocation::NotSpecified;
            // A level outside the tracks gets a one-level track of its own, added at the end so
            // that existing track indexes still hold. With three tracks before, the new one has
            // index 3, and the level is at index 0 within it.
            game_->loading.levelLoaderTracks.push_back(LevelLoaderTrack{"level tools", {loader}});
            game_->loading.forceLevelTrack = true;
            game_->loading.forceToLevelTrackIndex = static_cast<int>(game_->loading.levelLoaderTracks.size()) - 1;
            stored::Write(store, stored::kLevelIndex, 0);
            stored::Write(store, stored::kLoopIndex, 0);
            break;
        }
    }
}

// The game picks the level itself, so without this test a play could be reported under another
// level's name.
void LevelSession::ExpectLoaded(const CatalogueLevel& level) const {
    if (!game_->currentLevel) throw std::runtime_error("the game loaded no level");
    if (game_->loading.currentLevelPath() != level.path)
        throw std::runtime_error("the game loaded " + game_->loading.currentLevelPath() + " instead");
}

void LevelSession::Start(const CatalogueLevel& level) {
    PointProgressAt(level);
    // Running out of frames does not throw by itself; ExpectLoaded does so if there is still no
    // level.
    for (int frame = 0; frame < kStartFrameLimit && !(game_->tesselIsReady && game_->currentLevel); ++frame) RunFrame();
    ExpectLoaded(level);
    RunFrame();
}

void LevelSession::Switch(const CatalogueLevel& level) {
    // Wins on the way here count towards a bonus level, which would come instead.
    if (level.kind != CatalogueLevel::Kind::Bonus)
        stored::Write(engine_.system<platform::SettingsStore>(), stored::kBonusLevelProgressCount, 1);
    PointProgressAt(level);
    Reload();
    ExpectLoaded(level);
}

// Loads whatever the progress points at, which is the same level again unless PointProgressAt has
// moved it. The old level is cleared before the new one is loaded.
void LevelSession::Reload() {
    game_->loading.ClearLevel();
    game_->loading.LoadLevel();
    RunFrame();
}

// group picks the completion group whose values the parts take. The frame afterwards lets the game
// run once with the parts in place before the caller looks.
void LevelSession::SetPartsToSolution(std::size_t group) {
    for (const SolutionMove& move : LevelSolution(level(), group)) SetPartValue(*move.part, move.value);
    RunFrame();
}

}  // namespace ballroute
