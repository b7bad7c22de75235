// The first game controller or joystick SDL finds that can rumble.
#pragma once

#include <memory>
#include <string>

#include "platform/haptics/rumble_device.h"

struct _SDL_GameController;
struct _SDL_Joystick;

namespace platform {

class SdlRumbleDevice final : public RumbleDevice {
public:
    // Null when no connected device can rumble.
    static std::unique_ptr<SdlRumbleDevice> OpenFirst();
    ~SdlRumbleDevice() override;

    std::string name() const override { return name_; }
    bool Rumble(float low, float high, int milliseconds) override;

private:
    SdlRumbleDevice(_SDL_GameController* controller, _SDL_Joystick* joystick, std::string name);

    _SDL_GameController* controller_;
    _SDL_Joystick* joystick_;
    std::string name_;
};

}  // namespace platform
