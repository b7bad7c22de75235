// The verifier's arrangement count of one level, after its plays: either the full count (every
// arrangement of the grid, the record entry it makes kept for the file), or a sample held to the
// kept record. A level of more than maxParts parts, or of none, is not counted, nor a level of
// several sequences: an arrangement is the parts before one Go. A level where more
// than tooEasyShare of the arrangements win is too easy, unless it is a tutorial.
#pragma once

#include "tools/arrangement_count.h"
#include "tools/arrangement_record.h"
#include "tools/level_check.h"

namespace ballroute {

struct ArrangementCheckSettings {
    ArrangementCountSettings count;
    int maxParts = 3;
    double tooEasyShare = 0.25;
    // 0: the full count; more: that many arrangements, held to the record.
    int sample = 0;
    std::string recordName;  // how faults name the record file
};

// Fills the report's count and adds its faults. Full count: adds the level's entry to record.
// Sample: reads the level's entry from record.
void CheckArrangements(const ArrangementCheckSettings& settings, const CatalogueLevel& level, LevelReport& report,
                       ArrangementRecord& record);

// Whether a level of these ranges is counted at all.
bool CountsArrangements(const ArrangementCheckSettings& settings, const LevelReport& report);

}  // namespace ballroute
