// The verifier's two plays of one level, each in the game as a player would meet it:
//  - at the start position the parts must not count as solved, and Go must not win (the run ends
//    with a failure, a refused Go, or the time limit);
//  - after the game's retry, with the parts at the level's first completion group, they must
//    count as solved and Go must win within the time limit, with few of the fired balls escaping,
//    no ball touching a bomb (the game ignores bombs once the parts stand solved, so a win proves
//    nothing) and every waypoint hit. The gems the solution collects are reported.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/catalogue_levels.h"
#include "tools/level_session.h"

namespace ballroute {

struct LevelCheckSettings {
    double timeLimitSeconds = 30.0;  // simulated, per play
    double maxEscapedShare = 0.02;   // of the balls fired in the solution's play
};

struct LevelReport {
    std::string level;  // LevelName
    // Of the solution's play; absent when it never ran.
    std::optional<int> ballCount;
    int fired = 0;
    int captured = 0;  // in holes and by receivers
    int escaped = 0;
    int gems = 0;          // in the level
    int gemsCollected = 0;  // by the solution's balls
    std::optional<double> secondsToWin;  // simulated, from Go
    // How Go at the start position ends: "fails: <the fail panel's reason>", "refused" or
    // "times out"; empty when it never ran or won.
    std::string atStart;
    double simulatedSeconds = 0.0;       // both plays, start-up included
    double wallSeconds = 0.0;
    // What is wrong with the level, one sentence each; empty when it passes.
    std::vector<std::string> faults;

    bool passed() const { return faults.empty(); }
};

// session gives the content folder and a data folder of the level's own. Content errors and
// every other fault end up in the report's faults; nothing is thrown.
LevelReport CheckLevel(const LevelSession::Settings& session, const CatalogueLevel& level,
                       const LevelCheckSettings& settings = {});

}  // namespace ballroute
