// A collider's Bullet shape, built from its description, with everything the shape points into.
// Private to the physics module.
#pragma once

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/vec3.hpp>

#include "platform/physics/shape_desc.h"

namespace platform {

class BulletShape {
public:
    explicit BulletShape(const ShapeDesc& desc);
    BulletShape(const BulletShape&) = delete;
    BulletShape& operator=(const BulletShape&) = delete;
    ~BulletShape();

    btCollisionShape& shape() { return *shape_; }
    const btCollisionShape& shape() const { return *shape_; }
    // A compound's convex pieces (none for other kinds): a dynamic body merges them one by one.
    int pieceCount() const { return static_cast<int>(pieces_.size()); }
    btCollisionShape& piece(int i) { return *pieces_[static_cast<std::size_t>(i)]; }
    // Radius of the largest sphere around the origin that the shape surely contains, for
    // continuous collision of fast bodies.
    float innerRadius() const;
    ShapeKind kind() const { return kind_; }

    // Fits the shape to a world scale the way this kind reads a non-uniform scale. Never
    // allocates.
    void SetScale(const glm::vec3& lossyScale);

private:
    ShapeKind kind_;
    float radius_;
    float height_;
    int direction_;
    std::vector<btScalar> vertices_;
    std::vector<int> indices_;
    std::unique_ptr<btTriangleIndexVertexArray> mesh_;
    std::unique_ptr<btBvhTriangleMeshShape> meshShape_;
    std::vector<std::unique_ptr<btConvexHullShape>> pieces_;
    std::unique_ptr<btCollisionShape> shape_;
};

}  // namespace platform
