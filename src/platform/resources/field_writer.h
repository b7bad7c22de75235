// Turns the fields a type declares through fields(V&) into a JSON object, in the form that
// FieldReader reads back: for the automation driver, the tools and round trips.
//
// References are written as paths relative to the owning object, and only when the target lies
// inside the boundary tree (null otherwise); assets by their catalogue name (null for an asset
// that is not in the catalogue, such as a renderer's own material instance).
#pragma once

#include <memory>
#include <string>
#include <type_traits>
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

class FieldWriter {
public:
    // out becomes a JSON object. assets may be null: shared asset pointers are then written as null.
    FieldWriter(Json& out, const GameObject* self, const GameObject* boundary, const AssetCatalogue* assets);

    template <class T>
    void operator()(const char* name, T& field) {
        Write(Member(name), field);
    }
    template <class T>
    void operator()(const char* name, T& field, const FieldRange<T>&) {
        Write(Member(name), field);
    }

private:
    void Write(Json& out, bool value);
    void Write(Json& out, int value);
    void Write(Json& out, float value);
    void Write(Json& out, double value);
    void Write(Json& out, const std::string& value);
    void Write(Json& out, const glm::vec2& value);
    void Write(Json& out, const glm::vec3& value);
    void Write(Json& out, const glm::vec4& value);
    void Write(Json& out, const glm::quat& value);
    void Write(Json& out, const TemplateRef& value);

    template <class E>
        requires std::is_enum_v<E>
    void Write(Json& out, E value) {
        if constexpr (NamedEnum<E>) {
            if (const std::string_view name = EnumToName(value); !name.empty()) return WriteName(out, name);
        }
        WriteInteger(out, static_cast<long long>(value));
    }

    template <class X>
    void Write(Json& out, std::vector<X>& items) {
        MakeArray(out, items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            if constexpr (std::is_same_v<X, bool>) {
                Write(At(out, i), static_cast<bool>(items[i]));
            } else {
                Write(At(out, i), items[i]);
            }
        }
    }

    template <FieldRecord R>
    void Write(Json& out, R& record) {
        FieldWriter nested(out, self_, boundary_, assets_);
        record.fields(nested);
    }

    template <class U>
    void Write(Json& out, const Ref<U>& ref) {
        const U* target = ref.get();
        if constexpr (std::is_same_v<U, GameObject>) {
            WriteReference(out, target);
        } else {
            WriteReference(out, target ? &target->gameObject() : nullptr);
        }
    }

    template <class T>
    void Write(Json& out, const AssetRef<T>& ref) {
        WriteAsset(out, ref.entry());
    }

    template <class T>
    void Write(Json& out, const std::shared_ptr<T>& asset) {
        WriteAsset(out, FindAsset(asset.get()));
    }

    Json& Member(const char* name);
    static void MakeArray(Json& out, std::size_t size);
    static Json& At(Json& array, std::size_t index);
    static void WriteName(Json& out, std::string_view name);
    static void WriteInteger(Json& out, long long value);
    void WriteReference(Json& out, const GameObject* target) const;
    static void WriteAsset(Json& out, const AssetEntry* entry);
    const AssetEntry* FindAsset(const void* object) const;

    Json* out_;
    const GameObject* self_;
    const GameObject* boundary_;
    const AssetCatalogue* assets_;
};

}  // namespace platform
