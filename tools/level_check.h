// The verifier's two plays of one level, each in the game as a player would meet it:
//  - at the start position the parts must not count as solved, and Go must not win (the run ends
//    with a failure, a refused Go, or the time limit);
//  - after the game's retry, with the parts at each of the level's completion groups in turn,
//    they must count as solved and Go must win within the time limit, with few of the fired balls
//    escaping, no ball touching a bomb (the game ignores bombs once the parts stand solved, so a
//    win proves nothing) and every waypoint hit. The first group's play fills the report's
//    numbers; the gems its balls collect are reported.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/catalogue_levels.h"
#include "tools/level_session.h"
#include "tools/part_arrangement.h"

namespace ballroute {

struct LevelCheckSettings {
    double timeLimitSeconds = 30.0;  // simulated, per play
    double maxEscapedShare = 0.0;    // of the balls fired in the solution's play: none may leave the board
    ArrangementGrid grid;            // of the ranges the report gives
};

struct LevelReport {
    std::string level;  // LevelName
    std::string folder;  // under levels/
    // Difficulty signals: the parts the player moves and their snap positions (the product of
    // each part's steps), known once the level has loaded.
    int parts = 0;
    std::int64_t positions = 0;
    bool tutorial = false;
    int sequences = 1;  // a multi-sequence level's Go is pressed once per sequence
    int groups = 0;  // completion groups, each played
    std::vector<PartRange> ranges;  // the parts' grid for the arrangement count
    // The arrangement count, when one was made or read: of the grid's arrangements, how many win.
    std::int64_t arrangements = 0;
    std::int64_t winningArrangements = 0;
    int replayed = 0;  // arrangements this run played to hold the kept count to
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

struct Play {
    enum class End { Won, Failed, Refused, TimedOut };
    End end = End::TimedOut;
    double seconds = 0.0;  // from Go to the end
    int escaped = 0;
};

class SequencePlay;

// Presses Go and runs frames until the level is won or lost, Go is refused (a part blocks a
// turret: the game takes Go back), or the time limit. With sequences, each later sequence of a
// shooter level is played in turn.
Play PlayGo(LevelSession& session, double timeLimitSeconds, SequencePlay* sequences = nullptr);

// session gives the content folder and a data folder of the level's own. Content errors and
// every other fault end up in the report's faults; nothing is thrown.
LevelReport CheckLevel(const LevelSession::Settings& session, const CatalogueLevel& level,
                       const LevelCheckSettings& settings = {});

}  // namespace ballroute
