// The content faults of the level catalogue that the game does not guard against at play time:
// an empty track, colour-scheme list or bonus list, an entry whose level is missing, a replay
// alternate outside its track, a forced track or theme that does not exist, a cadence of zero, and
// a level that cannot be played through (no LevelController on its root, no turret among its
// root's children, more balls than the ball pool holds), and the faults of the chute's obstacle
// sets (obstacle_set_check.h). The content checker runs it on the main scene, and so does the
// game before it starts.
#pragma once

#include <string_view>
#include <vector>

#include "platform/resources/content_error.h"

namespace platform {
class Resources;
}

namespace ballroute {

class GameManager;

// The catalogue of the game manager in the scene template at scenePath: one error per fault; none
// when there is no such scene or it has no game manager. A scene that does not load is left to
// the template check, which reports it.
std::vector<platform::ContentError> CheckLevelCatalogue(platform::Resources& resources, std::string_view scenePath);

// The same for a game manager at hand; file names the scene in the errors.
std::vector<platform::ContentError> CheckLevelCatalogue(const GameManager& gameManager, platform::Resources& resources,
                                                        std::string_view file);

}  // namespace ballroute
