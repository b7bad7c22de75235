/*
 * Indexes JSON asset definitions by kind and name, then builds each object when it is first
 * wanted. The first look-up reads all the files into slots, which point into the parsed documents
 * kept beside them. Building runs the kind's parser over a slot's definition, and the parser may
 * come back here for other assets. Look-ups stop at the first bad file, while the full check
 * carries on and gathers errors.
 */
#include "platform/resources/asset_catalogue.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/resources/did_you_mean.h"
#include "platform/resources/json_file.h"
#include "platform/resources/json_path.h"

namespace platform {

AssetCatalogue::AssetCatalogue(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

AssetCatalogue::~AssetCatalogue() = default;

// Kinds must all be known before indexing, because a file that names an unregistered kind is
// rejected. Names and types are both unique, so a type leads to exactly one group of assets.
void AssetCatalogue::AddKind(std::string name, std::type_index type, ErasedParser parse) {
    if (indexed_) throw std::logic_error("asset kind registered after the catalogue was read: " + name);
    if (std::any_of(kinds_.begin(), kinds_.end(), [&](const Kind& k) { return k.name == name; }))
        throw std::logic_error("asset kind registered twice: " + name);
    if (kindByType_.contains(type)) throw std::logic_error("asset type registered under two kinds: " + name);
    // A deque does not move its elements when it grows at the end, so the Kind pointers held by
    // kindByType_ and by the slots stay valid.
    const Kind& kind = kinds_.emplace_back(Kind{std::move(name), type, std::move(parse)});
    kindByType_.emplace(type, &kind);
}

const std::string* AssetCatalogue::KindOf(std::type_index type) const {
    const auto it = kindByType_.find(type);
    return it == kindByType_.end() ? nullptr : &it->second->name;
}

std::vector<std::filesystem::path> AssetCatalogue::CatalogueFiles() const {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code, a folder that cannot be opened yields no files instead of an exception.
    for (const auto& item : std::filesystem::directory_iterator(contentDir_ / "assets", error)) {
        // A .json file whose status cannot be read (a link to itself, or to nothing) is kept, so
        // that reading it reports why.
        std::error_code status;
        const bool regular = item.is_regular_file(status);
        if (item.path().extension() == ".json" && (regular || status)) files.push_back(item.path());
    }
    // Directory order is unspecified. Sorting makes it predictable which of two files defining the
    // same asset is read first and which is reported as the duplicate.
    std::sort(files.begin(), files.end());
    return files;
}

void AssetCatalogue::IndexFile(const std::filesystem::path& path) {
    const std::string file = path.lexically_relative(contentDir_).generic_string();
    auto document = std::make_unique<Json>(ReadJsonFile(path, file));
    if (!document->is_object())
        throw ContentError(file, "", "expected an object that maps asset kinds to their assets");

    // Check the whole file before taking any of it, so that a bad file adds nothing.
    std::vector<std::pair<const Kind*, const Json*>> groups;
    for (auto group = document->begin(); group != document->end(); ++group) {
        const std::string groupPath = JsonPathKey(group.key());
        const auto kind =
            std::find_if(kinds_.begin(), kinds_.end(), [&](const Kind& k) { return k.name == group.key(); });
        if (kind == kinds_.end()) {
            std::vector<std::string_view> known;
            for (const Kind& k : kinds_) known.push_back(k.name);
            throw ContentError(file, groupPath,
                               "unknown asset kind \"" + group.key() + "\"" + DidYouMean(group.key(), known));
        }
        if (!group->is_object())
            throw ContentError(
                file, groupPath,
                "expected an object that maps asset names to their definitions, got " + DescribeJson(*group));
        // Holds only assets of files read earlier, as this file's own are added after the checks.
        const auto existing = slots_.find(kind->name);
        for (auto asset = group->begin(); asset != group->end(); ++asset) {
            const std::string assetPath = groupPath + JsonPathKey(asset.key());
            if (existing != slots_.end())
                if (const auto twin = existing->second.find(asset.key()); twin != existing->second.end())
                    throw ContentError(file, assetPath,
                                       "asset \"" + asset.key() + "\" is already defined in " + twin->second.file);
            if (!asset->is_object())
                throw ContentError(file, assetPath,
                                   "expected an object with the asset's fields, got " + DescribeJson(*asset));
        }
        groups.emplace_back(&*kind, &*group);
    }
    for (const auto& [kind, group] : groups) {
        auto& byName = slots_[kind->name];
        for (auto asset = group->begin(); asset != group->end(); ++asset) {
            Slot& slot = byName[asset.key()];
            slot.entry.kind = kind->name;
            slot.entry.name = asset.key();
            slot.kind = kind;
            slot.file = file;
            slot.definition = &*asset;
        }
    }
    // The slots point into this document, so it must live as long as they do. Moving the
    // unique_ptr leaves the Json itself where it is.
    documents_.push_back(std::move(document));
}

void AssetCatalogue::IndexAll() {
    if (indexed_) return;
    try {
        for (const auto& path : CatalogueFiles()) IndexFile(path);
    } catch (...) {
        // Starts again from nothing, so the next look-up rereads the files and does not find the
        // first ones' assets already defined. Nothing is built before indexing succeeds, so
        // byObject_ holds no pointers to these slots.
        slots_.clear();
        documents_.clear();
        throw;
    }
    indexed_ = true;
}

// Returns the finished entry, building it if needed. Parsing can re-enter through the catalogue in
// the context: if a names b and b names a, the second call for a finds building set and throws
// instead of recursing without end.
const AssetEntry& AssetCatalogue::Build(Slot& slot) {
    if (slot.entry.object) return slot.entry;
    const std::string path = JsonPathKey(slot.entry.kind) + JsonPathKey(slot.entry.name);
    if (slot.building) throw ContentError(slot.file, path, "asset \"" + slot.entry.name + "\" refers to itself");
    slot.building = true;
    try {
        ReadContext context{slot.file, path, nullptr, nullptr, this, nullptr, nullptr};
        FieldReader reader(context, *slot.definition);
        std::shared_ptr<void> object = slot.kind->parse(reader, slot.entry.name);
        reader.Finish();
        if (!object) throw ContentError(slot.file, path, "the " + slot.entry.kind + " parser made nothing of it");
        slot.entry.object = std::move(object);
    } catch (...) {
        // Without this reset, a later look-up of the failed asset would report a reference to
        // itself instead of the real error.
        slot.building = false;
        throw;
    }
    slot.building = false;
    // Entries live in map nodes, which do not move, so their addresses can be handed out and kept.
    byObject_.emplace(slot.entry.object.get(), &slot.entry);
    return slot.entry;
}

// An unregistered type is a programming error and throws logic_error, whereas an unknown name
// gives null.
const AssetEntry* AssetCatalogue::Find(std::type_index type, std::string_view name) {
    const std::string* kind = KindOf(type);
    if (!kind) throw std::logic_error("no asset kind holds this type: " + std::string(type.name()));
    IndexAll();
    const auto group = slots_.find(*kind);
    if (group == slots_.end()) return nullptr;
    const auto slot = group->second.find(name);
    return slot == group->second.end() ? nullptr : &Build(slot->second);
}

const AssetEntry* AssetCatalogue::FindByObject(const void* object) const {
    const auto it = byObject_.find(object);
    return it == byObject_.end() ? nullptr : it->second;
}

// The views point at the keys of slots_, not at copies. A kind without assets gives an empty list.
std::vector<std::string_view> AssetCatalogue::NamesOf(const std::string& kind) {
    IndexAll();
    std::vector<std::string_view> names;
    if (const auto group = slots_.find(kind); group != slots_.end())
        for (const auto& [name, slot] : group->second) names.push_back(name);
    return names;
}

std::vector<ContentError> AssetCatalogue::CheckAll() {
    std::vector<ContentError> errors;
    std::set<std::string> badFiles;
    if (!indexed_) {
        for (const auto& path : CatalogueFiles()) {
            try {
                IndexFile(path);
            } catch (const ContentError& error) {
                badFiles.insert(error.file());
                errors.push_back(error);
            }
        }
        // Set even after errors: bad files have added nothing, and later look-ups work with the
        // assets of the others.
        indexed_ = true;
    }
    for (auto& [kind, byName] : slots_) {
        for (auto& [name, slot] : byName) {
            // Three bad assets in one file give one error, as the first marks the file and the
            // rest are skipped.
            if (badFiles.contains(slot.file)) continue;
            try {
                Build(slot);
            } catch (const ContentError& error) {
                // An asset that names a bad asset of another file reports that file's error.
                if (badFiles.insert(error.file()).second) errors.push_back(error);
            }
        }
    }
    return errors;
}

}  // namespace platform
