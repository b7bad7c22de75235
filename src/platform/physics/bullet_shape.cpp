#include "platform/physics/bullet_shape.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_math.h"

namespace platform {
namespace {

// Bullet keeps a margin around convex shapes for robust contacts. Boxes and cylinders hold it
// inside their extents; hulls add it outside their points, so theirs is kept small.
constexpr btScalar kDefaultMargin = 0.04f;
constexpr btScalar kHullMargin = 0.01f;

btVector3 Abs(const glm::vec3& v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

// The scale along an axis and the larger of the two across it.
void AxisScales(const btVector3& s, int axis, btScalar& along, btScalar& across) {
    along = s[axis];
    across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
}

btVector3 AxisVector(int axis, btScalar along, btScalar across) {
    btVector3 v(across, across, across);
    v[axis] = along;
    return v;
}

// Boxes and cylinders: the margin must fit inside the thinnest half extent.
void FitMargin(btConvexInternalShape& shape) {
    btVector3 half = shape.getImplicitShapeDimensions() + btVector3(shape.getMargin(), shape.getMargin(), shape.getMargin());
    shape.setMargin(std::min(kDefaultMargin, half[half.minAxis()] * 0.5f));
}

std::unique_ptr<btConvexHullShape> MakeHull(std::span<const glm::vec3> points) {
    auto hull = std::make_unique<btConvexHullShape>();
    for (const glm::vec3& p : points) hull->addPoint(ToBt(p), false);
    hull->recalcLocalAabb();
    hull->setMargin(kHullMargin);
    return hull;
}

}  // namespace

BulletShape::BulletShape(const ShapeDesc& desc)
    : kind_(desc.kind), radius_(desc.radius), height_(desc.height), direction_(std::clamp(desc.direction, 0, 2)) {
    switch (kind_) {
        case ShapeKind::Box:
            shape_ = std::make_unique<btBoxShape>(Abs(desc.size) * 0.5f);
            break;
        case ShapeKind::Sphere:
            shape_ = std::make_unique<btSphereShape>(radius_);
            break;
        case ShapeKind::Capsule: {
            const btScalar cylinder = std::max(height_ - 2.0f * radius_, 0.0f);
            if (direction_ == 0) shape_ = std::make_unique<btCapsuleShapeX>(radius_, cylinder);
            else if (direction_ == 1) shape_ = std::make_unique<btCapsuleShape>(radius_, cylinder);
            else shape_ = std::make_unique<btCapsuleShapeZ>(radius_, cylinder);
            break;
        }
        case ShapeKind::Cylinder: {
            const btVector3 half = AxisVector(direction_, height_ * 0.5f, radius_);
            if (direction_ == 0) shape_ = std::make_unique<btCylinderShapeX>(half);
            else if (direction_ == 1) shape_ = std::make_unique<btCylinderShape>(half);
            else shape_ = std::make_unique<btCylinderShapeZ>(half);
            break;
        }
        case ShapeKind::ConvexHull:
            if (!desc.points.empty()) shape_ = MakeHull(desc.points);
            break;
        case ShapeKind::TriangleMesh: {
            const std::size_t triangles = desc.indices.size() / 3;
            if (triangles == 0 || desc.points.empty()) break;
            vertices_.reserve(desc.points.size() * 3);
            for (const glm::vec3& p : desc.points) vertices_.insert(vertices_.end(), {p.x, p.y, p.z});
            const int last = static_cast<int>(desc.points.size()) - 1;
            indices_.reserve(triangles * 3);
            for (std::size_t i = 0; i < triangles * 3; ++i)
                indices_.push_back(std::min(static_cast<int>(desc.indices[i]), last));
            mesh_ = std::make_unique<btTriangleIndexVertexArray>(static_cast<int>(triangles), indices_.data(),
                                                                 3 * static_cast<int>(sizeof(int)),
                                                                 static_cast<int>(desc.points.size()),
                                                                 vertices_.data(), 3 * static_cast<int>(sizeof(btScalar)));
            meshShape_ = std::make_unique<btBvhTriangleMeshShape>(mesh_.get(), true);
            // Scaling the wrapper leaves the tree as it was built: no rebuild when the scale changes.
            shape_ = std::make_unique<btScaledBvhTriangleMeshShape>(meshShape_.get(), btVector3(1, 1, 1));
            break;
        }
        case ShapeKind::Compound: {
            if (desc.pieces.empty()) break;
            auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(desc.pieces.size()));
            for (const ConvexPiece& piece : desc.pieces) {
                if (piece.points.empty()) continue;
                pieces_.push_back(MakeHull(piece.points));
                compound->addChildShape(btTransform::getIdentity(), pieces_.back().get());
            }
            if (!pieces_.empty()) shape_ = std::move(compound);
            break;
        }
    }
    // A shape with nothing in it still has a place in the world; it touches nothing.
    if (!shape_) shape_ = std::make_unique<btEmptyShape>();
    SetScale(glm::vec3(1.0f));
}

BulletShape::~BulletShape() = default;

void BulletShape::SetScale(const glm::vec3& lossyScale) {
    const btVector3 s = Abs(lossyScale);
    btScalar along = 1, across = 1;
    switch (kind_) {
        case ShapeKind::Box:
            shape_->setLocalScaling(s);
            FitMargin(static_cast<btBoxShape&>(*shape_));
            break;
        case ShapeKind::Sphere:
            static_cast<btSphereShape&>(*shape_).setUnscaledRadius(radius_ * s[s.maxAxis()]);
            break;
        case ShapeKind::Capsule: {
            // Bullet scales the straight part by the axis scale; here the whole height scales
            // with the axis and the radius with the cross axes, so the straight part is what is left.
            AxisScales(s, direction_, along, across);
            const btScalar straight = height_ * 0.5f - radius_;
            const btScalar scaledStraight = std::max(height_ * along * 0.5f - radius_ * across, 0.0f);
            shape_->setLocalScaling(AxisVector(direction_, straight > 0 ? scaledStraight / straight : across, across));
            break;
        }
        case ShapeKind::Cylinder:
            AxisScales(s, direction_, along, across);
            shape_->setLocalScaling(AxisVector(direction_, along, across));
            FitMargin(static_cast<btCylinderShape&>(*shape_));
            break;
        case ShapeKind::ConvexHull:
        case ShapeKind::TriangleMesh:
        case ShapeKind::Compound:
            shape_->setLocalScaling(s);
            break;
    }
}

float BulletShape::innerRadius() const {
    btVector3 min, max;
    shape_->getAabb(btTransform::getIdentity(), min, max);
    const btVector3 half = (max - min) * 0.5f;
    return std::max(half[half.minAxis()], 0.0f);
}

}  // namespace platform
