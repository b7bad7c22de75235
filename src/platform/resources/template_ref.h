// A field that names another template by resource path ("prefabs/Ball"), for components that
// make copies at run time (pools, callouts, covers). The loader checks that the file exists
// when it reads the field; the template itself is loaded, once, on first use.
#pragma once

#include <string>

namespace platform {

class GameObject;
class Resources;
class Scene;
class Template;
class Transform;

class TemplateRef {
public:
    TemplateRef() = default;

    const std::string& path() const { return path_; }
    explicit operator bool() const { return resources_ != nullptr; }

    // Throws ContentError when the template is bad, like Resources::Load.
    const Template& Load() const;
    GameObject& Instantiate(Scene& scene, Transform* parent = nullptr) const;

    friend bool operator==(const TemplateRef& a, const TemplateRef& b) { return a.path_ == b.path_; }

private:
    friend class FieldReader;
    TemplateRef(Resources& resources, std::string path) : resources_(&resources), path_(std::move(path)) {}

    Resources* resources_ = nullptr;
    std::string path_;
};

}  // namespace platform
