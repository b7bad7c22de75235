/*
 * Compiles one parsed document into a Template in three steps. BuildNode and Patch create the
 * prototype objects and components, calling each other down the tree; ReadFields then fills the
 * component fields; Flatten lists the finished tree and numbers its slots. Field reading waits in
 * pending_ until the whole tree stands, because a reference may name an object that comes later in
 * the document. A nested template is copied into the tree and changed there by the same Patch, so
 * Flatten treats its objects like the rest.
 */
#include "platform/resources/template_compiler.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/scene.h"
#include "platform/resources/content_error.h"
#include "platform/resources/did_you_mean.h"
#include "platform/resources/json_file.h"
#include "platform/resources/json_path.h"
#include "platform/resources/object_fields.h"
#include "platform/resources/object_path.h"
#include "platform/resources/resource_path.h"
#include "platform/resources/resources.h"

namespace platform {
namespace {

// Patch spells out the highest layer, 31, in its message, which has to change along with this.
constexpr int kLayers = 32;
// How deep objects may nest below a template's root, nested templates included: far beyond any
// level, and shallow enough for the loader and the scene, which walk trees by recursion.
constexpr int kMaxDepth = 64;

std::string TooDeep() { return "objects nest more than " + std::to_string(kMaxDepth) + " levels deep"; }

// Counts the parents above: 0 for a root, 1 for its child.
int DepthOf(const Transform& transform) {
    int depth = 0;
    for (const Transform* t = transform.parent(); t; t = t->parent()) ++depth;
    return depth;
}

// The n-th component of this type among the object's first `among` components.
Component* NthOfType(const GameObject& object, const ComponentType& type, std::size_t n, std::size_t among) {
    for (std::size_t i = 0; i < among; ++i) {
        const Component& component = *object.components()[i];
        // n counts down on each match: with n = 1 the first match is passed over and the second
        // returned. The type test comes first, so other components leave n alone.
        if (std::type_index(typeid(component)) == type.type && n-- == 0) return object.components()[i].get();
    }
    return nullptr;
}

}  // namespace

TemplateCompiler::TemplateCompiler(Resources& resources, Scene& prototypes, std::string path, std::string file)
    : resources_(resources), prototypes_(prototypes), path_(std::move(path)), file_(std::move(file)) {}

std::unique_ptr<Template> TemplateCompiler::Compile(const Json& document) {
    try {
        BuildNode(document, nullptr, "");
        ReadFields();
        return Flatten();
    } catch (...) {
        // root_ is still null when the failure comes before the first object is complete;
        // Template::Instantiate removes its own half-built copy.
        if (root_) {
            prototypes_.Destroy(*root_);
            prototypes_.FlushDestroys();
        }
        throw;
    }
}

// Never returns, so code after a failed check may rely on the condition it tested.
void TemplateCompiler::Fail(const std::string& path, const std::string& detail) const {
    throw ContentError(file_, path, detail);
}

GameObject& TemplateCompiler::BuildNode(const Json& node, Transform* parent, const std::string& path) {
    if (!node.is_object()) Fail(path, "expected an object, got " + DescribeJson(node));
    const int depth = parent ? DepthOf(*parent) + 1 : 0;
    if (depth > kMaxDepth) Fail(path, TooDeep());
    const auto nested = node.find("template");
    GameObject* object = nullptr;
    if (nested != node.end()) {
        const Template& inner = LoadNested(*nested, path + "/template");
        // Tested before copying, with the depth the nested template already knows: at depth 60,
        // one that is 4 deep passes and one that is 5 deep fails.
        if (depth + inner.depth() > kMaxDepth) Fail(path, TooDeep() + " with those of \"" + inner.path() + "\"");
        object = &inner.Instantiate(prototypes_, parent);
    } else {
        // An unnamed root takes the file's name.
        object = &prototypes_.CreateGameObject(parent ? "GameObject" : path_.substr(path_.rfind('/') + 1), parent);
    }
    // The first object built is the root. It is noted before Patch runs, since Patch can throw and
    // Compile needs root_ to clean up; the children built inside Patch then find it set.
    if (!root_) root_ = object;
    Patch(*object, node, path, nested != node.end());
    return *object;
}

void TemplateCompiler::Patch(GameObject& object, const Json& node, const std::string& path, bool nested) {
    if (!node.is_object()) Fail(path, "expected an object, got " + DescribeJson(node));
    Transform& transform = object.transform();
    // Starting from the object's present values lets a node that leaves out a key keep what the
    // object has, such as the pose from a nested template.
    ObjectFields values{object.name(),
                        object.tag(),
                        object.layer(),
                        object.activeSelf(),
                        {transform.localPosition(), transform.localRotation(), transform.localScale()}};
    // These plain values hold no references or assets, so the context carries no object, root,
    // catalogue or registry.
    ReadContext context{file_, path, nullptr, nullptr, nullptr, nullptr, nullptr};
    FieldReader reader(context, node);
    values.fields(reader);
    // The ignored keys are handled by this method or its caller. "template" and "overrides" are
    // ignored only on a node that nests a template, so inside an override entry they are left for
    // Finish to deal with.
    reader.Ignore("components");
    reader.Ignore("children");
    if (nested) {
        reader.Ignore("template");
        reader.Ignore("overrides");
    }
    reader.Finish();
    if (values.layer < 0 || values.layer >= kLayers)
        Fail(path + "/layer", "expected a layer from 0 to 31, got " + std::to_string(values.layer));

    object.SetName(values.name);
    object.SetTag(values.tag);
    object.SetLayer(values.layer);
    object.SetActive(values.active);
    transform.SetLocalPosition(values.transform.position);
    transform.SetLocalRotation(values.transform.rotation);
    transform.SetLocalScale(values.transform.scale);

    if (const auto components = node.find("components"); components != node.end())
        AddComponents(object, *components, path + "/components");
    // Each entry adds an object, even when a nested template already brought a child of the same
    // name; changing that one takes an override.
    if (const auto children = node.find("children"); children != node.end()) {
        if (!children->is_array())
            Fail(path + "/children", "expected an array of objects, got " + DescribeJson(*children));
        for (std::size_t i = 0; i < children->size(); ++i)
            BuildNode((*children)[i], &transform, path + "/children" + JsonPathIndex(i));
    }
    // Overrides come last, so their paths see the instance with its own changes made, and may name
    // a child added just above.
    if (nested)
        if (const auto overrides = node.find("overrides"); overrides != node.end())
            ApplyOverrides(object, *overrides, path + "/overrides");
}

void TemplateCompiler::AddComponents(GameObject& object, const Json& list, const std::string& path) {
    if (!list.is_array()) Fail(path, "expected an array of components, got " + DescribeJson(list));
    const ComponentRegistry& registry = resources_.components();
    // The n-th entry of a type patches the n-th component of that type the object already has
    // (from a nested template); entries beyond those add components.
    const std::size_t existing = object.components().size();
    std::vector<const ComponentType*> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        const std::string entryPath = path + JsonPathIndex(i);
        if (!entry.is_object())
            Fail(entryPath, "expected a component, an object with a \"type\", got " + DescribeJson(entry));
        const auto typeName = entry.find("type");
        if (typeName == entry.end()) Fail(entryPath, "a component needs a \"type\"");
        if (!typeName->is_string())
            Fail(entryPath + "/type", "expected the name of a component type, got " + DescribeJson(*typeName));
        const std::string& name = typeName->get_ref<const std::string&>();
        const ComponentType* type = registry.Find(name);
        if (!type)
            Fail(entryPath + "/type", "unknown component type \"" + name + "\"" + DidYouMean(name, registry.names()));

        // Counted before the push, so the first entry of a type has n = 0. With one component of
        // the type present and two entries for it, the first entry patches that component, and the
        // second, with n = 1, finds none and adds one.
        const auto n = static_cast<std::size_t>(std::count(seen.begin(), seen.end(), type));
        seen.push_back(type);
        Component* component = NthOfType(object, *type, n, existing);
        if (!component) component = &object.AddComponent(type->create());
        // Without this key a patched component keeps the state it has from the nested template.
        if (const auto enabled = entry.find("enabled"); enabled != entry.end()) {
            if (!enabled->is_boolean())
                Fail(entryPath + "/enabled", "expected true or false, got " + DescribeJson(*enabled));
            component->SetEnabled(enabled->get<bool>());
        }
        // Keeps a pointer into the document, which must therefore live until ReadFields is done. A
        // component may be queued twice, by its node and by an override; the override is queued
        // later and so read later.
        pending_.push_back(PendingRead{component, type, &entry, entryPath, &object});
    }
}

