/*
 * Takes over the vertex and index lists together, so one ShapeChanged covers both and no
 * description pairs new vertices with old indices.
 */
#include "platform/physics/mesh_collider.h"

namespace platform {

void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    ShapeChanged();
}

ShapeDesc MeshCollider::Describe() const {
    ShapeDesc desc;
    desc.kind = ShapeKind::TriangleMesh;
    desc.points = vertices_;
    desc.indices = indices_;
    return desc;
}

}  // namespace platform
