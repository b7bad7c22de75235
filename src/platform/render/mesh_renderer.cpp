/*
 * Clones the shared material on first request and installs the clone as sharedMaterial, so later
 * calls return it.
 */
#include "platform/render/mesh_renderer.h"

namespace platform {

Material& MeshRenderer::material() {
    if (!hasOwnMaterial()) {
        ownMaterial_ = sharedMaterial ? sharedMaterial->Clone() : Material::Lit();
        sharedMaterial = ownMaterial_;
    }
    return *ownMaterial_;
}

}  // namespace platform
