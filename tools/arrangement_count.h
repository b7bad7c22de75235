// How many of a level's part arrangements win: each arrangement of the grid (part_arrangement.h)
// is played from a fresh start of the game, Go pressed with the parts there, in worker processes.
// A fresh game per arrangement makes each answer independent of the others and of how they are
// shared out, so a count can be repeated in part and compared.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/catalogue_levels.h"
#include "tools/part_arrangement.h"

namespace ballroute {

struct ArrangementCountSettings {
    std::filesystem::path contentDir;
    std::filesystem::path scratchDir;  // each play's stored settings go in a folder under it
    ArrangementGrid grid;
    int processes = 1;
    double timeLimitSeconds = 30.0;  // simulated, per play; a play that runs out does not win
};

enum class ArrangementOutcome : std::uint8_t { Loses = 0, Wins = 1, Broken = 2 };

struct ArrangementTally {
    std::int64_t total = 0;            // arrangements of the grid
    std::vector<std::int64_t> played;  // their indices
    std::vector<ArrangementOutcome> outcomes;  // one per played index

    int wins() const;
    int broken() const;  // plays that threw: the level could not be set up
    double winningShare() const;  // of the played arrangements
};

// Plays the arrangements of `indices` (of the ranges' grid; every one when empty).
ArrangementTally CountArrangements(const ArrangementCountSettings& settings, const CatalogueLevel& level,
                                   const std::vector<PartRange>& ranges, std::vector<std::int64_t> indices = {});

// count indices spread evenly over 0..total-1, the same ones every time (all when count >= total).
std::vector<std::int64_t> SampleArrangements(std::int64_t total, int count);

}  // namespace ballroute
