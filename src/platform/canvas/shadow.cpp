/*
 * Appends tinted, shifted copies of a graphic's quads, then moves them before the originals.
 */
#include "platform/canvas/shadow.h"

#include <algorithm>

namespace platform {

void Shadow::Apply(std::vector<CanvasQuad>& quads, std::size_t begin) const {
    // Fixed before the loop, so that copies are not copied again.
    const std::size_t end = quads.size();
    for (int k = 0; k < OffsetCount(); ++k) {
        const glm::vec2 offset = Offset(k);
        for (std::size_t i = begin; i < end; ++i) {
            CanvasQuad copy = quads[i];
            for (CanvasVertex& v : copy.vertices) v.position += offset;
            copy.color = {effectColor.r, effectColor.g, effectColor.b,
                          effectColor.a * (useGraphicAlpha ? quads[i].color.a : 1.0f)};
            quads.push_back(copy);
        }
    }
    // G0 G1 C0 C1 becomes C0 C1 G0 G1, with both groups keeping their order.
    std::rotate(quads.begin() + static_cast<std::ptrdiff_t>(begin), quads.begin() + static_cast<std::ptrdiff_t>(end),
                quads.end());
}

}  // namespace platform
