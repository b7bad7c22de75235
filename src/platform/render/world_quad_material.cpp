/*
 * Builds one constant material on the first call and returns that same object ever after, so its
 * address can be kept.
 */
#include "platform/render/world_quad_material.h"

namespace platform {

const Material& WorldQuadMaterial() {
    static const Material material = [] {
        Material m;
        m.name = "WorldQuad";
        m.shading = ShadingModel::Unlit;
        m.blend = BlendMode::Transparent;
        m.renderQueue = Material::kQueueTransparent;
        m.zWrite = 0;
        m.doubleSided = true;
        return m;
    }();
    return material;
}

}  // namespace platform
