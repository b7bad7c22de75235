// Places rectangles into a fixed-size atlas, shelf by shelf (rows of the tallest cell so far).
// Good enough for glyphs and icons of similar heights, and never moves what it placed.
#pragma once

#include <optional>

#include <glm/vec2.hpp>

namespace platform {

class AtlasPacker {
public:
    AtlasPacker(int width, int height, int gap) : width_(width), height_(height), gap_(gap) {}

    // The top-left texel of a free w x h cell, or nothing when the atlas is full.
    std::optional<glm::ivec2> Place(int w, int h);

private:
    int width_;
    int height_;
    int gap_;  // empty texels between cells, so that filtering never bleeds into a neighbour
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    int cursorX_ = 0;
};

}  // namespace platform
