// The geometry of one collider in its own unscaled space, as each collider kind describes it.
// The physics backend turns it into a shape; the collider keeps owning the data the spans see.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

namespace platform {

enum class ShapeKind { Box, Sphere, Capsule, Cylinder, ConvexHull, TriangleMesh, Compound };

// One convex piece of a compound collider: the corner points of its hull in the collider's space.
struct ConvexPiece {
    std::vector<glm::vec3> points;

    template <class V>
    void fields(V& v) {
        v("points", points);
    }
};

struct ShapeDesc {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 size{1.0f};  // box
    float radius = 0.5f;  // sphere, capsule, cylinder
    float height = 1.0f;  // capsule (caps included) and cylinder
    int direction = 1;  // capsule and cylinder axis: 0 x, 1 y, 2 z
    std::span<const glm::vec3> points;  // convex hull, triangle mesh vertices
    std::span<const std::uint32_t> indices;  // triangle mesh, three per triangle
    std::span<const ConvexPiece> pieces;  // compound
};

}  // namespace platform
