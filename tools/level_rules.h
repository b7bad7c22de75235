// The rules of level content that loading alone cannot see, and that the game does not guard at
// play time:
// - elements (turrets, holes, portals, bombs, gems, waypoints, movable parts, escape triggers) are
//   direct children of the level root; a portal may also ride directly on a movable part;
// - a level of the waypoints folder has at least one waypoint;
// - at most four turrets share a sequence (there are four sequence markers);
// - every colour scheme of the scene holds a ball colour for each turret that takes one;
// - a level's ballCount shares out evenly among its turrets when scale-up turrets release it;
// - every completion condition, and every tutorial step and tutorial completion part, names one
//   of the level's parts;
// - a rotate part's first right raycast point faces the way its edge travels as the yaw grows
//   (the part tells the direction of a turn by it);
// - obstacles (ObstacleHitController) are on layer 8, where the parts' sweeps see them.
// A level is any template whose root carries a LevelController.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/resources/content_error.h"

namespace platform {
class Resources;
}

namespace ballroute {

// One error per broken rule, naming the file and the object. Templates that do not load are left
// out: the template check reports them. The colour schemes are those of the game manager in the
// scene template at scenePath; without one that rule is skipped.
std::vector<platform::ContentError> CheckLevelRules(platform::Resources& resources,
                                                    const std::vector<std::string>& templatePaths,
                                                    std::string_view scenePath);

}  // namespace ballroute
