// The desktop's default device: SDL's rumble. The browser build has its own.
#include "platform/haptics/haptics.h"
#include "platform/haptics/sdl_rumble_device.h"

namespace platform {

std::unique_ptr<Haptics> Haptics::OpenDefault() { return std::make_unique<Haptics>(SdlRumbleDevice::OpenFirst()); }

}  // namespace platform
