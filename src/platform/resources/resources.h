// Templates by resource path, the component types and the asset catalogue: the content side of
// the engine, reached from game code as an engine system:
//
//     auto& resources = engine().system<platform::Resources>();
//     platform::GameObject& level = resources.Instantiate("levels/pipes/Level12", engine().scene());
//
// A template is read and compiled once, on its first Load, and kept; copies are made from the
// compiled form. Bad content throws ContentError (content_error.h) from Load and Instantiate and
// leaves nothing behind. The format is described in content/README.md.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/engine.h"
#include "platform/resources/asset_catalogue.h"
#include "platform/resources/component_registry.h"
#include "platform/resources/template.h"

namespace platform {

class Resources final : public EngineSystem {
public:
    explicit Resources(std::filesystem::path contentDir);
    ~Resources() override;

    const std::filesystem::path& contentDir() const { return contentDir_; }
    // Modules register their component types and asset kinds here before the first load.
    ComponentRegistry& components() { return components_; }
    const ComponentRegistry& components() const { return components_; }
    AssetCatalogue& assets() { return assets_; }
    const AssetCatalogue& assets() const { return assets_; }

    // The template at a resource path ("levels/pipes/Level12" is levels/pipes/Level12.json).
    const Template& Load(std::string_view resourcePath);
    GameObject& Instantiate(std::string_view resourcePath, Scene& scene, Transform* parent = nullptr);
    // Whether the resource path names a file (it need not be valid content).
    bool Exists(std::string_view resourcePath) const;

    // The component's fields as JSON, references relative to its object within the object's
    // tree (for the automation driver and tools); false for an unregistered component type.
    bool WriteFields(Component& component, Json& out) const;

private:
    friend class TemplateCompiler;

    // The templates being compiled, outermost first: a template may not nest itself.
    const std::vector<std::string>& loading() const { return loading_; }

    std::filesystem::path contentDir_;
    ComponentRegistry components_;
    AssetCatalogue assets_;
    // Prototypes live in a scene of their own that stays inside a batch for good, so they never
    // wake: no Awake, no OnEnable, no frame callbacks.
    std::unique_ptr<Engine> prototypes_;
    std::unordered_map<std::string, std::unique_ptr<Template>> cache_;
    std::vector<std::string> loading_;
};

}  // namespace platform
