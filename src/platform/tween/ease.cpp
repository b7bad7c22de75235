/*
 * Turns linear progress into eased progress and converts curves to and from their names. ApplyEase
 * settles the ends and the special curves, then derives the rest from the in half of their family,
 * relying on the order of the enumeration. Names and the list of curves come from one table fixed
 * at compile time.
 */
#include "platform/tween/ease.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace platform {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;

// The "in" half of each family; out and in-out are built from it. Called with t in (0, 1].
float In(Ease family, float t) {
    // Expects the in member of a family; other values fall through to linear.
    switch (family) {
        case Ease::InQuad: return t * t;
        case Ease::InCubic: return t * t * t;
        case Ease::InQuart: return t * t * t * t;
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
        // Tends to 2^-10, not 0, as t nears 0; the exact 0 comes from ApplyEase.
        case Ease::InExpo: return std::exp2(10.0f * t - 10.0f);
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        // Negative while t is below about 0.63, which is the pull backwards.
        case Ease::InBack: return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
        case Ease::InElastic:
            return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * (2.0f * kPi / 3.0f));
        case Ease::InBounce: {
            // Bounce is defined by its out half; in is its mirror.
            const float u = 1.0f - t;
            constexpr float n = 7.5625f, d = 2.75f;
            float out;
            // Four parabolas that meet at height 1. For t = 0.5, u = 0.5 takes the second: v is
            // about -0.045, out 0.765625, result 0.234375.
            if (u < 1.0f / d) {
                out = n * u * u;
            } else if (u < 2.0f / d) {
                const float v = u - 1.5f / d;
                out = n * v * v + 0.75f;
            } else if (u < 2.5f / d) {
                const float v = u - 2.25f / d;
                out = n * v * v + 0.9375f;
            } else {
                const float v = u - 2.625f / d;
                out = n * v * v + 0.984375f;
            }
            return 1.0f - out;
        }
        default: return t;
    }
}

// The in-out back curve overshoots by a larger constant than in and out.
float InOutBack(float t) {
    // Both halves give 0.5 at t = 0.5, so the curve has no jump.
    constexpr float c = kBackInOutOvershoot;
    const float u = 2.0f * t;
    return t < 0.5f ? (u * u * ((c + 1.0f) * u - c)) / 2.0f
                    : ((u - 2.0f) * (u - 2.0f) * ((c + 1.0f) * (u - 2.0f) + c) + 2.0f) / 2.0f;
}

// The in-out elastic curve uses a longer period than in and out.
float InOutElastic(float t) {
    constexpr float c = 2.0f * kPi / 4.5f;
    // At t = 0.5 the sine is -1, and both branches give 0.5.
    const float s = std::sin((20.0f * t - 11.125f) * c);
    return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * s) / 2.0f : (std::exp2(-20.0f * t + 10.0f) * s) / 2.0f + 1.0f;
}

constexpr auto kNames = EnumNames(Ease{});

constexpr std::array<Ease, kNames.size()> kAll = [] {
    std::array<Ease, kNames.size()> all{};
    for (std::size_t i = 0; i < kNames.size(); ++i) all[i] = kNames[i].value;
    return all;
}();

}  // namespace

float ApplyEase(Ease ease, float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // Linear belongs to no family, so it must leave before the arithmetic below.
    if (ease == Ease::Linear) return t;
    if (ease == Ease::InOutBack) return InOutBack(t);
    if (ease == Ease::InOutElastic) return InOutElastic(t);

    // Families come in the order in, out, in-out.
    const int offset = (static_cast<int>(ease) - 1) % 3;
    // InOutCubic is 6: offset (6 - 1) % 3 = 2 leads to 4, InCubic. At t = 0.75 the result is 1 -
    // 0.125 / 2 = 0.9375. A new curve must keep the groups of three intact.
    const Ease in = static_cast<Ease>(static_cast<int>(ease) - offset);
    switch (offset) {
        case 0: return In(in, t);
        case 1: return 1.0f - In(in, 1.0f - t);
        default: return t < 0.5f ? In(in, 2.0f * t) / 2.0f : 1.0f - In(in, 2.0f - 2.0f * t) / 2.0f;
    }
}

// The span views a static array, so it stays valid.
std::span<const Ease> AllEases() { return kAll; }

// A value outside the table gives an empty view.
std::string_view EaseName(Ease ease) {
    for (const auto& entry : kNames)
        if (entry.value == ease) return entry.name;
    return {};
}

// The match is exact, including case.
std::optional<Ease> ParseEase(std::string_view name) {
    for (const auto& entry : kNames)
        if (entry.name == name) return entry.value;
    return std::nullopt;
}

}  // namespace platform
