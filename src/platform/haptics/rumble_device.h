// A vibration motor pair, as gamepads have them (a phone host maps the kinds onto its own
// haptics instead).
#pragma once

#include <string>

namespace platform {

class RumbleDevice {
public:
    virtual ~RumbleDevice() = default;
    virtual std::string name() const = 0;
    // Strengths 0..1; false when the device refused.
    virtual bool Rumble(float low, float high, int milliseconds) = 0;
};

}  // namespace platform
