/*
 * Maps each haptic kind to a fixed table of pulses, which Haptics::Play sends at once or queues by
 * delay.
 */
#include "platform/haptics/haptic_kind.h"

namespace platform {

std::span<const RumblePulse> RumblePattern(HapticKind kind) {
    // Static storage keeps the returned span valid after the call.
    static constexpr RumblePulse kSelection[] = {{0.0f, 0.0f, 0.35f, 12}};
    // The first pulse ends at 0.025 s and the second starts at 0.1 s, so 75 ms of stillness
    // separate the taps.
    static constexpr RumblePulse kSuccess[] = {{0.0f, 0.3f, 0.5f, 25}, {0.1f, 0.6f, 0.9f, 40}};
    static constexpr RumblePulse kFailure[] = {{0.0f, 0.7f, 0.5f, 35}, {0.09f, 0.7f, 0.5f, 35}, {0.18f, 0.9f, 0.6f, 50}};
    static constexpr RumblePulse kLight[] = {{0.0f, 0.25f, 0.45f, 18}};
    static constexpr RumblePulse kMedium[] = {{0.0f, 0.55f, 0.6f, 28}};
    static constexpr RumblePulse kHeavy[] = {{0.0f, 1.0f, 0.8f, 40}};
    static constexpr RumblePulse kSoft[] = {{0.0f, 0.45f, 0.1f, 45}};
    switch (kind) {
        case HapticKind::Selection: return kSelection;
        case HapticKind::Success: return kSuccess;
        case HapticKind::Failure: return kFailure;
        case HapticKind::LightImpact: return kLight;
        case HapticKind::MediumImpact: return kMedium;
        case HapticKind::HeavyImpact: return kHeavy;
        case HapticKind::SoftImpact: return kSoft;
    }
    // A value outside the enum yields no pulses.
    return {};
}

}  // namespace platform
