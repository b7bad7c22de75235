/*
 * Turns a resource path into a compiled template, keeps it for later calls and makes copies from
 * it. Compiling a template can call Load again for a nested one, so loading_ works as a stack that
 * is popped on success and failure alike. The prototypes of all templates share one scene, whose
 * batch the constructor opens.
 */
#include "platform/resources/resources.h"

#include <nlohmann/json.hpp>

#include "platform/resources/content_error.h"
#include "platform/resources/json_file.h"
#include "platform/resources/resource_path.h"
#include "platform/resources/template_compiler.h"

namespace platform {

Resources::Resources(std::filesystem::path contentDir)
    : contentDir_(std::move(contentDir)), assets_(contentDir_), prototypes_(std::make_unique<Engine>()) {
    prototypes_->scene().BeginBatch();
}

Resources::~Resources() = default;

const Template& Resources::Load(std::string_view resourcePath) {
    const std::string path(resourcePath);
    if (const auto cached = cache_.find(path); cached != cache_.end()) return *cached->second;
    if (const auto problem = ResourcePathProblem(path))
        throw ContentError("", "", "bad resource path \"" + path + "\": " + *problem);

    const std::string file = ResourceFile(path);
    // Reading comes before the push, so a missing or malformed file leaves loading_ untouched.
    const Json document = ReadJsonFile(contentDir_ / file, file);
    loading_.push_back(path);
    std::unique_ptr<Template> compiled;
    try {
        compiled = TemplateCompiler(*this, prototypes_->scene(), path, file).Compile(document);
    } catch (...) {
        loading_.pop_back();
        throw;
    }
    loading_.pop_back();
    // Only a finished template is cached, so a failed load is tried afresh next time. The map
    // holds pointers, so returned references survive its growth.
    return *cache_.emplace(path, std::move(compiled)).first->second;
}

GameObject& Resources::Instantiate(std::string_view resourcePath, Scene& scene, Transform* parent) {
    return Load(resourcePath).Instantiate(scene, parent);
}

bool Resources::Exists(std::string_view resourcePath) const {
    if (ResourcePathProblem(resourcePath)) return false;
    std::error_code error;
    return std::filesystem::is_regular_file(contentDir_ / ResourceFile(resourcePath), error);
}

bool Resources::WriteFields(Component& component, Json& out) const {
    const ComponentType* type = components_.Find(typeid(component));
    if (!type) return false;
    FieldWriter writer(out, &component.gameObject(), &component.transform().root()->gameObject(), &assets_);
    type->write(component, writer);
    return true;
}

}  // namespace platform
