// The driver's `state` reply: what a player would see of the game at this moment.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "platform/core/engine.h"

namespace ballroute {

nlohmann::ordered_json StateSnapshot(platform::Engine& engine);

}  // namespace ballroute
