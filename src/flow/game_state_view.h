// What the game shows of itself to the automation driver: a read-only snapshot of its state,
// and the events it reports, without the game manager's header.
#pragma once

#include <optional>
#include <string>

#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "shared/sound_type.h"

namespace platform {
class Scene;
}

namespace ballroute {

class LevelController;

struct GameStateView {
    // The publisher SDK has reported ready.
    bool ready = false;
    int coins = 0;
    int gems = 0;
    // The level being played, whose parts a player moves; null before the first level.
    LevelController* level = nullptr;
    std::string levelPath;
    // The consolidated number the publisher SDK was told at the level's start.
    int levelNumber = 0;
    bool bonus = false;
    bool goPressed = false;
    int ballsFired = 0;
    int ballsActive = 0;
    bool completed = false;
    bool failed = false;
    // The finger may move parts now.
    bool partsMovable = false;
};

// What the game reports as it happens, and the object that holds the events.
struct GameEvents {
    platform::Event<SoundType>& soundPlayed;
    platform::Event<bool>& rewardVideoReplied;
    platform::Handle owner;
};

// Both empty when the scene has no active game manager. Reading changes nothing.
std::optional<GameStateView> ReadGameState(const platform::Scene& scene);
std::optional<GameEvents> FindGameEvents(const platform::Scene& scene);

}  // namespace ballroute
