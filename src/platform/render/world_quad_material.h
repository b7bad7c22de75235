// The material of world quads (sprites, 3D text): unlit, alpha-blended, both sides, no depth
// writes. Their colour travels with the vertices.
#pragma once

#include "platform/render/material.h"

namespace platform {

const Material& WorldQuadMaterial();

}  // namespace platform
