/*
 * Builds the standard materials and maps shader property names onto plain fields. The factories go
 * through Make, which sets name, shading and colour, and then override only what their kind needs;
 * the rest keeps the defaults of Material. The property accessors share two name tests, so
 * HasProperty, the getters and the setters agree on which names exist.
 */
#include "platform/render/material.h"

namespace platform {

namespace {

bool IsColorProperty(std::string_view p) { return p == "_Color" || p == "_BaseColor"; }
bool IsZWriteProperty(std::string_view p) { return p == "_ZWrite"; }

std::shared_ptr<Material> Make(ShadingModel shading, const glm::vec4& color, std::string name) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->shading = shading;
    m->color = color;
    return m;
}

}  // namespace

std::shared_ptr<Material> Material::Lit(const glm::vec4& color, std::string name) {
    return Make(ShadingModel::Lit, color, std::move(name));
}

std::shared_ptr<Material> Material::Unlit(const glm::vec4& color, std::string name) {
    return Make(ShadingModel::Unlit, color, std::move(name));
}

// Blend mode, queue and depth writes are set together: a blended surface that wrote depth could
// hide others drawn behind it later.
std::shared_ptr<Material> Material::Transparent(const glm::vec4& color, ShadingModel shading, std::string name) {
    auto m = Make(shading, color, std::move(name));
    m->blend = BlendMode::Transparent;
    m->renderQueue = kQueueTransparent;
    m->zWrite = 0;
    return m;
}

// Stays opaque with zWrite at its default of 1; the zero colour is only a placeholder, as this
// model writes depth alone.
std::shared_ptr<Material> Material::DepthMask(std::string name) {
    auto m = Make(ShadingModel::DepthMask, glm::vec4(0.0f), std::move(name));
    m->renderQueue = kQueueDepthMask;
    return m;
}

bool Material::HasProperty(std::string_view property) const {
    return IsColorProperty(property) || IsZWriteProperty(property);
}

glm::vec4 Material::GetColor(std::string_view property) const {
    return IsColorProperty(property) ? color : glm::vec4(0.0f);
}

void Material::SetColor(std::string_view property, const glm::vec4& value) {
    if (IsColorProperty(property)) color = value;
}

int Material::GetInt(std::string_view property) const { return IsZWriteProperty(property) ? zWrite : 0; }

void Material::SetInt(std::string_view property, int value) {
    if (IsZWriteProperty(property)) zWrite = value;
}

}  // namespace platform
