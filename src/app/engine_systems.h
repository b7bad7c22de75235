// The engine systems every host installs, in frame order (input first, so that the frame sees
// this frame's events). Headless, audio and haptics get no device. The window host adds the
// renderer after them.
#pragma once

#include "app/options.h"
#include "platform/core/engine.h"

namespace ballroute {

void InstallEngineSystems(platform::Engine& engine, const Options& options);

}  // namespace ballroute
