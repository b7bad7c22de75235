// The full arrangement count kept in the repository (docs/arrangement-counts.json): for each level
// the grid it was made on and every arrangement's outcome. The verifier's sample plays a few
// arrangements again and holds them to it, so a level changed since its count, or a change of the
// game that moves balls another way, shows up in CI.
//
// File: {"timeLimitSeconds": 30, "maxValuesPerPart": 8, "levels": [{"level": "levels/easy/Level2",
//   "parts": [{"part": "Ramp", "values": [0, 45, ...]}], "outcomes": "0100..."}]}
// with one outcome per arrangement: 0 loses, 1 wins, 2 could not be played.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/arrangement_count.h"
#include "tools/part_arrangement.h"

namespace ballroute {

struct RecordedCount {
    std::vector<PartRange> ranges;  // names and values only
    std::string outcomes;
};

struct ArrangementRecord {
    double timeLimitSeconds = 30.0;
    int maxValuesPerPart = ArrangementGrid{}.maxValuesPerPart;
    std::map<std::string, RecordedCount> levels;  // by LevelName
};

// Throws std::runtime_error naming the file and the JSON path of what is wrong.
ArrangementRecord ReadArrangementRecord(const std::filesystem::path& file);
// Throws std::runtime_error when the file cannot be written.
void WriteArrangementRecord(const std::filesystem::path& file, const ArrangementRecord& record);

// The tally as a record entry.
RecordedCount RecordOf(const std::vector<PartRange>& ranges, const ArrangementTally& tally);

// Whether the record was made on these ranges (same parts, same values).
bool SameGrid(const RecordedCount& recorded, const std::vector<PartRange>& ranges);

}  // namespace ballroute
