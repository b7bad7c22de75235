// Owns every GameObject, runs the per-frame callbacks in order and carries out deferred
// destruction at the end of the frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"

namespace platform {

class Engine;

class Scene {
public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return *engine_; }
    // The engine's table, where every object of the scene has its slot.
    HandleTable& handles() const { return *handles_; }

    // A new, active object at the origin, as the last child of parent (or the last root).
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);

    // Marks the object and its subtree for destruction at the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Carries out pending destructions now (end of frame, or tear-down).
    void FlushDestroys();

    // Objects marked here survive UnloadAll (the scene-load boundary).
    void KeepAcrossLoads(GameObject& object);
    // Destroys every root that is not kept across loads.
    void UnloadAll();

    // The first active object with this name, depth first over the roots in order.
    GameObject* Find(std::string_view name) const;
    // Every component of type T that is active and enabled, in creation order.
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (c && c->isActiveAndEnabled())
                if (auto* typed = dynamic_cast<T*>(c)) out.push_back(typed);
        return out;
    }
    template <class T>
    T* FindObjectOfType() const {
        for (Component* c : components_)
            if (c && c->isActiveAndEnabled())
                if (auto* typed = dynamic_cast<T*>(c)) return typed;
        return nullptr;
    }

    const std::vector<Transform*>& roots() const { return roots_; }
    std::size_t objectCount() const { return objects_.size(); }

    // While a batch is open (a template being copied), Awake and OnEnable wait until it closes,
    // so that components see their fields and their whole tree when they wake.
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();
    bool inBatch() const { return batchDepth_ > 0; }

    // Frame phases, called by the Engine in its frame order.
    void RunPendingStarts();
    void FixedUpdate();
    void Update();
    void LateUpdate();

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void Register(Component& component);
    void QueueStart(Component& component) { pendingStarts_.push_back(component.handle()); }
    void MarkForDestroy(GameObject& object);
    void DestroyNow(GameObject& object);
    void Dispatch(void (Component::*callback)(), unsigned char pass);

    Engine* engine_;
    HandleTable* handles_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    std::vector<Component*> components_;  // creation order; null where destroyed until compaction
    std::vector<Handle> pendingStarts_;
    std::vector<Handle> startingNow_;  // the batch being started
    std::vector<Handle> pendingDestroys_;
    std::vector<Handle> batchActivations_;
    int batchDepth_ = 0;
    bool componentsHaveGaps_ = false;
};

}  // namespace platform
