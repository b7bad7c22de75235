/*
 * Swaps a game manager's level lists for fixture entries built from names under one folder. Both
 * lists are assigned, not appended to, so whatever they held before the call is gone.
 */
#include "test_catalogue.h"

#include <string>

#include "flow/game_manager.h"

namespace ballroute::testing {
namespace {

LevelLoader CatalogueEntry(const std::string& name) {
    LevelLoader entry;
    entry.name = "fixtures/catalogue/" + name;
    entry.location = LevelLoader::ResourceLocation::NotSpecified;
    return entry;
}

}  // namespace

void UseTestCatalogue(GameManager& game) {
    LevelLoaderTrack track{"Test", {}};
    for (int i = 1; i <= 5; ++i) track.levels.push_back(CatalogueEntry("Level" + std::to_string(i)));
    game.loading.levelLoaderTracks = {track};
    game.loading.bonusLevelLoaders = {CatalogueEntry("Bonus1"), CatalogueEntry("Bonus2")};
}

}  // namespace ballroute::testing
