/*
 * Flattens the game's level loaders into one list and resolves paths against it. Track levels come
 * first, then bonus levels, and each keeps the position of its first appearance. Lookups go by
 * path, so the order of the list decides which entry a shared path finds.
 */
#include "tools/catalogue_levels.h"

#include <algorithm>
#include <stdexcept>

#include "flow/game_manager.h"

namespace ballroute {
namespace {

std::string PathOf(const LevelLoader& loader) {
    return loader.loadFromResources ? loader.GetResourcePath() : loader.levelPrefab.path();
}

}  // namespace

std::vector<CatalogueLevel> ListCatalogueLevels(const GameManager& game) {
    std::vector<CatalogueLevel> levels;
    auto add = [&](CatalogueLevel level) {
        // A path may appear twice, once as a bonus level and once as a track level; within either
        // group a repeat is dropped.
        const bool bonus = level.kind == CatalogueLevel::Kind::Bonus;
        const bool listed = std::any_of(levels.begin(), levels.end(), [&](const CatalogueLevel& other) {
            return other.path == level.path && (other.kind == CatalogueLevel::Kind::Bonus) == bonus;
        });
        if (!listed) levels.push_back(std::move(level));
    };
    for (std::size_t t = 0; t < game.loading.levelLoaderTracks.size(); ++t) {
        const auto& entries = game.loading.levelLoaderTracks[t].levels;
        for (std::size_t i = 0; i < entries.size(); ++i)
            add({PathOf(entries[i]), CatalogueLevel::Kind::Track, static_cast<int>(t), static_cast<int>(i)});
    }
    for (std::size_t b = 0; b < game.loading.bonusLevelLoaders.size(); ++b)
        add({PathOf(game.loading.bonusLevelLoaders[b]), CatalogueLevel::Kind::Bonus, 0, static_cast<int>(b)});
    return levels;
}

// The suffix keeps a bonus level apart from a track level with the same path, as names serve as
// record keys.
std::string LevelName(const CatalogueLevel& level) {
    return level.kind == CatalogueLevel::Kind::Bonus ? level.path + " (bonus)" : level.path;
}

std::string LevelFolder(const CatalogueLevel& level) {
    // "levels/easy/Level2" gives "easy" and "levels/Level2" gives an empty string. Without a slash
    // find returns npos, and adding 1 wraps to 0, so the cut starts at the beginning.
    const std::string_view inside = std::string_view(level.path).substr(level.path.find('/') + 1);
    const std::size_t slash = inside.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(inside.substr(0, slash));
}

CatalogueLevel FindLevel(const std::vector<CatalogueLevel>& catalogue, std::string_view path) {
    for (const CatalogueLevel& level : catalogue)
        if (level.path == path) return level;
    // Length 7 is the bare prefix, which names no level.
    if (!path.starts_with("levels/") || path.size() == 7)
        throw std::invalid_argument("--level " + std::string(path) +
                                    ": not in the catalogue, and levels outside it must be under levels/");
    return {std::string(path), CatalogueLevel::Kind::Extra, 0, 0};
}

std::vector<CatalogueLevel> FindLevels(const std::vector<CatalogueLevel>& catalogue, const std::vector<std::string>& paths) {
    std::vector<CatalogueLevel> levels;
    for (const std::string& path : paths) levels.push_back(FindLevel(catalogue, path));
    return levels;
}

}  // namespace ballroute
