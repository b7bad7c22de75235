/*
 * Keeps the table of component types and finds entries by content name or by C++ type. Both
 * indexes point into the one list that owns the entries, and nothing is ever removed, so a pointer
 * handed out lasts as long as the registry.
 */
#include "platform/resources/component_registry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace platform {

void ComponentRegistry::Add(ComponentType type) {
    // Both checks come before anything is stored, so a rejected type leaves the list and the two
    // indexes unchanged.
    if (byName_.contains(type.name)) throw std::logic_error("component type registered twice: " + type.name);
    if (byType_.contains(type.type)) throw std::logic_error("component class registered under two names: " + type.name);
    const ComponentType& stored = types_.emplace_back(std::move(type));
    byName_.emplace(stored.name, &stored);
    byType_.emplace(stored.type, &stored);
}

void ComponentRegistry::CheckFieldNames(const std::string& component, std::vector<std::string_view> names) {
    for (std::string_view name : names)
        if (name == "type" || name == "enabled")
            throw std::logic_error(component + " has a field named \"" + std::string(name) +
                                   "\", which content uses for the component itself");
    // Sorted, so that the game manager's hundreds of fields are not compared pairwise at every start.
    std::sort(names.begin(), names.end());
    // Sorting has made equal names neighbours: size, color, size becomes color, size, size, and
    // one pass finds the pair.
    if (const auto twice = std::adjacent_find(names.begin(), names.end()); twice != names.end())
        throw std::logic_error(component + " declares the field \"" + std::string(*twice) + "\" twice");
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    const auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::string ComponentRegistry::NameOf(std::type_index type) const {
    if (const ComponentType* registered = Find(type)) return registered->name;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates its result with malloc, so it is freed here, after the copy. On
    // failure the pointer is null, which free accepts.
    std::free(demangled);
    return name;
}

// Names come in registration order, as views into the stored entries.
std::vector<std::string_view> ComponentRegistry::names() const {
    std::vector<std::string_view> out;
    out.reserve(types_.size());
    for (const ComponentType& type : types_) out.push_back(type.name);
    return out;
}

}  // namespace platform
