#include "platform/render/mesh.h"

#include <algorithm>
#include <variant>

namespace platform {

namespace {

// Below these the outline would show its corners in the shadow's edge.
constexpr int kMinCasterSegments = 8, kMinCasterRings = 6;

}  // namespace

// The stand-in is made with the mesh, at load, rather than at its first shadow in play.
Mesh::Mesh(std::optional<MeshShape> shape, MeshData data, std::string name)
    : name_(std::move(name)), shape_(std::move(shape)), data_(std::move(data)), bounds_(data_.ComputeBounds()) {
    const auto* sphere = shape_ ? std::get_if<SphereShape>(&*shape_) : nullptr;
    if (!sphere || (sphere->segments / 2 < kMinCasterSegments && sphere->rings / 2 < kMinCasterRings)) return;
    SphereShape coarse = *sphere;
    coarse.segments = std::max(kMinCasterSegments, sphere->segments / 2);
    coarse.rings = std::max(kMinCasterRings, sphere->rings / 2);
    shadowCaster_ = FromShape(coarse, name_ + " (shadow)");
}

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

const Mesh& Mesh::shadowCaster() const { return shadowCaster_ ? *shadowCaster_ : *this; }

bool Mesh::closed() const { return shape_ && std::holds_alternative<SphereShape>(*shape_); }

}  // namespace platform
