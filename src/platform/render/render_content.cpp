/*
 * Ties content names to renderer types. Components and materials are registered by type alone,
 * while textures and meshes get a function that reads their parameters and builds the asset.
 */
#include "platform/render/render_content.h"

#include <string>
#include <variant>

#include "platform/render/camera.h"
#include "platform/render/directional_light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/pattern_texture.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/resources/asset_catalogue.h"
#include "platform/resources/component_registry.h"

namespace platform {

void RegisterRenderContent(ComponentRegistry& components, AssetCatalogue& assets) {
    components.Register<MeshRenderer>("MeshRenderer");
    components.Register<Camera>("Camera");
    components.Register<DirectionalLight>("DirectionalLight");
    components.Register<TextMesh>("TextMesh");
    components.Register<SpriteRenderer>("SpriteRenderer");
    // Parameters are read over PatternTexture's defaults, and the asset's own name goes to the
    // texture.
    assets.RegisterKind<Texture>("textures", [](FieldReader& reader, std::string_view name) {
        PatternTexture pattern;
        pattern.fields(reader);
        return MakePatternTexture(pattern, std::string(name));
    });
    assets.RegisterKind<Material>("materials");
    assets.RegisterKind<Mesh>("meshes", [](FieldReader& reader, std::string_view name) {
        std::string kind;
        // The kind comes first because it decides which shape's parameters are read next.
        reader("shape", kind);
        std::optional<MeshShape> shape = MakeShape(kind);
        // The code below dereferences shape, so it relies on Fail not returning.
        if (!shape)
            reader.Fail("shape", "unknown mesh shape '" + kind +
                                     "' (box, plane, sphere, cylinder, capsule, wedge, tube, torus)");
        // Reads into the shape held by the variant, over its defaults.
        std::visit([&](auto& s) { s.fields(reader); }, *shape);
        return Mesh::FromShape(*shape, std::string(name));
    });
}

}  // namespace platform
