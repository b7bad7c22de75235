/*
 * Finds the scene's game manager and either copies its state into a snapshot or hands out its
 * events. The snapshot holds the values at the moment of the call, though its level pointer still
 * refers to the live level.
 */
#include "flow/game_state_view.h"

#include "flow/game_manager.h"
#include "level/level_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace ballroute {

std::optional<GameStateView> ReadGameState(const platform::Scene& scene) {
    const GameManager* game = scene.FindObjectOfType<GameManager>();
    if (!game) return std::nullopt;
    GameStateView view;
    view.ready = game->tesselIsReady;
    view.coins = game->coins.currentCoinCount;
    view.gems = game->coins.currentGemCount;
    view.level = game->currentLevel.get();
    view.levelPath = game->loading.currentLevelPath();
    view.levelNumber = game->loading.currentLevelNumber();
    view.bonus = game->loading.playingBonusLevel;
    view.goPressed = game->play.goButtonPressed;
    view.ballsFired = game->play.ballsFiredThisLevel;
    // Empty entries are skipped, and a ball counts by its own active flag.
    for (const auto& ball : game->pools.ballPool)
        if (ball && ball->activeSelf()) view.ballsActive += 1;
    view.completed = game->play.levelCompleted;
    view.failed = game->play.levelFailed;
    view.partsMovable = game->input.allowPartMovement;
    return view;
}

std::optional<GameEvents> FindGameEvents(const platform::Scene& scene) {
    GameManager* game = scene.FindObjectOfType<GameManager>();
    if (!game) return std::nullopt;
    // The events are references into the manager, valid only while it lives, so its handle goes
    // with them.
    return GameEvents{game->sound.soundPlayed, game->rewards.rewardVideoReplied, game->handle()};
}

}  // namespace ballroute
