/*
 * Builds a level's resource path from base path, folder and name.
 */
#include "flow/level_loader.h"

namespace ballroute {

std::string_view LevelLoader::FolderOf(ResourceLocation location) {
    // The order must follow the enum's numbers: Pipes is 7 and picks the eighth entry, "pipes".
    static constexpr std::array<std::string_view, 13> kFolders{
        "standard", "easy",   "alt-bonus-levels", "complex-and-easy", "diamonds",
        "multi-sequence", "openings", "pipes", "portals", "shooters",
        "shooters-non-bonus-level-versions", "triangles", "",
    };
    const auto index = static_cast<std::size_t>(location);
    return index < kFolders.size() ? kFolders[index] : std::string_view();
}

std::string LevelLoader::GetResourcePath() const {
    // NotSpecified has no folder, so that step and its extra delimiter are left out.
    if (location == ResourceLocation::NotSpecified) return basePath_ + delimiter_ + name;
    std::string path = basePath_ + delimiter_;
    path += GetLocationString();
    return path + delimiter_ + name;
}

}  // namespace ballroute
