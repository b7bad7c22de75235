// The levels a player can reach: every entry of every track of the game manager's catalogue and
// every bonus level, each once, in catalogue order. A level that the catalogue does not name can
// still be played by the tools, as the one entry of a track of its own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ballroute {

class GameManager;

struct CatalogueLevel {
    enum class Kind { Track, Bonus, Extra };

    std::string path;  // resource path of the level's template
    Kind kind = Kind::Track;
    int track = 0;     // Track: index in levelLoaderTracks
    int index = 0;     // Track: entry in the track; Bonus: entry in bonusLevelLoaders
};

// A level named twice (in two tracks, or twice in one) is listed at its first place; a bonus level
// is listed apart from the same file in a track, since the game loads it differently.
std::vector<CatalogueLevel> ListCatalogueLevels(const GameManager& game);

// The level's path, marked "(bonus)" for a bonus level: how the tools name it to people.
std::string LevelName(const CatalogueLevel& level);

// The folder under levels/ that holds the level ("standard" for levels/standard/Level8), empty for
// a level directly under levels/.
std::string LevelFolder(const CatalogueLevel& level);

// The catalogue's entry for a resource path, or an Extra level when the catalogue lacks it. Throws
// std::invalid_argument when an Extra level's path is not under "levels/", where the catalogue
// looks for levels.
CatalogueLevel FindLevel(const std::vector<CatalogueLevel>& catalogue, std::string_view path);

// FindLevel for each of the paths, in their order: the levels a tool's --level options name.
std::vector<CatalogueLevel> FindLevels(const std::vector<CatalogueLevel>& catalogue, const std::vector<std::string>& paths);

}  // namespace ballroute
