// The component types content may name, registered explicitly by name at start-up:
//
//     void RegisterElementComponents(platform::ComponentRegistry& registry) {
//         registry.Register<BallTurretController>("BallTurretController");
//     }
//
// (no static self-registration: the linker drops unreferenced registrars from a static library).
// Each entry creates the component and reads, writes and copies its fields through its
// fields(V&). Transform is not registered: every object has one and the template format writes
// it apart.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/resources/field_copier.h"
#include "platform/resources/field_reader.h"
#include "platform/resources/field_writer.h"

namespace platform {

struct ComponentType {
    std::string name;
    std::type_index type;
    std::unique_ptr<Component> (*create)();
    void (*read)(Component& component, FieldReader& reader);
    void (*write)(Component& component, FieldWriter& writer);
    // from and to are of this type; to's references are pointed through remap.
    void (*copy)(const Component& from, Component& to, const ObjectRemap& remap);
};

class ComponentRegistry {
public:
    template <class T>
    void Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T> && !std::is_same_v<T, Transform>,
                      "only components other than Transform are registered");
        static_assert(std::is_default_constructible_v<T>, "content creates components with their defaults");
        FieldNames names;
        T().fields(names);
        CheckFieldNames(name, std::move(names.names));
        Add(ComponentType{std::move(name), typeid(T), &Create<T>, &ReadFields<T>, &WriteFields<T>, &CopyFields<T>});
    }

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(std::type_index type) const;
    // The registered name, else the C++ name (references may name unregistered base classes).
    std::string NameOf(std::type_index type) const;
    std::vector<std::string_view> names() const;

private:
    struct FieldNames {
        std::vector<std::string_view> names;
        template <class T>
        void operator()(const char* name, T&) {
            names.emplace_back(name);
        }
        template <class T>
        void operator()(const char* name, T&, const FieldRange<T>&) {
            names.emplace_back(name);
        }
    };
    // Field names are unique and leave "type" and "enabled" to the component entry.
    static void CheckFieldNames(const std::string& component, std::vector<std::string_view> names);

    template <class T>
    static std::unique_ptr<Component> Create() {
        return std::make_unique<T>();
    }
    template <class T>
    static void ReadFields(Component& component, FieldReader& reader) {
        static_cast<T&>(component).fields(reader);
    }
    template <class T>
    static void WriteFields(Component& component, FieldWriter& writer) {
        static_cast<T&>(component).fields(writer);
    }
    template <class T>
    static void CopyFields(const Component& from, Component& to, const ObjectRemap& remap) {
        T& target = static_cast<T&>(to);
        FieldCopier copier(&static_cast<const T&>(from), &target, remap);
        target.fields(copier);
    }

    void Add(ComponentType type);

    std::deque<ComponentType> types_;  // stable addresses
    std::map<std::string, const ComponentType*, std::less<>> byName_;
    std::unordered_map<std::type_index, const ComponentType*> byType_;
};

}  // namespace platform
