/*
 * Builds a copy in two passes over the compiled lists. The first creates the objects and
 * components and notes each address under its slot; the second copies the component fields,
 * redirecting references through a remap from prototype to slot to copy. Both passes run inside
 * one scene batch, which is closed on success and on failure.
 */
#include "platform/resources/template.h"

#include "platform/core/scene.h"
#include "platform/resources/component_registry.h"

namespace platform {
namespace {

class SlotRemap final : public ObjectRemap {
public:
    // Keeps references to both containers, so they must outlive the remap.
    SlotRemap(const std::unordered_map<const Object*, std::uint32_t>& slots, const std::vector<Object*>& copies)
        : slots_(slots), copies_(copies) {}

    Object* operator()(const Object* original) const override {
        // An object without a slot is not part of this template, and gives null.
        const auto it = slots_.find(original);
        return it == slots_.end() ? nullptr : copies_[it->second];
    }

private:
    const std::unordered_map<const Object*, std::uint32_t>& slots_;
    const std::vector<Object*>& copies_;
};

}  // namespace

GameObject& Template::Instantiate(Scene& scene, Transform* parent) const {
    std::vector<Object*> copies(slotCount_, nullptr);
    GameObject* root = nullptr;
    scene.BeginBatch();
    try {
        // Objects and components first, so that every reference has its target when fields are copied.
        for (const Node& node : nodes_) {
            const GameObject& prototype = *node.prototype;
            // nodes_ lists parents before their children, so the parent's slot is already filled
            // here. Only the root has a negative parent and goes under the caller's transform.
            Transform* under =
                node.parent < 0 ? parent
                                : &static_cast<GameObject*>(copies[nodes_[static_cast<std::size_t>(node.parent)].slot])
                                       ->transform();
            GameObject& object = scene.CreateGameObject(prototype.name(), under);
            if (!root) root = &object;
            object.SetTag(prototype.tag());
            object.SetLayer(prototype.layer());
            Transform& transform = object.transform();
            transform.SetLocalPosition(prototype.transform().localPosition());
            transform.SetLocalRotation(prototype.transform().localRotation());
            transform.SetLocalScale(prototype.transform().localScale());
            if (!prototype.activeSelf()) object.SetActive(false);
            copies[node.slot] = &object;
            // Must match the numbering in TemplateCompiler::Flatten: an object at slot 4 has its
            // transform at 5 and its components from 6 on.
            copies[node.slot + 1] = &transform;
            for (std::uint32_t i = 0; i < node.componentCount; ++i) {
                const Part& part = components_[node.firstComponent + i];
                Component& component = object.AddComponent(part.type->create());
                if (!part.prototype->enabled()) component.SetEnabled(false);
                copies[part.slot] = &component;
            }
        }
        const SlotRemap remap(slots_, copies);
        for (const Part& part : components_)
            part.type->copy(*part.prototype, *static_cast<Component*>(copies[part.slot]), remap);
    } catch (...) {
        // Nothing half-built may wake or stay: switch the copy off before the batch closes.
        if (root) {
            root->SetActive(false);
            scene.Destroy(*root);
        }
        scene.EndBatch();
        throw;
    }
    scene.EndBatch();
    return *root;
}

}  // namespace platform
