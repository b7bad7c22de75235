// Named assets by kind (materials, meshes, sprites, sounds, fonts...), listed in the content
// files assets/*.json. The asset types belong to the modules that use them; each module
// registers its kind with the type and, when its fields alone do not describe it, a parser:
//
//     catalogue.RegisterKind<Material>("materials");            // read through Material::fields
//     catalogue.RegisterKind<Mesh>("meshes", [](platform::FieldReader& reader, std::string_view name) {
//         ...read the shape through reader...
//         return Mesh::FromShape(shape, std::string(name));
//     });
//
// Kinds are registered before the first look-up, which reads every catalogue file. An asset is
// built on its first look-up (so assets may name other assets) and lives as long as the
// catalogue. Fields reach assets through AssetRef<T> or std::shared_ptr<T>.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/resources/asset_ref.h"
#include "platform/resources/content_error.h"
#include "platform/resources/field_reader.h"
#include "platform/resources/json_fwd.h"

namespace platform {

class AssetCatalogue {
public:
    template <class T>
    using Parser = std::function<std::shared_ptr<T>(FieldReader& reader, std::string_view name)>;

    // Catalogue files live in contentDir/assets/.
    explicit AssetCatalogue(std::filesystem::path contentDir);
    ~AssetCatalogue();
    AssetCatalogue(const AssetCatalogue&) = delete;
    AssetCatalogue& operator=(const AssetCatalogue&) = delete;

    template <class T>
    void RegisterKind(std::string kind) {
        RegisterKind<T>(std::move(kind), [](FieldReader& reader, std::string_view) {
            auto asset = std::make_shared<T>();
            asset->fields(reader);
            return asset;
        });
    }
    template <class T>
    void RegisterKind(std::string kind, Parser<T> parse) {
        AddKind(std::move(kind), typeid(T),
                [parse = std::move(parse)](FieldReader& reader, std::string_view name) -> std::shared_ptr<void> {
                    return parse(reader, name);
                });
    }

    // The asset of this type and name, or null when there is none. Throws ContentError when a
    // catalogue file or the asset's definition is bad.
    template <class T>
    std::shared_ptr<T> Find(std::string_view name) {
        const AssetEntry* entry = Find(typeid(T), name);
        return entry ? std::static_pointer_cast<T>(entry->object) : nullptr;
    }
    const AssetEntry* Find(std::type_index type, std::string_view name);
    // The entry of an asset already built, by its address (for writing fields back).
    const AssetEntry* FindByObject(const void* object) const;
    // The kind that holds this type, or null when no module registered one.
    const std::string* KindOf(std::type_index type) const;
    // The names of one kind, for spelling hints.
    std::vector<std::string_view> NamesOf(const std::string& kind);

    // Reads every file and builds every asset; one error per bad file. For the content checker.
    std::vector<ContentError> CheckAll();

private:
    using ErasedParser = std::function<std::shared_ptr<void>(FieldReader&, std::string_view)>;
    struct Kind {
        std::string name;
        std::type_index type;
        ErasedParser parse;
    };
    struct Slot {
        AssetEntry entry;
        const Kind* kind = nullptr;
        std::string file;
        const Json* definition = nullptr;
        bool building = false;
    };

    void AddKind(std::string name, std::type_index type, ErasedParser parse);
    std::vector<std::filesystem::path> CatalogueFiles() const;
    void IndexAll();
    void IndexFile(const std::filesystem::path& path);
    const AssetEntry& Build(Slot& slot);

    std::filesystem::path contentDir_;
    std::deque<Kind> kinds_;
    std::unordered_map<std::type_index, const Kind*> kindByType_;
    std::vector<std::unique_ptr<Json>> documents_;
    std::map<std::string, std::map<std::string, Slot, std::less<>>, std::less<>> slots_;  // kind, then name
    std::unordered_map<const void*, const AssetEntry*> byObject_;
    bool indexed_ = false;
};

}  // namespace platform
