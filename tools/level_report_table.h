// The verifier's findings for people: a markdown table with one row per level, and one line per
// failing level naming each of its faults.
#pragma once

#include <string>
#include <vector>

#include "tools/level_check.h"

namespace ballroute {

std::string FormatReportTable(const std::vector<LevelReport>& reports);
// "FAIL levels/standard/Level3: fault; fault" lines; empty when every level passes.
std::string FormatFailures(const std::vector<LevelReport>& reports);

}  // namespace ballroute
