// A template compiled from its file: a flat list of objects in tree order, each with its
// prototype (an object that never wakes, kept by Resources) whose name, tag, layer, pose and
// component fields every copy takes. Copying a template is a walk over this list, with no JSON
// and no path look-ups left to do.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class Component;
class GameObject;
class Object;
class Scene;
class Transform;
struct ComponentType;

class Template {
public:
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    // The resource path it was loaded from.
    const std::string& path() const { return path_; }
    std::size_t objectCount() const { return nodes_.size(); }
    // How many levels its objects nest below the root: 0 for a lone object.
    int depth() const { return depth_; }

    // Builds a fresh copy in scene, as the last child of parent (keeping the template's local
    // pose) or as a new root. References between the copy's objects point into the copy. The
    // copy is built inside a scene batch: Awake and OnEnable run once it is complete, with every
    // field and reference set.
    GameObject& Instantiate(Scene& scene, Transform* parent = nullptr) const;

private:
    friend class TemplateCompiler;
    Template() = default;

    struct Node {
        const GameObject* prototype;
        int parent;                    // index into nodes_, -1 for the root
        std::uint32_t slot;            // the object's slot; its transform takes the next one
        std::uint32_t firstComponent;  // index into components_
        std::uint32_t componentCount;
    };
    struct Part {
        const ComponentType* type;
        const Component* prototype;
        std::uint32_t slot;
    };

    std::string path_;
    std::vector<Node> nodes_;
    std::vector<Part> components_;
    // Every prototype object, transform and component by its slot in a copy.
    std::unordered_map<const Object*, std::uint32_t> slots_;
    std::uint32_t slotCount_ = 0;
    int depth_ = 0;
};

}  // namespace platform
