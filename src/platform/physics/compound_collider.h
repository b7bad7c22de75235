// A collider made of convex pieces, for moving parts whose shape is not convex (tube and torus
// segments, wedges joined together). Each piece is the hull of its points in the object's space.
#pragma once

#include <vector>

#include "platform/physics/collider.h"

namespace platform {

class CompoundCollider final : public Collider {
public:
    template <class V>
    void fields(V& v) {
        Collider::fields(v);
        v("pieces", pieces_);
    }

    const std::vector<ConvexPiece>& pieces() const { return pieces_; }
    void SetPieces(std::vector<ConvexPiece> pieces);

    ShapeDesc Describe() const override;

private:
    std::vector<ConvexPiece> pieces_;
};

}  // namespace platform
