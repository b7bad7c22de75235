// GPU copies of meshes, textures and canvas atlases, made on first use and refreshed after an
// edit. Needs the renderer's context to be current. Object names are GL names as plain
// integers (GL types stay in the .cpp files).
#pragma once

#include <cstdint>
#include <memory>

#include "platform/render/gpu_resource.h"

namespace platform {

class Mesh;
class Texture;
struct AtlasBitmap;

namespace gl {

struct MeshBuffers {
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int indexCount = 0;
};

// The GPU copies of one renderer, which owns one: each copy remembers its maker, so that a
// copy another renderer made (whose context may be gone) is never reused, and one whose maker
// is gone is never deleted. Renderers alive at the same time share the current context.
class Uploads {
public:
    Uploads();
    ~Uploads();
    Uploads(const Uploads&) = delete;
    Uploads& operator=(const Uploads&) = delete;

    const MeshBuffers& Upload(const Mesh& mesh);
    unsigned Upload(const Texture& texture);
    // Atlases are owned by the canvas; the renderer keeps their slots.
    unsigned Upload(const AtlasBitmap& atlas, GpuSlot& slot);

private:
    // Copies hold it weakly: it expires with this object.
    std::shared_ptr<const void> alive_;
};

}  // namespace gl
}  // namespace platform
