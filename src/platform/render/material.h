// How a surface is drawn: shading model, colour, texture, render queue and depth writes.
//
// Game code reaches the colour through the shader property names "_Color" and "_BaseColor"
// (both name the main colour in every shading model) and depth writes through the integer
// "_ZWrite". Renderers share a material until one asks for its own instance
// (MeshRenderer::material()).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/texture.h"
#include "platform/resources/enum_names.h"

namespace platform {

enum class ShadingModel {
    Lit,        // directional light, soft wrap-around diffuse, ambient, shadows
    Unlit,      // colour times texture
    DepthMask,  // writes depth only: whatever lies behind it and draws later is cut away
};

enum class BlendMode { Opaque, Transparent };

constexpr auto EnumNames(ShadingModel) {
    return std::array{EnumName<ShadingModel>{ShadingModel::Lit, "Lit"},
                      EnumName<ShadingModel>{ShadingModel::Unlit, "Unlit"},
                      EnumName<ShadingModel>{ShadingModel::DepthMask, "DepthMask"}};
}
constexpr auto EnumNames(BlendMode) {
    return std::array{EnumName<BlendMode>{BlendMode::Opaque, "Opaque"},
                      EnumName<BlendMode>{BlendMode::Transparent, "Transparent"}};
}

class Material {
public:
    // Queues draw in ascending order. Transparent queues (kQueueTransparent and above) draw back
    // to front after every opaque queue.
    static constexpr int kQueueBeforeGeometry = 1998;  // balls and hole rims
    static constexpr int kQueueDepthMask = 1999;       // after what must show through a cut
    static constexpr int kQueueGeometry = 2000;
    static constexpr int kQueueTransparent = 3000;

    static std::shared_ptr<Material> Lit(const glm::vec4& color = glm::vec4(1.0f), std::string name = {});
    static std::shared_ptr<Material> Unlit(const glm::vec4& color = glm::vec4(1.0f), std::string name = {});
    // Alpha-blended, no depth writes, in the transparent queue.
    static std::shared_ptr<Material> Transparent(const glm::vec4& color, ShadingModel shading = ShadingModel::Lit,
                                                 std::string name = {});
    static std::shared_ptr<Material> DepthMask(std::string name = {});

    // A copy that can change without touching this one.
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    std::string name;
    ShadingModel shading = ShadingModel::Lit;
    BlendMode blend = BlendMode::Opaque;
    glm::vec4 color{1.0f};
    std::shared_ptr<Texture> mainTexture;
    glm::vec2 textureScale{1.0f};
    // Strength of the specular highlight, 0 (matte) to 1 (glossy).
    float smoothness = 0.2f;
    int renderQueue = kQueueGeometry;
    // Honoured by Lit and Unlit; a DepthMask always writes depth, that being its one job.
    int zWrite = 1;
    bool doubleSided = false;

    template <class V> void fields(V& v) {
        v("shading", shading);
        v("blend", blend);
        v("color", color);
        v("mainTexture", mainTexture);
        v("textureScale", textureScale);
        v("smoothness", smoothness);
        v("renderQueue", renderQueue);
        v("zWrite", zWrite);
        v("doubleSided", doubleSided);
    }

    bool transparent() const { return blend == BlendMode::Transparent; }

    // Shader properties by name. Names the material does not have read as zero and ignore
    // writes, as a shader without that property would.
    bool HasProperty(std::string_view property) const;
    glm::vec4 GetColor(std::string_view property) const;
    void SetColor(std::string_view property, const glm::vec4& value);
    int GetInt(std::string_view property) const;
    void SetInt(std::string_view property, int value);
};

}  // namespace platform