void TemplateCompiler::ApplyOverrides(GameObject& instance, const Json& overrides, const std::string& path) {
    if (!overrides.is_object())
        Fail(path, "expected an object that maps relative paths to changes, got " + DescribeJson(overrides));
    // Entries apply in file order, so one that renames an object changes the path that later
    // entries must use for it.
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        const std::string entryPath = path + JsonPathKey(it.key());
        std::string problem;
        // The instance is both start and root: "Tip" and "/Tip" mean the same here, and ".."
        // cannot climb out of the nested copy.
        GameObject* target = FindObjectByPath(instance, instance, it.key(), problem);
        if (!target) Fail(entryPath, "override of \"" + it.key() + "\", which the nested template lacks: " + problem);
        Patch(*target, *it, entryPath, false);
    }
}

const Template& TemplateCompiler::LoadNested(const Json& value, const std::string& path) {
    if (!value.is_string()) Fail(path, "expected a template resource path, got " + DescribeJson(value));
    const std::string& nested = value.get_ref<const std::string&>();
    if (const auto problem = ResourcePathProblem(nested))
        Fail(path, "bad resource path \"" + nested + "\": " + *problem);
    const std::vector<std::string>& loading = resources_.loading();
    // Templates whose roots each nest the next add no object depth, so the limit on objects would
    // not stop such a chain. The stack already includes the template being compiled: 64 entries
    // pass, 65 fail.
    if (loading.size() > static_cast<std::size_t>(kMaxDepth))
        Fail(path, "templates nest more than " + std::to_string(kMaxDepth) + " deep through one another");
    // If a nests b and b nests a, the stack holds a, b and the message ends in "a -> b -> a".
    // Neither is cached yet, so Load would compile them again in turn.
    if (const auto first = std::find(loading.begin(), loading.end(), nested); first != loading.end()) {
        std::string chain;
        for (auto it = first; it != loading.end(); ++it) chain += *it + " -> ";
        Fail(path, "template \"" + nested + "\" nests itself: " + chain + nested);
    }
    // Asked here so that the error points at the "template" value in this file; Load would name
    // only the file it could not find.
    if (!resources_.Exists(nested))
        Fail(path, "no template \"" + nested + "\" (" + ResourceFile(nested) + " does not exist)");
    return resources_.Load(nested);
}

