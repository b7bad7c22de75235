/*
 * Walks a live tree depth first and writes each object as one JSON node: its plain fields, then
 * its components, then its children, recursing with the same root as boundary. Empty component and
 * child lists are left out of the node.
 */
#include "platform/resources/template_writer.h"

#include <nlohmann/json.hpp>

#include "platform/resources/object_fields.h"
#include "platform/resources/resources.h"

namespace platform {
namespace {

void WriteObject(GameObject& object, const GameObject& boundary, const Resources& resources, Json& out) {
    const Transform& transform = object.transform();
    ObjectFields values{object.name(),
                        object.tag(),
                        object.layer(),
                        object.activeSelf(),
                        {transform.localPosition(), transform.localRotation(), transform.localScale()}};
    FieldWriter plain(out, nullptr, nullptr, nullptr);
    values.fields(plain);

    Json components = Json::array();
    for (const auto& owned : object.components()) {
        Component& component = *owned;
        // typeid on the reference gives the component's dynamic type, which is the key the
        // registry is searched by.
        const ComponentType* type = resources.components().Find(typeid(component));
        if (!type) continue;
        Json fields;
        FieldWriter writer(fields, &object, &boundary, &resources.assets());
        type->write(component, writer);
        Json entry = {{"type", type->name}};
        if (!component.enabled()) entry["enabled"] = false;
        // A component that wrote no fields leaves this null, and a loop over null runs zero times.
        for (auto it = fields.begin(); it != fields.end(); ++it) entry[it.key()] = std::move(*it);
        components.push_back(std::move(entry));
    }
    if (!components.empty()) out["components"] = std::move(components);

    Json children = Json::array();
    // The new slot stays valid during the recursion, since children grows again only after it
    // returns.
    for (Transform* child : transform.children())
        WriteObject(child->gameObject(), boundary, resources, children.emplace_back());
    if (!children.empty()) out["children"] = std::move(children);
}

}  // namespace

void WriteTemplate(GameObject& root, const Resources& resources, Json& out) { WriteObject(root, root, resources, out); }

}  // namespace platform
