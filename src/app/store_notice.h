// Tells the player on screen, for the whole run, when their progress cannot be saved: the
// stored settings could only be read, or not opened at all. The details went to standard error
// when the store opened.
#pragma once

#include "platform/core/engine.h"

namespace ballroute {

void ShowStoreNotice(platform::Engine& engine);

}  // namespace ballroute
