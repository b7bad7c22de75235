#include "platform/render/mesh.h"

#include <algorithm>
#include <variant>

namespace platform {

Mesh::Mesh(std::optional<MeshShape> shape, MeshData data, std::string name)
    : name_(std::move(name)), shape_(std::move(shape)), data_(std::move(data)), bounds_(data_.ComputeBounds()) {}

std::shared_ptr<Mesh> Mesh::FromShape(const MeshShape& shape, std::string name) {
    return std::shared_ptr<Mesh>(new Mesh(shape, GenerateMesh(shape), std::move(name)));
}

std::shared_ptr<Mesh> Mesh::FromData(MeshData data, std::string name) {
    return std::shared_ptr<Mesh>(new Mesh(std::nullopt, std::move(data), std::move(name)));
}

void Mesh::SetData(MeshData data) {
    data_ = std::move(data);
    bounds_ = data_.ComputeBounds();
    shape_.reset();
    shadowCaster_.reset();
    ++version_;
}

const Mesh& Mesh::shadowCaster() const {
    if (shadowCaster_) return *shadowCaster_;
    const auto* sphere = shape_ ? std::get_if<SphereShape>(&*shape_) : nullptr;
    // Below these the outline would show its corners in the shadow's edge.
    constexpr int kMinSegments = 8, kMinRings = 6;
    if (!sphere || (sphere->segments / 2 < kMinSegments && sphere->rings / 2 < kMinRings)) return *this;
    SphereShape coarse = *sphere;
    coarse.segments = std::max(kMinSegments, sphere->segments / 2);
    coarse.rings = std::max(kMinRings, sphere->rings / 2);
    shadowCaster_ = FromShape(coarse, name_ + " (shadow)");
    return *shadowCaster_;
}

}  // namespace platform
