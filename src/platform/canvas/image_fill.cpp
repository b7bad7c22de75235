#include "platform/canvas/image_fill.h"

#include <algorithm>
#include <cmath>

namespace platform {

glm::vec2 TexturedRect::UvAt(glm::vec2 p) const {
    const glm::vec2 t = (p - min) / (max - min);
    return {uvMin.x + (uvMax.x - uvMin.x) * t.x, uvMax.y + (uvMin.y - uvMax.y) * t.y};
}

CanvasQuad TexturedRect::QuadOf(const glm::vec2 (&corners)[4], const CanvasQuad& style) const {
    CanvasQuad quad = style;
    for (int i = 0; i < 4; ++i) quad.vertices[i] = {corners[i], UvAt(corners[i])};
    return quad;
}

CanvasQuad TexturedRect::ToQuad(const CanvasQuad& style) const {
    const glm::vec2 corners[4] = {min, {min.x, max.y}, max, {max.x, min.y}};
    return QuadOf(corners, style);
}

namespace {

void AppendBar(const TexturedRect& rect, const TexturedRect& nominal, const FillSettings& fill,
               const CanvasQuad& style, std::vector<CanvasQuad>& out) {
    const int axis = fill.method == FillMethod::Horizontal ? 0 : 1;
    TexturedRect part = rect;
    if (fill.amount < 1.0f) {
        const float length = nominal.max[axis] - nominal.min[axis];
        if (fill.origin == 0)
            part.max[axis] = nominal.min[axis] + fill.amount * length;
        else
            part.min[axis] = nominal.max[axis] - fill.amount * length;
    }
    const glm::vec2 corners[4] = {part.min, {part.min.x, part.max.y}, part.max, {part.max.x, part.min.y}};
    out.push_back(rect.QuadOf(corners, style));
}

// The pie is cut into four quadrants around the centre, each swept in turn. Angles are taken
// in the rectangle's normalised square, so a quarter of the amount fills one quadrant whatever
// the aspect.
void AppendRadial(const TexturedRect& rect, const FillSettings& fill, const CanvasQuad& style,
                  std::vector<CanvasQuad>& out) {
    const glm::vec2 centre = 0.5f * (rect.min + rect.max);
    const glm::vec2 half = 0.5f * (rect.max - rect.min);
    // Start directions: bottom, right, top, left.
    static constexpr glm::vec2 kDirections[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    glm::vec2 along = kDirections[std::clamp(fill.origin, 0, 3)];
    for (int k = 0; k < 4; ++k) {
        // Clockwise on screen is clockwise in y-up canvas units too: turn by -90 degrees.
        const glm::vec2 next = fill.clockwise ? glm::vec2(along.y, -along.x) : glm::vec2(-along.y, along.x);
        const float f = std::clamp(fill.amount * 4.0f - static_cast<float>(k), 0.0f, 1.0f);
        if (f > 0.0f) {
            const glm::vec2 a = along * half, b = next * half;  // from the centre to the quadrant's edges
            const glm::vec2 corner = centre + a + b;
            glm::vec2 cut;
            const float angle = f * 1.5707963f;
            if (f <= 0.5f)
                cut = centre + a + b * std::tan(angle);
            else
                cut = centre + a * std::tan(1.5707963f - angle) + b;
            const glm::vec2 corners[4] = {centre, centre + a, f <= 0.5f ? cut : corner, cut};
            out.push_back(rect.QuadOf(corners, style));
        }
        along = next;
    }
}

}  // namespace

void AppendFill(const TexturedRect& rect, const TexturedRect& nominal, const FillSettings& fill,
                const CanvasQuad& style, std::vector<CanvasQuad>& out) {
    if (fill.amount <= 0.0f) return;
    if (fill.method == FillMethod::Radial360)
        AppendRadial(rect, fill, style, out);
    else
        AppendBar(rect, nominal, fill, style, out);
}

}  // namespace platform
