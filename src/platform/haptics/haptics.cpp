/*
 * Sends a pattern's immediate pulses from Play and queues the delayed ones, which BeginFrame sends
 * once their time has come.
 */
#include "platform/haptics/haptics.h"

#include <algorithm>

namespace platform {

namespace {
// A few overlapping patterns at most; kept so that queuing a pulse never allocates.
constexpr std::size_t kPendingReserve = 16;
}  // namespace

Haptics::Haptics(std::unique_ptr<RumbleDevice> device) : device_(std::move(device)) {
    pending_.reserve(kPendingReserve);
}

void Haptics::Play(HapticKind kind) {
    bool rumbled = false;
    if (device_) {
        for (const RumblePulse& pulse : RumblePattern(kind)) {
            // Delays count from now_, the time taken at the last BeginFrame, not from the moment
            // of the call.
            if (pulse.delay <= 0.0f)
                rumbled = device_->Rumble(pulse.low, pulse.high, pulse.milliseconds);
            else
                pending_.push_back({now_ + pulse.delay, pulse});
        }
    }
    fired.Invoke(HapticFired{kind, rumbled});
}

void Haptics::SetDevice(std::unique_ptr<RumbleDevice> device) {
    device_ = std::move(device);
    // Pulses queued for the old device must not play on the new one.
    pending_.clear();
}

void Haptics::BeginFrame(Engine& engine) {
    // Updated even without a device, so that delays are right once one is set.
    now_ = engine.clock().realtimeSinceStartup();
    if (!device_) return;
    std::erase_if(pending_, [this](const Pending& p) {
        if (p.due > now_) return false;
        device_->Rumble(p.pulse.low, p.pulse.high, p.pulse.milliseconds);
        return true;
    });
}

}  // namespace platform
