// Pictures laid out row by row on a dark background, each in a cell the size of the largest.
#pragma once

#include <vector>

#include "platform/render/pixel_image.h"

namespace ballroute {

// pictures.size() need not fill the last row; columns is at least 1.
platform::PixelImage ComposeGrid(const std::vector<platform::PixelImage>& pictures, int columns, int gap);

}  // namespace ballroute
