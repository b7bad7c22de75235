// Turns one template file into a Template, in three steps:
// 1. build the prototype tree in the resources' prototype scene; a nested template is copied in
//    from its own compiled form and then patched;
// 2. read every component's fields, once the whole tree stands, so references may point forwards;
// 3. flatten the tree into the list that copies walk.
// On any error the partial tree is destroyed before the ContentError leaves.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/resources/json_fwd.h"

namespace platform {

class Component;
class GameObject;
class Resources;
class Scene;
class Template;
class Transform;
struct ComponentType;

class TemplateCompiler {
public:
    // path is the resource path, file the content file it names.
    TemplateCompiler(Resources& resources, Scene& prototypes, std::string path, std::string file);

    std::unique_ptr<Template> Compile(const Json& document);

private:
    struct PendingRead {
        Component* component;
        const ComponentType* type;
        const Json* entry;
        std::string path;
        GameObject* self;  // where the entry's references start
    };

    GameObject& BuildNode(const Json& node, Transform* parent, const std::string& path);
    // Applies name, tag, layer, active, transform, components and children to an object;
    // nested allows the keys of a nested template ("template", "overrides").
    void Patch(GameObject& object, const Json& node, const std::string& path, bool nested);
    void AddComponents(GameObject& object, const Json& list, const std::string& path);
    void ApplyOverrides(GameObject& instance, const Json& overrides, const std::string& path);
    const Template& LoadNested(const Json& value, const std::string& path);
    void ReadFields();
    std::unique_ptr<Template> Flatten() const;
    [[noreturn]] void Fail(const std::string& path, const std::string& detail) const;

    Resources& resources_;
    Scene& prototypes_;
    std::string path_;
    std::string file_;
    GameObject* root_ = nullptr;
    std::vector<PendingRead> pending_;
};

}  // namespace platform
