// The scenes a host can start with: the game's main scene from content, or one of the two
// built-in test scenes (the demo tray, the renderer's check scene).
#pragma once

#include <string>

#include "platform/core/engine.h"

namespace ballroute {

// Throws std::invalid_argument for an unknown name, platform::ContentError for bad content (for the
// main scene, a fault of its level catalogue too).
void BuildScene(platform::Engine& engine, const std::string& name);

}  // namespace ballroute
