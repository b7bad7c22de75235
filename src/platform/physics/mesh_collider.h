// A triangle mesh collider for static concave geometry (floors with relief, tubes, chutes).
// Triangles are three vertex indices each; rays hit only the side that the normal
// (b - a) x (c - a) points to. On a dynamic body the mesh only follows the body and does not
// take part in its collisions: moving concave shapes are compounds of convex pieces instead.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/collider.h"

namespace platform {

class MeshCollider final : public Collider {
public:
    template <class V>
    void fields(V& v) {
        Collider::fields(v);
        v("vertices", vertices_);
        v("indices", indices_);
    }

    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    void SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);

    ShapeDesc Describe() const override;

private:
    std::vector<glm::vec3> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace platform
