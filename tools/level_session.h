// A fresh run of the game for the level tools: the hosts' engine systems, the main scene of a
// content folder, and stored settings in a folder of the caller's choosing. Start points the
// stored progress at one level, so that the game's own start-up loads it the way it would load a
// player's next level; nothing carries over from one session to the next.
//
// Frames run on the fixed clock (1/60 s each), so the simulated time is the real time since
// start-up, and the same level plays the same way every time.
#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "platform/core/engine.h"
#include "tools/catalogue_levels.h"

namespace ballroute {

class GameManager;
class LevelController;

class LevelSession {
public:
    struct Settings {
        std::filesystem::path contentDir;
        // Stored settings; a folder no other session uses, so that each run starts as a first launch.
        std::filesystem::path dataDir;
    };

    // extraSystems is called after the hosts' systems are installed and before the scene is
    // built: that is where a renderer goes. Throws platform::ContentError for a bad main scene,
    // std::runtime_error for one without a game manager.
    explicit LevelSession(const Settings& settings,
                          const std::function<void(platform::Engine&)>& extraSystems = {});

    // The levels of the content folder's catalogue, read by a session of their own (in
    // settings.dataDir) that is closed before this returns.
    static std::vector<CatalogueLevel> ListCatalogue(const Settings& settings);

    platform::Engine& engine() { return engine_; }
    GameManager& game() { return *game_; }
    // The level being played; throws std::runtime_error when none is.
    LevelController& level() const;

    // How a frame is run: headless by default, or through a window host.
    void SetFrameRunner(std::function<void()> runFrame) { runFrame_ = std::move(runFrame); }
    void RunFrame() { runFrame_(); }
    // Simulated seconds since start-up.
    double seconds() { return engine_.clock().realtimeSinceStartup(); }

    // Points the stored progress (or, for a level outside the catalogue, a track of its own) at
    // the level and runs frames until the game has loaded it and its objects have started. Throws
    // std::runtime_error when the game loads nothing or another level.
    void Start(const CatalogueLevel& level);
    // Points the stored progress at another level and loads it the way the game's retry does, in
    // this same run: what the earlier levels left behind is still there. Throws
    // std::runtime_error when the game loads another level.
    void Switch(const CatalogueLevel& level);
    // The game's retry: ClearLevel and LoadLevel, then one frame.
    void Reload();
    // Every part of the level's completion group (the first unless told) at exactly its value
    // (yaw for a rotate part, rail offset for a slide part), then one frame for the transforms to
    // settle. Throws std::runtime_error for a level without that group or a condition without a part.
    void SetPartsToSolution(std::size_t group = 0);

private:
    void PointProgressAt(const CatalogueLevel& level);
    void ExpectLoaded(const CatalogueLevel& level) const;

    platform::Engine engine_;
    GameManager* game_ = nullptr;
    std::function<void()> runFrame_;
};

}  // namespace ballroute
