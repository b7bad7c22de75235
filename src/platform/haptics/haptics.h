// The haptics facility: plays a kind of vibration on the rumble device, if there is one, and
// reports every haptic to its observers (the automation driver) whether or not anything shook.
// Limiting how often the game vibrates is the game's business, not this one's.
//
// Patterns of several pulses play out over the next frames: install it in the engine so that
// its BeginFrame can time them on real time.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/event.h"
#include "platform/haptics/haptic_kind.h"
#include "platform/haptics/rumble_device.h"

namespace platform {

struct HapticFired {
    HapticKind kind;
    bool rumbled;  // a device took the first pulse
};

class Haptics final : public EngineSystem {
public:
    // device may be null: haptics are then only reported.
    explicit Haptics(std::unique_ptr<RumbleDevice> device = nullptr);
    // The first SDL controller or joystick with rumble, if any; in the browser, its vibration API.
    static std::unique_ptr<Haptics> OpenDefault();

    void Play(HapticKind kind);

    // The host swaps the device when controllers come and go.
    void SetDevice(std::unique_ptr<RumbleDevice> device);
    const RumbleDevice* device() const { return device_.get(); }

    // Raised for every haptic played, in order.
    Event<const HapticFired&> fired;

    void BeginFrame(Engine& engine) override;

private:
    struct Pending {
        double due;  // real time
        RumblePulse pulse;
    };

    std::unique_ptr<RumbleDevice> device_;
    std::vector<Pending> pending_;
    double now_ = 0.0;
};

}  // namespace platform
