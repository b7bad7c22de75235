// Elements that live outside a level's reach (containment triggers, obstacles) find the game
// manager as the scene object named "GameManager".
#pragma once

namespace platform {
class Scene;
}

namespace ballroute {

class GameManager;

// Null when the scene has no such object or it carries no GameManager.
GameManager* FindGameManager(const platform::Scene& scene);

}  // namespace ballroute
