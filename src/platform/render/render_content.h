// Makes the renderer's components and assets nameable in content: the components
// MeshRenderer, Camera, DirectionalLight, TextMesh and SpriteRenderer, the asset kinds
// "materials" (a material's fields) and "meshes" (a "shape" kind name with that shape's
// parameters, e.g. {"shape": "tube", "innerRadius": 0.4, "arcDegrees": 90}).
#pragma once

namespace platform {

class ComponentRegistry;
class AssetCatalogue;

void RegisterRenderContent(ComponentRegistry& components, AssetCatalogue& assets);

}  // namespace platform
