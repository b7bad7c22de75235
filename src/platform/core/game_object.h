// A named node of the scene: tag, physics layer, active flag, a Transform and components.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace platform {

class Scene;

// Owns its components through components_ and holds its transform by value, so they die with it;
// the object itself is owned by its scene.
class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    // Physics layer, 0 to 31.
    int layer() const { return layer_; }
    // Values out of range are clamped: -3 becomes 0 and 40 becomes 31.
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Changes this object's own flag. Under an inactive parent, setting it to true runs no
    // callbacks, because activeInHierarchy stays false.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    // On an active object outside a batch, Awake has run before this returns, and so has OnEnable
    // if the component is enabled. Start waits in the scene's queue.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // Takes ownership of a component made elsewhere. It must not be null, as it is dereferenced at
    // once.
    Component& AddComponent(std::unique_ptr<Component> component);

    // Returns the first match in order of attachment. The test is a dynamic_cast, so T may also be
    // a base class or an interface. A component marked for destruction no longer counts, although
    // it exists until the flush.
    template <class T>
    T* GetComponent() const {
        if constexpr (std::is_same_v<T, Transform>) {
            return const_cast<Transform*>(&transform_);
        } else {
            for (const auto& c : components_)
                if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroyRequested_) return typed;
            return nullptr;
        }
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroyRequested_) out.push_back(typed);
        return out;
    }
    // Depth first, this object first; includeInactive also searches inactive objects.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // An inactive object hides its whole subtree, since nothing below it can be active in the
        // hierarchy.
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (Transform* child : transform_.children())
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    // Appends to out without clearing it, so one vector can gather several subtrees. An object's
    // own matches come before those of its children.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* own : GetComponents<T>()) out.push_back(own);
        for (Transform* child : transform_.children())
            child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
    }
    // Starts at this object and climbs to the root. Unlike the downward searches it ignores
    // activity, so it also finds components on inactive ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* found = t->gameObject().GetComponent<T>()) return found;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // True between Scene::Destroy and the end of the frame that carries it out.
    bool destroyRequested() const { return destroyRequested_; }

private:
    friend class Scene;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component);
    // Recomputes activeInHierarchy for this subtree and runs the callbacks that follow.
    void RefreshHierarchyActivity();

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Cached: activeSelf_ combined with the parent's value, so that a query need not climb the
    // tree.
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool persistent_ = false;
    bool dying_ = false;  // set while its destruction is being carried out
    // Declared before components_, so it is destroyed after them and still exists while their
    // destructors run.
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace platform
