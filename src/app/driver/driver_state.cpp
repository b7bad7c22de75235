#include "app/driver/driver_state.h"

#include <nlohmann/json.hpp>

#include "app/driver/driver_scene_query.h"
#include "flow/game_manager.h"
#include "level/level_controller.h"
#include "platform/core/game_object.h"

namespace ballroute {

using json = nlohmann::ordered_json;

namespace {

// The level being played, or null before the first level.
json LevelState(GameManager& game) {
    if (!game.currentLevel) return nullptr;
    const int number = game.GetConsolidatedLevelNumber();
    return json{
        {"path", game.currentLevelPath()},
        {"number", number},
        {"name", "level_" + GameManager::AddLeadingZeros(number, 4)},
        {"bonus", game.playingBonusLevel},
    };
}

}  // namespace

json StateSnapshot(platform::Engine& engine) {
    platform::Scene& scene = engine.scene();
    json state{{"timeScale", engine.clock().timeScale()},
               {"frame", engine.clock().frameCount()},
               {"time", engine.clock().realtimeSinceStartup()}};

    auto* game = scene.FindObjectOfType<GameManager>();
    state["ready"] = game && game->tesselIsReady;
    state["coins"] = game ? game->currentCoinCount : 0;
    state["gems"] = game ? game->currentGemCount : 0;
    state["shown"] = ShownInterfaceNames(scene);
    json texts = json::object();
    for (const auto& [name, text] : ShownTexts(scene)) texts[name] = text;
    state["texts"] = std::move(texts);
    state["level"] = game ? LevelState(*game) : json(nullptr);
    return state;
}

}  // namespace ballroute
