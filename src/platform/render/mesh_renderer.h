// Draws a mesh with a material at its object's transform.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace platform {

class MeshRenderer final : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    // The material as assigned: possibly shared with other renderers.
    std::shared_ptr<Material> sharedMaterial;
    bool castShadows = true;
    bool receiveShadows = true;

    template <class V> void fields(V& v) {
        v("mesh", mesh);
        v("sharedMaterial", sharedMaterial);
        v("castShadows", castShadows);
        v("receiveShadows", receiveShadows);
    }

    // This renderer's own material: the first call after an assignment copies the shared one
    // (or makes a default lit material), so changing it changes no other renderer.
    Material& material();
    // True while sharedMaterial is this renderer's own copy.
    bool hasOwnMaterial() const { return ownMaterial_ && ownMaterial_ == sharedMaterial; }

private:
    std::shared_ptr<Material> ownMaterial_;
};

}  // namespace platform
