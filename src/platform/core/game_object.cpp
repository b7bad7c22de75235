/*
 * Builds an object around its transform, attaches components and carries activity changes down the
 * tree. Attach sets a component's owner and handle before registering it, because activation reads
 * both the owner and its scene. Outside a batch the callbacks run at once; inside one they wait
 * for the scene's EndBatch.
 */
#include "platform/core/game_object.h"

#include "platform/core/scene.h"

namespace platform {

GameObject::GameObject(Scene& scene, std::string name)
    : Object(scene.handles()), scene_(&scene), name_(std::move(name)) {
    transform_.owner_ = this;
    transform_.Enlist(scene.handles());
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshHierarchyActivity();
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    Attach(std::move(component));
    return ref;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    c.Enlist(scene_->handles());
    components_.push_back(std::move(component));
    scene_->Register(c);
    // The batch queues the object, not the component: EndBatch refreshes all the components it has
    // by then.
    if (scene_->inBatch())
        scene_->batchActivations_.push_back(handle());
    else
        c.RefreshActivation();
}

void GameObject::RefreshHierarchyActivity() {
    const Transform* parent = transform_.parent();
    const bool active = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    const bool changed = active != activeInHierarchy_;
    activeInHierarchy_ = active;
    // Descendants depend on this object only through activeInHierarchy_, so when that stays the
    // same the walk can stop here.
    if (!changed) return;
    if (!scene_->inBatch()) {
        // Index loop: a callback may add components to this object.
        for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->RefreshActivation();
    }
    for (std::size_t i = 0; i < transform_.children().size(); ++i)
        transform_.children()[i]->gameObject().RefreshHierarchyActivity();
}

}  // namespace platform
