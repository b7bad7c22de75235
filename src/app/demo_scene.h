// A small playground that the window opens on until the game's main scene exists: a walled
// tray, a ramp, a pipe, a hole and a ball that physics rolls about.
#pragma once

#include "platform/core/scene.h"

namespace ballroute {

void BuildDemoScene(platform::Scene& scene);

}  // namespace ballroute
