// A LevelReport as text and back, so that a level checked in a worker process reaches the
// verifier whole.
#pragma once

#include <string>

#include "tools/level_check.h"

namespace ballroute {

std::string EncodeReport(const LevelReport& report);
// Throws std::runtime_error for text that EncodeReport did not make.
LevelReport DecodeReport(const std::string& text);

}  // namespace ballroute
