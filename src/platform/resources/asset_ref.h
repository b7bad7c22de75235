// A reference by name to an asset of the catalogue (a material, mesh, sprite, sound, font...).
// Content writes the asset's name; the loader resolves it when the template is read, so an
// unknown name is a content error, never a null at play time. Assets live as long as the
// catalogue that holds them.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {

// One named asset of the catalogue.
struct AssetEntry {
    std::string kind;  // "materials", "sounds"...
    std::string name;
    std::shared_ptr<void> object;
};

template <class T>
class AssetRef {
public:
    AssetRef() = default;
    explicit AssetRef(const AssetEntry* entry) : entry_(entry) {}

    const T* get() const { return entry_ ? static_cast<const T*>(entry_->object.get()) : nullptr; }
    const T* operator->() const { return get(); }
    const T& operator*() const { return *get(); }
    explicit operator bool() const { return entry_ != nullptr; }
    // The asset's name in the catalogue; empty for an empty reference.
    std::string_view name() const { return entry_ ? std::string_view(entry_->name) : std::string_view(); }
    const AssetEntry* entry() const { return entry_; }

    friend bool operator==(const AssetRef&, const AssetRef&) = default;

private:
    const AssetEntry* entry_ = nullptr;
};

}  // namespace platform
