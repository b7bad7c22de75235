// An outline round a graphic: four copies of it in effectColor, offset by effectDistance
// diagonally each way. Thin outlines read best with distances of a few canvas units.
#pragma once

#include "platform/canvas/shadow.h"

namespace platform {

class Outline final : public Shadow {
protected:
    int OffsetCount() const override { return 4; }
    glm::vec2 Offset(int k) const override {
        return {k % 2 == 0 ? effectDistance.x : -effectDistance.x, k < 2 ? effectDistance.y : -effectDistance.y};
    }
};

}  // namespace platform
