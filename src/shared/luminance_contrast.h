// How far apart two colours read for the eye, whatever their hues: the luminance contrast ratio
// of sRGB colours, from 1 (the same) to 21 (black on white). 3 is the least at which a shape
// stands out from what lies behind it, 4.5 the least for text.
#pragma once

#include <span>

#include <glm/vec4.hpp>

namespace ballroute {

// Relative luminance of an sRGB colour (alpha ignored), 0 to 1.
float RelativeLuminance(const glm::vec4& color);
float ContrastRatio(const glm::vec4& a, const glm::vec4& b);
// The weakest pair: the lowest ratio between any colour of one list and any of the other, so that
// every material a thing may wear (a scheme's colour, a skin) stands out from every one behind it.
// Two empty lists have nothing to tell apart: 21.
float LowestContrast(std::span<const glm::vec4> front, std::span<const glm::vec4> back);

}  // namespace ballroute
