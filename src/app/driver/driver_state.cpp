#include "app/driver/driver_state.h"

#include <nlohmann/json.hpp>

#include "app/driver/driver_scene_query.h"
#include "flow/game_manager.h"
#include "level/level_controller.h"
#include "level/movable_part_controller.h"
#include "level/movable_part_mesh_controller.h"
#include "platform/resources/enum_names.h"
#include "platform/core/game_object.h"

namespace ballroute {

using json = nlohmann::ordered_json;

namespace {

// Each movable part with its position value and where a press grabs it (its first mesh).
json PartsState(platform::Engine& engine, const LevelController& level) {
    json parts = json::array();
    for (const auto& part : level.levelParts) {
        if (!part) continue;
        json entry{{"name", part->gameObject().name()},
                   {"type", std::string(platform::EnumToName(part->movableType))},
                   {"value", part->GetPartPositionValue()},
                   {"disabled", part->MovementDisabled}};
        platform::GameObject& grab =
            !part->meshes.empty() && part->meshes.front() ? part->meshes.front()->gameObject() : part->gameObject();
        if (auto at = ScreenPointOf(engine, grab)) entry["screen"] = json::array({at->x, at->y});
        else entry["screen"] = nullptr;
        parts.push_back(std::move(entry));
    }
    return parts;
}

int ActiveBalls(const GameManager& game) {
    int active = 0;
    for (const auto& ball : game.pools.ballPool)
        if (ball && ball->activeSelf()) active += 1;
    return active;
}

// The level being played, or null before the first level.
json LevelState(platform::Engine& engine, GameManager& game) {
    if (!game.currentLevel) return nullptr;
    // Read, not recomputed: computing the number stores "LastConsValue", and a state read
    // must change nothing.
    const int number = game.loading.currentLevelNumber();
    const LevelController& level = *game.currentLevel;
    return json{
        {"path", game.loading.currentLevelPath()},
        {"number", number},
        {"name", "level_" + LevelLoading::AddLeadingZeros(number, 4)},
        {"bonus", game.loading.playingBonusLevel},
        {"ballCount", level.ballCount},
        {"goPressed", game.play.goButtonPressed},
        {"ballsFired", game.play.ballsFiredThisLevel},
        {"ballsActive", ActiveBalls(game)},
        {"captured", level.ballCapturedInHoleCount + level.ballCapturedByReceiverCount},
        {"completed", game.play.levelCompleted},
        {"failed", game.play.levelFailed},
        {"remainingMoves", level.enforcingMoveLimit ? json(level.remainingMoves) : json(nullptr)},
        {"parts", PartsState(engine, level)},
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
    state["coins"] = game ? game->coins.currentCoinCount : 0;
    state["gems"] = game ? game->coins.currentGemCount : 0;
    state["shown"] = ShownInterfaceNames(scene);
    json texts = json::object();
    for (const auto& [name, text] : ShownTexts(scene)) texts[name] = text;
    state["texts"] = std::move(texts);
    state["level"] = game ? LevelState(engine, *game) : json(nullptr);
    return state;
}

}  // namespace ballroute
