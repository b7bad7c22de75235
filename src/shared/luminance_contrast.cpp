/*
 * Converts sRGB colours to linear light, weighs the channels into one luminance and compares
 * luminances as ratios.
 */
#include "shared/luminance_contrast.h"

#include <algorithm>
#include <cmath>

namespace ballroute {
namespace {

// Undoes the sRGB curve after clamping to 0 to 1; 0.5 gives about 0.214.
float Linear(float channel) {
    const float c = std::clamp(channel, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

constexpr float kHighestRatio = 21.0f;

}  // namespace

float RelativeLuminance(const glm::vec4& color) {
    return 0.2126f * Linear(color.r) + 0.7152f * Linear(color.g) + 0.0722f * Linear(color.b);
}

// The order of the colours does not matter. White on black gives 1.05 / 0.05 = 21.
float ContrastRatio(const glm::vec4& a, const glm::vec4& b) {
    const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

float LowestContrast(std::span<const glm::vec4> front, std::span<const glm::vec4> back) {
    // Starting at the maximum means that one empty list also gives 21.
    float lowest = kHighestRatio;
    for (const glm::vec4& f : front)
        for (const glm::vec4& b : back) lowest = std::min(lowest, ContrastRatio(f, b));
    return lowest;
}

}  // namespace ballroute
