// The faults of the chute's obstacle sets that the game does not guard against while it plays: a
// list that names a set that does not exist or does not load, a set whose root carries no
// EndSequenceObstacleSetController or that holds no moving part, an enabled group with an empty
// array to hand out, and a grouped part that starts a cycle of its own before its group claims it.
// The level catalogue's check runs it, in the content checker and before the game starts.
#pragma once

#include <string_view>
#include <vector>

#include "platform/resources/content_error.h"

namespace platform {
class Resources;
}

namespace ballroute {

class EndSequenceChuteController;

// file names the scene in the errors about the list.
std::vector<platform::ContentError> CheckObstacleSets(const EndSequenceChuteController& chute,
                                                      platform::Resources& resources, std::string_view file);

}  // namespace ballroute
