/*
 * Signed distances from a point to basic shapes: negative inside, zero on the edge, positive
 * outside. Each function works alone on its arguments and keeps no state.
 */
#include "platform/canvas/sdf_shapes.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace platform::sdf {

float Circle(glm::vec2 p, glm::vec2 centre, float radius) { return glm::length(p - centre) - radius; }

float Box(glm::vec2 p, glm::vec2 centre, glm::vec2 halfSize, float cornerRadius, float angleDegrees) {
    glm::vec2 d = p - centre;
    if (angleDegrees != 0.0f) {
        // The point is turned back by the angle, so the rest can treat the box as upright.
        const float a = glm::radians(angleDegrees);
        const float c = std::cos(a), s = std::sin(a);
        d = {c * d.x + s * d.y, -s * d.x + c * d.y};
    }
    // Measured from a box shrunk by the corner radius, which is taken off again below. For half
    // size 0.86, radius 0.2 and the point (1, 0), q.x is 0.34 and the result 0.14.
    const glm::vec2 q = glm::abs(d) - halfSize + cornerRadius;
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
    const glm::vec2 pa = p - a, ba = b - a;
    // Clamping gives the segment round ends. a and b must differ, as their squared distance is the
    // divisor.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - radius;
}

float Arc(glm::vec2 p, glm::vec2 centre, float radius, float halfWidth, float fromDegrees, float toDegrees) {
    const glm::vec2 d = p - centre;
    const float span = toDegrees - fromDegrees;
    float angle = glm::degrees(std::atan2(d.y, d.x)) - fromDegrees;
    // Brings the angle into 0 to 360, counted from the start. An arc across zero is given as 350
    // to 370: a point at 5 degrees becomes 15, within the span of 20.
    angle -= 360.0f * std::floor(angle / 360.0f);
    if (angle <= span) return std::abs(glm::length(d) - radius) - halfWidth;
    const auto end = [&](float degrees) {
        const float a = glm::radians(degrees);
        return centre + radius * glm::vec2(std::cos(a), std::sin(a));
    };
    return std::min(glm::length(p - end(fromDegrees)), glm::length(p - end(toDegrees))) - halfWidth;
}

float Polygon(glm::vec2 p, std::span<const glm::vec2> v) {
    // Needs at least one vertex. Distances stay squared until the single root at the end.
    float d = glm::dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    // j trails i and starts at the last vertex, which closes the outline; the first vertex must
    // not be repeated at the end, since an edge of no length divides by zero.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const glm::vec2 e = v[j] - v[i];
        const glm::vec2 w = p - v[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // Crossing count: the point is inside when a ray to +x crosses an odd number of edges.
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

}  // namespace platform::sdf
