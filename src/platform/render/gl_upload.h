// GPU copies of meshes, textures and canvas atlases, made on first use and refreshed after an
// edit. Needs the renderer's context to be current. Object names are GL names as plain
// integers (GL types stay in the .cpp files).
#pragma once

#include <cstdint>

#include "platform/render/gpu_resource.h"

namespace platform {

class Mesh;
class Texture;
struct AtlasBitmap;

namespace gl {

// Each renderer opens a context generation; resources of an older one are neither deleted
// (their context is gone) nor reused.
void BeginContextGeneration();
void EndContextGeneration();

struct MeshBuffers {
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int indexCount = 0;
};

const MeshBuffers& Upload(const Mesh& mesh);
unsigned Upload(const Texture& texture);
// Atlases are owned by the canvas; the renderer keeps their slots.
unsigned Upload(const AtlasBitmap& atlas, GpuSlot& slot);

}  // namespace gl
}  // namespace platform
