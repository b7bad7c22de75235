// Five track levels and two bonus levels, each a copy of the drag fixture under its own name
// (Level1-5, Bonus1-2), so that tests of progress and numbering do not move with the shipped track.
#pragma once

namespace ballroute {
class GameManager;
}

namespace ballroute::testing {

void UseTestCatalogue(GameManager& game);

}  // namespace ballroute::testing
