// The base of everything on a canvas that draws: a colour and whether the pointer hit test
// sees it.
#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "platform/canvas/canvas_draw_list.h"
#include "platform/canvas/rect_transform.h"
#include "platform/core/component.h"

namespace platform {

class CanvasSystem;

class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;

    // Appends the graphic's quads for its rectangle, in its own canvas units (y up). color is
    // this graphic's colour with the button tint already applied.
    virtual void Populate(CanvasSystem& canvas, const CanvasRect& rect, const glm::vec4& color,
                          std::vector<CanvasQuad>& out) = 0;

protected:
    // The fields every graphic shares; derived field visitors start with them.
    template <class V>
    void graphicFields(V& v) {
        v("color", color);
        v("raycastTarget", raycastTarget);
    }
};

}  // namespace platform
