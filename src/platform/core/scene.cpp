/*
 * Owns the game objects and takes their components through activation, starts, the frame passes
 * and destruction. The passes walk one flat list in order of registration and call only components
 * that are live and started. Destruction is deferred: requests wait as handles until
 * FlushDestroys, which blanks entries in the flat list and compacts it at the end. Inside a batch,
 * activation is held back until the outermost EndBatch.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace platform {

Scene::Scene(Engine& engine) : engine_(&engine), handles_(&engine.handles()) {}

// Persistent roots are marked too, and children go with their root. Flushing in the destructor's
// body means the scene's members still exist while the callbacks run.
Scene::~Scene() {
    for (Transform* root : roots_) MarkForDestroy(root->gameObject());
    FlushDestroys();
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    objects_.push_back(std::move(object));
    roots_.push_back(&ref.transform_);
    if (parent) ref.transform_.SetParent(parent, false);
    // Queued at creation, so that objects made in a batch activate in the order they were made,
    // whatever order their components came in.
    if (inBatch()) batchActivations_.push_back(ref.handle());
    return ref;
}

void Scene::Register(Component& component) { components_.push_back(&component); }

void Scene::EndBatch() {
    if (--batchDepth_ > 0) return;
    std::vector<Handle> batch;
    // Swapped out first, so that a callback which opens a batch of its own fills a fresh list, not
    // the one being walked.
    batch.swap(batchActivations_);
    for (Handle h : batch) {
        auto* object = dynamic_cast<GameObject*>(handles_->Resolve(h));
        if (!object) continue;
        // An object may be queued several times; a component already in its wanted state gets no
        // second callback.
        for (std::size_t i = 0; i < object->components_.size(); ++i) object->components_[i]->RefreshActivation();
    }
}

void Scene::Destroy(GameObject& object) { MarkForDestroy(object); }

void Scene::MarkForDestroy(GameObject& object) {
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    // Only the request is recorded: components and children keep running until the flush. The
    // handle resolves to null if a parent's destruction takes the object first.
    pendingDestroys_.push_back(object.handle());
}

void Scene::Destroy(Component& component) {
    if (dynamic_cast<Transform*>(&component)) return;  // a transform dies with its object
    if (component.destroyRequested_) return;
    component.destroyRequested_ = true;
    pendingDestroys_.push_back(component.handle());
}

void Scene::FlushDestroys() {
    // Callbacks during destruction may ask for more destruction; keep going until none is left.
    while (!pendingDestroys_.empty()) {
        std::vector<Handle> batch;
        batch.swap(pendingDestroys_);
        for (Handle h : batch) {
            Object* target = handles_->Resolve(h);
            if (auto* object = dynamic_cast<GameObject*>(target)) {
                DestroyNow(*object);
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                // With destroyRequested_ set this can only switch the component off, so OnDisable
                // comes before OnDestroy.
                component->RefreshActivation();
                // A component that never woke gets no OnDestroy either.
                if (component->awoken_) component->OnDestroy();
                auto& list = component->owner_->components_;
                // Must come before the erase below, which frees the component.
                std::replace(components_.begin(), components_.end(), component, static_cast<Component*>(nullptr));
                componentsHaveGaps_ = true;
                list.erase(std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == component; }));
            }
        }
    }
    if (componentsHaveGaps_) {
        std::erase(components_, nullptr);
        componentsHaveGaps_ = false;
    }
}

void Scene::DestroyNow(GameObject& object) {
    // Pre-order list of the subtree; every member is gone by the end of this call.
    std::vector<GameObject*> subtree{&object};
    // The list serves as its own queue: children are appended while it is walked, so it runs level
    // by level with each parent ahead of its children.
    for (std::size_t i = 0; i < subtree.size(); ++i)
        for (Transform* child : subtree[i]->transform_.children()) subtree.push_back(&child->gameObject());

    // All are marked before any callback runs, so that GetComponent no longer returns these
    // components and none of them can be enabled again.
    for (GameObject* member : subtree) {
        member->destroyRequested_ = true;
        for (auto& c : member->components_) c->destroyRequested_ = true;
    }
    for (GameObject* member : subtree)
        for (std::size_t i = 0; i < member->components_.size(); ++i) member->components_[i]->RefreshActivation();
    for (GameObject* member : subtree)
        for (std::size_t i = 0; i < member->components_.size(); ++i)
            if (member->components_[i]->awoken_) member->components_[i]->OnDestroy();

    auto& siblings = object.transform_.Siblings();
    siblings.erase(std::find(siblings.begin(), siblings.end(), &object.transform_));
    object.transform_.parent_ = nullptr;

    // The removal goes by dying_ and not destroyRequested_, because other objects may be marked
    // and still waiting for their own turn.
    for (GameObject* member : subtree) member->dying_ = true;
    std::replace_if(components_.begin(), components_.end(), [](Component* c) { return c && c->owner_->dying_; },
                    nullptr);
    componentsHaveGaps_ = true;
    // Frees the objects along with their components. The flat list had to be blanked first, as
    // that test reads each component's owner.
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->dying_; });
}

// The flag goes on the root, since UnloadAll looks at roots alone and destroying a root takes its
// children too.
void Scene::KeepAcrossLoads(GameObject& object) { object.transform_.root()->gameObject().persistent_ = true; }

void Scene::UnloadAll() {
    for (Transform* root : roots_)
        if (!root->gameObject().persistent_) MarkForDestroy(root->gameObject());
}

GameObject* Scene::Find(std::string_view name) const {
    // Reversed so that the first root is on top of the stack: with roots A and B, everything under
    // A is tried before B.
    std::vector<Transform*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject& object = t->gameObject();
        // Its children are never pushed, so an inactive object hides its subtree from the search.
        if (!object.activeInHierarchy()) continue;
        if (object.name() == name) return &object;
        stack.insert(stack.end(), t->children().rbegin(), t->children().rend());
    }
    return nullptr;
}

void Scene::RunPendingStarts() {
    // The two lists trade places and keep their room, so that a frame that starts components
    // allocates nothing; a Start that queues another one queues it into the emptied list.
    while (!pendingStarts_.empty()) {
        startingNow_.swap(pendingStarts_);
        for (std::size_t i = 0; i < startingNow_.size(); ++i) {
            auto* component = static_cast<Component*>(handles_->Resolve(startingNow_[i]));
            // Disabling and enabling a component before its start queues it twice, hence the test
            // of started_. One that is switched off now is queued again by its next activation.
            if (!component || component->started_ || !component->live_) continue;
            component->started_ = true;
            component->Start();
        }
        startingNow_.clear();
    }
    // Both are empty: the queue keeps the larger room.
    if (startingNow_.capacity() > pendingStarts_.capacity()) pendingStarts_.swap(startingNow_);
}

void Scene::Dispatch(void (Component::*callback)(), unsigned char pass) {
    // Components created during the pass wait for the next frame; destroyed ones read as null.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        // Tested at the moment of the call, so a component disabled earlier in the same pass is
        // skipped.
        if (c && c->live_ && c->started_ && !(c->emptyPasses_ & pass)) (c->*callback)();
    }
}

void Scene::FixedUpdate() { Dispatch(&Component::FixedUpdate, Component::kFixedUpdatePass); }
void Scene::Update() { Dispatch(&Component::Update, Component::kUpdatePass); }
void Scene::LateUpdate() { Dispatch(&Component::LateUpdate, Component::kLateUpdatePass); }

}  // namespace platform
