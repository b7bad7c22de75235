// Applies the values of a JSON object to the fields a type declares through fields(V&).
//
// Supported field types: bool, int, float, double, std::string, glm::vec2/vec3/vec4 (colours are
// vec4 RGBA, also written "#RRGGBB", "#RRGGBBAA" or [r, g, b]), glm::quat (written as Euler
// degrees), enums (by name through EnumNames or by the number of a listed value; an enum without
// names by any integer), Ref<T> (a path
// relative to the owning object), AssetRef<T> and std::shared_ptr<T> (an asset by name),
// TemplateRef, std::vector of any of these, and records (structs with their own fields(V&)).
// A key that is absent leaves its field as it was; a key that no field claims is an error. Every
// number must be finite (and within a float for float fields), and within the field's FieldRange
// when it declares one.
#pragma once

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/game_object.h"
#include "platform/resources/asset_ref.h"
#include "platform/resources/enum_names.h"
#include "platform/resources/field_traits.h"
#include "platform/resources/json_fwd.h"
#include "platform/resources/template_ref.h"

namespace platform {

class AssetCatalogue;
class ComponentRegistry;

// Where a read happens: the file and JSON path for messages, and what references, asset names
// and template paths resolve against.
struct ReadContext {
    std::string file;
    std::string path;            // JSON pointer of the value being read
    GameObject* self = nullptr;  // where relative paths start; null where references are not allowed
    GameObject* root = nullptr;  // the template's root: paths never leave it, and "/" starts there
    AssetCatalogue* assets = nullptr;
    const ComponentRegistry* components = nullptr;  // names component types in messages
    Resources* resources = nullptr;                 // null where template references are not allowed
};

class FieldReader {
public:
    // object must be a JSON object.
    FieldReader(ReadContext& context, const Json& object);

    template <class T>
    void operator()(const char* name, T& field) {
        visited_.push_back(name);
        if (const Json* value = Find(name)) {
            const std::size_t mark = Enter(name);
            Read(*value, field);
            Leave(mark);
        }
    }

    template <class T>
    void operator()(const char* name, T& field, const FieldRange<T>& range) {
        visited_.push_back(name);
        if (const Json* value = Find(name)) {
            const std::size_t mark = Enter(name);
            if constexpr (std::is_integral_v<T>) {
                field = static_cast<T>(ReadInteger(*value, range.min, range.max));
            } else {
                T read{};
                Read(*value, read);
                if (read < range.min || read > range.max) OutOfRange(*value, range.min, range.max);
                field = read;
            }
            Leave(mark);
        }
    }

    // A key that belongs to the surrounding format ("type" of a component entry), not to a field.
    void Ignore(const char* name) { visited_.push_back(name); }
    // Fails on the first key that no visit asked for.
    void Finish() const;

    // For asset parsers that choose their fields by kind.
    bool Has(const char* name) const { return Find(name) != nullptr; }
    [[noreturn]] void Fail(const char* name, const std::string& detail) const;

private:
    void Read(const Json& value, bool& field);
    void Read(const Json& value, int& field);
    void Read(const Json& value, float& field);
    void Read(const Json& value, double& field);
    void Read(const Json& value, std::string& field);
    void Read(const Json& value, glm::vec2& field);
    void Read(const Json& value, glm::vec3& field);
    void Read(const Json& value, glm::vec4& field);
    void Read(const Json& value, glm::quat& field);
    void Read(const Json& value, TemplateRef& field);

    template <class E>
        requires std::is_enum_v<E>
    void Read(const Json& value, E& field) {
        using Underlying = std::underlying_type_t<E>;
        if constexpr (NamedEnum<E>) {
            // Only listed values: a part that reads an unlisted one would behave as none of them.
            const std::string* text = AsString(value);
            for (const auto& entry : EnumNames(E{}))
                if (text ? entry.name == *text : IsIntegerOf(value, static_cast<long long>(entry.value))) {
                    field = entry.value;
                    return;
                }
            Expected(value, EnumExpectation<E>());
        } else {
            field = static_cast<E>(ReadInteger(value, std::numeric_limits<Underlying>::min(),
                                               std::numeric_limits<Underlying>::max()));
        }
    }

    template <class X>
    void Read(const Json& value, std::vector<X>& field) {
        const std::size_t count = ArraySize(value);
        std::vector<X> items(count);
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t mark = Enter(i);
            if constexpr (std::is_same_v<X, bool>) {
                bool item = false;
                Read(At(value, i), item);
                items[i] = item;
            } else {
                Read(At(value, i), items[i]);
            }
            Leave(mark);
        }
        field = std::move(items);
    }

    template <FieldRecord R>
    void Read(const Json& value, R& field) {
        RequireObject(value);
        FieldReader nested(context_, value);
        field.fields(nested);
        nested.Finish();
    }

    template <class U>
    void Read(const Json& value, Ref<U>& field) {
        GameObject* target = ResolvePath(value);
        if (!target) {
            field = nullptr;
        } else if constexpr (std::is_same_v<U, GameObject>) {
            field = target;
        } else if constexpr (std::is_same_v<U, Transform>) {
            field = &target->transform();
        } else {
            U* component = target->GetComponent<U>();
            if (!component) MissingComponent(value, typeid(U));
            field = component;
        }
    }

    template <class T>
    void Read(const Json& value, AssetRef<T>& field) {
        field = AssetRef<T>(ResolveAsset(value, typeid(T)));
    }

    template <class T>
    void Read(const Json& value, std::shared_ptr<T>& field) {
        const AssetEntry* entry = ResolveAsset(value, typeid(std::remove_const_t<T>));
        field = entry ? std::static_pointer_cast<T>(entry->object) : nullptr;
    }

    template <class T>
    void Read(const Json&, T&) {
        static_assert(kAlwaysFalse<T>, "this type cannot be a content field");
    }

    template <class E>
    static std::string EnumExpectation() {
        std::string text = "one of";
        const char* separator = " ";
        for (const auto& entry : EnumNames(E{})) {
            text += separator;
            text += entry.name;
            separator = ", ";
        }
        return text + " or its number";
    }

    const Json* Find(const char* name) const;
    std::size_t Enter(std::string_view key);
    std::size_t Enter(std::size_t index);
    void Leave(std::size_t mark) { context_.path.resize(mark); }

    [[noreturn]] void Expected(const Json& value, std::string_view what) const;
    [[noreturn]] void FailHere(const std::string& detail) const;
    void ReadNumbers(const Json& value, float* out, std::size_t count, std::string_view what);
    // A finite number, within a float's range for asFloat.
    double ReadNumber(const Json& value, bool asFloat) const;
    [[noreturn]] void OutOfRange(const Json& value, double min, double max) const;
    void RequireObject(const Json& value) const;
    std::size_t ArraySize(const Json& value) const;
    static const Json& At(const Json& array, std::size_t index);
    static const std::string* AsString(const Json& value);
    static bool IsInteger(const Json& value);
    // An integer equal to number; out of line, as the JSON operators are not declared here.
    static bool IsIntegerOf(const Json& value, long long number);
    long long ReadInteger(const Json& value, long long min, long long max) const;
    // Null for a JSON null; fails on a path that names nothing.
    GameObject* ResolvePath(const Json& value) const;
    [[noreturn]] void MissingComponent(const Json& value, std::type_index type) const;
    // Null for a JSON null; fails on a name the catalogue lacks.
    const AssetEntry* ResolveAsset(const Json& value, std::type_index type) const;

    ReadContext& context_;
    const Json* object_;
    std::vector<const char*> visited_;
};

}  // namespace platform
