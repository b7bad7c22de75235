// The CPU side of a mesh: what the GPU draws and what physics builds triangle colliders from.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/bounds.h"

namespace platform {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
};

// Triangles wind clockwise seen from outside (left-handed space), so
// cross(b - a, c - a) points out of the surface.
struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    // The box around the vertices, in the mesh's own space.
    Bounds ComputeBounds() const;
};

}  // namespace platform
