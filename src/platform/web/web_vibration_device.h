// The phone's vibration motor through the browser's vibration API (one motor: the stronger of
// the two strengths decides whether a pulse is felt).
#pragma once

#include <memory>
#include <string>

#include "platform/haptics/rumble_device.h"

namespace platform {

class WebVibrationDevice final : public RumbleDevice {
public:
    // Null where the browser cannot vibrate (desktop browsers, iOS).
    static std::unique_ptr<WebVibrationDevice> Open();

    std::string name() const override { return "navigator.vibrate"; }
    bool Rumble(float low, float high, int milliseconds) override;

private:
    WebVibrationDevice() = default;
};

}  // namespace platform
