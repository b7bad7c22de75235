/*
 * Replaces the convex pieces as a whole set and reports it through ShapeChanged; BulletShape skips
 * pieces without points.
 */
#include "platform/physics/compound_collider.h"

namespace platform {

void CompoundCollider::SetPieces(std::vector<ConvexPiece> pieces) {
    pieces_ = std::move(pieces);
    ShapeChanged();
}

ShapeDesc CompoundCollider::Describe() const {
    ShapeDesc desc;
    desc.kind = ShapeKind::Compound;
    desc.pieces = pieces_;
    return desc;
}

}  // namespace platform
