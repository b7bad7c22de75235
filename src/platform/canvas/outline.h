// An outline round a graphic: four copies of it in effectColor, offset by effectDistance
// diagonally each way. Thin outlines read best with distances of a few canvas units. A thick one
// (text over a busy scene) takes eightWay: four more copies straight left, right, up and down at
// the same distance, which fill the notches the diagonals leave beside straight strokes.
#pragma once

#include "platform/canvas/shadow.h"

namespace platform {

class Outline final : public Shadow {
public:
    bool eightWay = false;

    template <class V>
    void fields(V& v) {
        Shadow::fields(v);
        v("eightWay", eightWay);
    }

protected:
    int OffsetCount() const override { return eightWay ? 8 : 4; }
    glm::vec2 Offset(int k) const override {
        if (k >= 4) {
            const float reach = glm::max(effectDistance.x, -effectDistance.y);
            const glm::vec2 axis[4] = {{reach, 0.0f}, {-reach, 0.0f}, {0.0f, reach}, {0.0f, -reach}};
            return axis[k - 4];
        }
        return {k % 2 == 0 ? effectDistance.x : -effectDistance.x, k < 2 ? effectDistance.y : -effectDistance.y};
    }
};

}  // namespace platform
