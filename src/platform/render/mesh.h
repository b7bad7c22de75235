// A mesh asset: triangles generated from a shape (or given directly), shared by every renderer
// that draws it. The GPU copy is made lazily by the renderer.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/render/gpu_resource.h"
#include "platform/render/mesh_data.h"
#include "platform/render/mesh_shape.h"

namespace platform {

class Mesh {
public:
    static std::shared_ptr<Mesh> FromShape(const MeshShape& shape, std::string name = {});
    static std::shared_ptr<Mesh> FromData(MeshData data, std::string name = {});

    const std::string& name() const { return name_; }
    // The shape it was generated from; empty for meshes given as data.
    const std::optional<MeshShape>& shape() const { return shape_; }
    const MeshData& data() const { return data_; }
    const Bounds& bounds() const { return bounds_; }

    // Replaces the triangles; renderers see the change on their next frame.
    void SetData(MeshData data);

    unsigned version() const { return version_; }
    GpuSlot& gpu() const { return gpu_; }

    // What the shadow pass draws for it: for a sphere, one of the same radius with half the
    // facets each way (a ball covers a few shadow-map texels, and a tray of balls is most of that
    // pass); for anything else, and after SetData, the mesh itself.
    const Mesh& shadowCaster() const;
    // Every line through it enters by a face turned towards where the line comes from, so its
    // faces turned away are always hidden behind others: a sphere. Other shapes, and meshes
    // given as data, count as open.
    bool closed() const;

private:
    Mesh(std::optional<MeshShape> shape, MeshData data, std::string name);

    std::string name_;
    std::optional<MeshShape> shape_;
    MeshData data_;
    Bounds bounds_;
    unsigned version_ = 1;
    mutable GpuSlot gpu_;
    std::shared_ptr<const Mesh> shadowCaster_;
};

}  // namespace platform
