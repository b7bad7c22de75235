/*
 * Maps raw 64-bit draws to integers, floats, orientations and points on or in a sphere. Each draw
 * advances the one engine, so adding or removing a call shifts the results of all later ones.
 */
#include "platform/core/random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened before subtracting, because the span may not fit an int: from -2147483648 to
    // 2147483647 it is 4294967295.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejection sampling keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t bits;
    // limit is a multiple of span. For a span of 6 only the top 4 of the 2^64 values are drawn
    // again.
    do {
        bits = Bits();
    } while (bits >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(bits % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 reaches both 0 and 1 exactly.
    return static_cast<float>(Bits() >> 40) / 16777215.0f;
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

glm::quat Random::Rotation() {
    // Shoemake's method: uniform over the 3-sphere of unit quaternions.
    const double u1 = static_cast<double>(Bits() >> 11) / 9007199254740992.0;
    const double u2 = static_cast<double>(Bits() >> 11) / 9007199254740992.0;
    const double u3 = static_cast<double>(Bits() >> 11) / 9007199254740992.0;
    const double a = std::sqrt(1.0 - u1), b = std::sqrt(u1);
    const double t2 = 2.0 * std::numbers::pi * u2, t3 = 2.0 * std::numbers::pi * u3;
    return glm::normalize(glm::quat(static_cast<float>(b * std::cos(t3)), static_cast<float>(a * std::sin(t2)),
                                    static_cast<float>(a * std::cos(t2)), static_cast<float>(b * std::sin(t3))));
}

// Bands of equal height on a sphere have equal area, so a uniform z and a uniform angle cover it
// evenly.
glm::vec3 Random::OnUnitSphere() {
    const float z = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

// Volume grows with the cube of the radius, hence the cube root: a Value of 0.125 gives radius
// 0.5, and that ball holds one eighth of the volume.
glm::vec3 Random::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }

}  // namespace platform
