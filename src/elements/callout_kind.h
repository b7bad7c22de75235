// The kinds of element that show a first-time callout: the level asks for one of each kind the
// player has never played, and the game records the kinds once the level is done.
#pragma once

namespace ballroute {

enum class CalloutKind { Bomb = 0, Hole = 1, Waypoint = 2, Portal = 3, Turret = 4 };

inline constexpr int kCalloutKindCount = 5;

}  // namespace ballroute