void TemplateCompiler::ReadFields() {
    for (const PendingRead& read : pending_) {
        // Here the reader does get the owning object and the root. Renames and overrides are all
        // done by now, so reference paths have to use the final names.
        ReadContext context{file_,      read.path, read.self, root_, &resources_.assets(), &resources_.components(),
                            &resources_};
        FieldReader reader(context, *read.entry);
        // AddComponents has already dealt with both keys.
        reader.Ignore("type");
        reader.Ignore("enabled");
        read.type->read(*read.component, reader);
        reader.Finish();
    }
}

std::unique_ptr<Template> TemplateCompiler::Flatten() const {
    std::unique_ptr<Template> compiled(new Template());
    compiled->path_ = path_;
    const ComponentRegistry& registry = resources_.components();
    // Depth first, parents before children and siblings in order, so copies wake in tree order.
    std::vector<std::pair<const GameObject*, int>> stack{{root_, -1}};
    std::vector<int> depths;
    while (!stack.empty()) {
        // A copy, not a reference, because the entry is popped on the next line.
        const auto [object, parent] = stack.back();
        stack.pop_back();
        const int index = static_cast<int>(compiled->nodes_.size());
        // depths runs parallel to nodes_, and a parent is listed before its children, so its depth
        // is already there.
        depths.push_back(parent < 0 ? 0 : depths[static_cast<std::size_t>(parent)] + 1);
        compiled->depth_ = std::max(compiled->depth_, depths.back());
        const auto& components = object->components();
        // Taken before the counters move on. A root with two components gets slot 0, its transform
        // 1 and the components 2 and 3; the next object starts at 4. Template::Instantiate depends
        // on this order.
        compiled->nodes_.push_back(Template::Node{object, parent, compiled->slotCount_,
                                                  static_cast<std::uint32_t>(compiled->components_.size()),
                                                  static_cast<std::uint32_t>(components.size())});
        compiled->slots_.emplace(object, compiled->slotCount_++);
        compiled->slots_.emplace(&object->transform(), compiled->slotCount_++);
        for (const auto& owned : components) {
            const Component& component = *owned;
            compiled->components_.push_back(
                Template::Part{registry.Find(typeid(component)), &component, compiled->slotCount_});
            compiled->slots_.emplace(&component, compiled->slotCount_++);
        }
        const auto& children = object->transform().children();
        // Pushed in reverse because the last one in is the first one out: for children A and B, A
        // and everything below it are listed before B.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.emplace_back(&(*it)->gameObject(), index);
    }
    return compiled;
}

}  // namespace platform
