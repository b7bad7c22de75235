/*
 * Builds the JSON description of the game at the moment of the call. StateSnapshot writes the
 * clock values, then reads the game state once and uses it for readiness, coins, gems and, through
 * LevelState and PartsState, the level with its movable parts. The shown names and texts come from
 * the scene queries instead. Without a game the top-level keys are still written, with false, 0 or
 * null, so a script can rely on them. The ordered JSON type keeps the keys in the order they are
 * set.
 */
#include "app/driver/driver_state.h"

#include <nlohmann/json.hpp>

#include "app/driver/driver_scene_query.h"
#include "flow/game_state_view.h"
#include "flow/level_progression.h"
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
        // Empty entries are left out, so a part's index in the reply can differ from its index in
        // levelParts.
        if (!part) continue;
        json entry{{"name", part->gameObject().name()},
                   {"type", std::string(platform::EnumToName(part->movableType))},
                   {"value", part->GetPartPositionValue()},
                   {"disabled", part->MovementDisabled}};
        // A part with no meshes, or whose first mesh is null, is located by its own object
        // instead.
        platform::GameObject& grab =
            !part->meshes.empty() && part->meshes.front() ? part->meshes.front()->gameObject() : part->gameObject();
        // With no screen point, for example when the part is behind the camera, the key stays and
        // holds null.
        if (auto at = ScreenPointOf(engine, grab)) entry["screen"] = json::array({at->x, at->y});
        else entry["screen"] = nullptr;
        parts.push_back(std::move(entry));
    }
    return parts;
}

// The level being played, or null before the first level.
json LevelState(platform::Engine& engine, const GameStateView& game) {
    if (!game.level) return nullptr;
    // Read, not recomputed: computing the number stores "LastConsValue", and a state read
    // must change nothing.
    const int number = game.levelNumber;
    const LevelController& level = *game.level;
    // "captured" adds the balls in holes and those in receivers. "remainingMoves" is null without
    // a move limit, which keeps that case apart from 0 moves left.
    return json{
        {"path", game.levelPath},
        {"number", number},
        {"name", "level_" + progression::AddLeadingZeros(number, 4)},
        {"bonus", game.bonus},
        {"ballCount", level.ballCount},
        {"goPressed", game.goPressed},
        {"ballsFired", game.ballsFired},
        {"ballsActive", game.ballsActive},
        {"captured", level.ballCapturedInHoleCount + level.ballCapturedByReceiverCount},
        {"completed", game.completed},
        {"failed", game.failed},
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

    const std::optional<GameStateView> game = ReadGameState(scene);
    // The && stops at an empty optional, so "ready" is plain false when there is no game.
    state["ready"] = game && game->ready;
    state["coins"] = game ? game->coins : 0;
    state["gems"] = game ? game->gems : 0;
    state["shown"] = ShownInterfaceNames(scene);
    json texts = json::object();
    // Texts are keyed by object name: if two shown texts share a name, the one later in tree order
    // sets the value.
    for (const auto& [name, text] : ShownTexts(scene)) texts[name] = text;
    state["texts"] = std::move(texts);
    // The level is null in two cases: no game state was found, or LevelState saw that no level
    // exists yet.
    state["level"] = game ? LevelState(engine, *game) : json(nullptr);
    return state;
}

}  // namespace ballroute
