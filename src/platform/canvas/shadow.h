// A drop shadow behind a graphic on the same object: a copy of its quads in effectColor, offset
// by effectDistance canvas units (x right, y up: (1, -1) falls to the bottom right). Switch it
// off with SetEnabled(false).
#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/canvas/canvas_draw_list.h"
#include "platform/core/component.h"

namespace platform {

class Shadow : public Component {
public:
    glm::vec4 effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 effectDistance{1.0f, -1.0f};
    bool useGraphicAlpha = true;  // the copies fade with the graphic

    template <class V>
    void fields(V& v) {
        v("effectColor", effectColor);
        v("effectDistance", effectDistance);
        v("useGraphicAlpha", useGraphicAlpha);
    }

    // Puts the effect's copies of quads[begin, end) in front of them (so they draw first).
    void Apply(std::vector<CanvasQuad>& quads, std::size_t begin) const;

protected:
    virtual int OffsetCount() const { return 1; }
    virtual glm::vec2 Offset(int) const { return effectDistance; }
};

}  // namespace platform
