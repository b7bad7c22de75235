// The kinds of vibration the game asks for, after the system haptics of phones.
#pragma once

#include <array>
#include <span>

#include "platform/resources/enum_names.h"

namespace platform {

enum class HapticKind { Selection, Success, Failure, LightImpact, MediumImpact, HeavyImpact, SoftImpact };

constexpr auto EnumNames(HapticKind) {
    using N = EnumName<HapticKind>;
    return std::array{N{HapticKind::Selection, "Selection"},       N{HapticKind::Success, "Success"},
                      N{HapticKind::Failure, "Failure"},           N{HapticKind::LightImpact, "LightImpact"},
                      N{HapticKind::MediumImpact, "MediumImpact"}, N{HapticKind::HeavyImpact, "HeavyImpact"},
                      N{HapticKind::SoftImpact, "SoftImpact"}};
}

// One burst of a motor: strengths 0..1 of the low- and high-frequency motors of a gamepad.
struct RumblePulse {
    float delay;  // seconds after the haptic starts
    float low;
    float high;
    int milliseconds;
};

// How a kind feels on a two-motor device: taps for selection and impacts (stronger and longer
// from light to heavy; soft is low and rounded), a rising double tap for success and three
// heavy taps for failure.
std::span<const RumblePulse> RumblePattern(HapticKind kind);

}  // namespace platform
