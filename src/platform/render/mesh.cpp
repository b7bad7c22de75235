#include "platform/render/mesh.h"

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
    ++version_;
}

}  // namespace platform
