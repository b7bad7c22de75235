// The base of every behaviour attached to a GameObject, with the engine's lifecycle:
// Awake at creation (once the object is first active), OnEnable on every activation, Start
// before the first frame it takes part in, Update / FixedUpdate / LateUpdate, the physics
// callbacks, OnDisable on every deactivation, OnDestroy once.
#pragma once

#include "platform/core/handle.h"

namespace platform {

class GameObject;
class Transform;
class Engine;
class Collider;
struct Collision;

class Component : public Object {
public:
    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;

    // A disabled component keeps its data but runs nothing.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy, and not being destroyed.
    bool isActiveAndEnabled() const { return live_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The frame callbacks a class leaves as they are note that they are empty when first called,
    // so that the scene's passes skip them from then on instead of calling every component.
    virtual void Update() { emptyPasses_ |= kUpdatePass; }
    virtual void FixedUpdate() { emptyPasses_ |= kFixedUpdatePass; }
    virtual void LateUpdate() { emptyPasses_ |= kLateUpdatePass; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Scene;

    // Brings the callbacks in line with the enabled flag and the object's activity.
    void RefreshActivation();

    static constexpr unsigned char kUpdatePass = 1, kFixedUpdatePass = 2, kLateUpdatePass = 4;

    GameObject* owner_ = nullptr;
    unsigned char emptyPasses_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool started_ = false;
    bool destroyRequested_ = false;
};

}  // namespace platform
