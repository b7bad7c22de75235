// Signed distance functions of 2D shapes, negative inside, for the sprites drawn in code.
// Shapes combine with min (union), max (intersection) and max(a, -b) (subtraction); the result
// is exact outside unions and a close bound elsewhere, which is all a distance-field atlas needs.
#pragma once

#include <span>

#include <glm/vec2.hpp>

namespace platform::sdf {

float Circle(glm::vec2 p, glm::vec2 centre, float radius);
// A box with rounded corners, turned by angleDegrees about its centre.
float Box(glm::vec2 p, glm::vec2 centre, glm::vec2 halfSize, float cornerRadius = 0.0f, float angleDegrees = 0.0f);
// A line from a to b, thickened by radius (round ends).
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius);
// A band of halfWidth either side of the circle of radius around centre, between two angles
// (degrees, counter-clockwise from +x), with round ends.
float Arc(glm::vec2 p, glm::vec2 centre, float radius, float halfWidth, float fromDegrees, float toDegrees);
// Any simple polygon, either winding.
float Polygon(glm::vec2 p, std::span<const glm::vec2> vertices);

inline float Union(float a, float b) { return a < b ? a : b; }
inline float Intersect(float a, float b) { return a > b ? a : b; }
inline float Subtract(float a, float b) { return a > -b ? a : -b; }
// The outline of a shape: a band of halfWidth around its edge.
inline float Stroke(float d, float halfWidth) { return (d < 0.0f ? -d : d) - halfWidth; }

}  // namespace platform::sdf
