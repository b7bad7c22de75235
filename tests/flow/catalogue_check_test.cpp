/*
 * Checks the level catalogue in three ways: with one field spoilt at a time, with fixture levels
 * that load but cannot be played, and on the catalogue of scene/main. The first two start from
 * MakeSound's small valid catalogue, change it, and read the result through Faults, which also
 * checks the file that each error names. RegisterGameContent runs on each Resources before any
 * check uses it. The fixture test compares the whole list of errors, so there their order and full
 * wording matter.
 */
#include "flow/catalogue_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "flow/game_content.h"
#include "flow/game_manager.h"
#include "platform/resources/resources.h"

namespace ballroute {
namespace {

using ::testing::HasSubstr;

// The location picks the folder: Standard with Level99 becomes levels/standard/Level99, Pipes with
// Bonus1 becomes levels/pipes/Bonus1, and NotSpecified puts only levels/ before the name.
LevelLoader Entry(const char* name, LevelLoader::ResourceLocation location = LevelLoader::ResourceLocation::Standard) {
    LevelLoader entry;
    entry.name = name;
    entry.location = location;
    return entry;
}

// A catalogue of the test levels that passes the check.
void MakeSound(GameManager& gm) {
    // Two levels, because the cases below rename levels[1] and use 2 as the first alternate index
    // outside the track.
    gm.loading.levelLoaderTracks = {LevelLoaderTrack{"Main", {Entry("Level8"), Entry("Level9")}}};
    gm.loading.bonusLevelLoaders = {Entry("Bonus1", LevelLoader::ResourceLocation::AltBonusLevels)};
    gm.loading.colorSchemes.resize(1);
    gm.loading.bonusLevelColorSchemes.resize(1);
}

// The path passed in must come back as each error's file; with that checked here, the tests
// compare details alone.
std::vector<std::string> Faults(const GameManager& gm, platform::Resources& resources) {
    std::vector<std::string> details;
    for (const auto& error : CheckLevelCatalogue(gm, resources, "scene/main.json")) {
        EXPECT_EQ(error.file(), "scene/main.json");
        details.push_back(error.detail());
    }
    return details;
}

TEST(CatalogueCheck, RejectsWhatThePlayTimeCodeDoesNotGuard) {
    platform::Resources resources(BALLROUTE_CONTENT_DIR);
    RegisterGameContent(resources);
    GameManager gm;
    MakeSound(gm);
    // Without this baseline, a fault already present in the sound catalogue could be mistaken for
    // the one a case plants.
    EXPECT_TRUE(Faults(gm, resources).empty());

    struct Case {
        const char* what;
        void (*spoil)(GameManager&);
        const char* fault;
    };
    const Case cases[] = {
        {"no tracks", [](GameManager& g) { g.loading.levelLoaderTracks.clear(); }, "levelLoaderTracks: must not be empty"},
        {"an empty track", [](GameManager& g) { g.loading.levelLoaderTracks[0].levels.clear(); },
         "levelLoaderTracks[0].levels: must not be empty"},
        {"no bonus levels", [](GameManager& g) { g.loading.bonusLevelLoaders.clear(); }, "bonusLevelLoaders: must not be empty"},
        {"no colour schemes", [](GameManager& g) { g.loading.colorSchemes.clear(); }, "colorSchemes: must not be empty"},
        {"no bonus colour schemes", [](GameManager& g) { g.loading.bonusLevelColorSchemes.clear(); },
         "bonusLevelColorSchemes: must not be empty"},
        {"a missing level", [](GameManager& g) { g.loading.levelLoaderTracks[0].levels[1].name = "Level99"; },
         "levels[1]: level \"levels/standard/Level99\" does not exist"},
        {"a level in the wrong folder", [](GameManager& g) { g.loading.bonusLevelLoaders[0].location = LevelLoader::ResourceLocation::Pipes; },
         "bonusLevelLoaders[0]: level \"levels/pipes/Bonus1\" does not exist"},
        {"no template at all", [](GameManager& g) { g.loading.levelLoaderTracks[0].levels[0].loadFromResources = false; },
         "levelPrefab is empty"},
        {"a replay alternate outside the track", [](GameManager& g) { g.loading.levelLoaderTracks[0].levels[0].alternateLevelIndexOnReplay = 2; },
         "alternateLevelIndexOnReplay: 2 is outside its track of 2"},
        {"a forced track that does not exist", [](GameManager& g) { g.loading.forceLevelTrack = true; g.loading.forceToLevelTrackIndex = 1; },
         "forceToLevelTrackIndex: names no track"},
        {"a cadence of zero", [](GameManager& g) { g.loading.levelsPerColorScheme = 0; }, "levelsPerColorScheme: must be 1 or more"},
        {"themes on without themes", [](GameManager& g) { g.loading.enableThemes = true; }, "themePrefabNames: must not be empty"},
        {"a missing theme", [](GameManager& g) { g.loading.enableThemes = true; g.loading.themePrefabNames = {"Plain", "Nowhere"}; },
         "themePrefabNames[1]: template \"themes/Nowhere\" does not exist"},
    };
    for (const Case& c : cases) {
        // A new manager for each case, so one case's damage cannot carry into the next.
        GameManager spoilt;
        MakeSound(spoilt);
        c.spoil(spoilt);
        const auto faults = Faults(spoilt, resources);
        // Exactly one fault: the check must name the planted damage and add no follow-on errors.
        // The ASSERT also keeps faults[0] from being read on an empty list, though it ends the
        // test at the first case that fails.
        ASSERT_EQ(faults.size(), 1u) << c.what;
        EXPECT_THAT(faults[0], HasSubstr(c.fault)) << c.what;
    }
}

// Fixture levels that load but that the game could not play through.
TEST(CatalogueCheck, NamesCatalogueLevelsTheGameCannotPlay) {
    platform::Resources resources(BALLROUTE_TEST_CONTENT_DIR "/catalogue-check");
    RegisterGameContent(resources);
    GameManager gm;
    MakeSound(gm);
    const auto fixture = LevelLoader::ResourceLocation::NotSpecified;
    gm.loading.levelLoaderTracks[0].levels = {Entry("Fine", fixture), Entry("NoController", fixture), Entry("NoTurret", fixture),
                                      Entry("Crowded", fixture)};
    gm.loading.bonusLevelLoaders = {Entry("Fine", fixture)};
    // Set below the 40 balls of Crowded, so that level is refused for its ball count.
    gm.pools.ballPoolSize = 30;

    // Comparing the whole list also proves that Fine raises nothing, in the track or as the bonus
    // level.
    EXPECT_EQ(Faults(gm, resources),
              (std::vector<std::string>{
                  "GameManager.levelLoaderTracks[0].levels[1]: level \"levels/NoController\" cannot be played: its root "
                  "carries no LevelController",
                  "GameManager.levelLoaderTracks[0].levels[2]: level \"levels/NoTurret\" cannot be played: no turret (a "
                  "BallTurretController) among its root's children",
                  "GameManager.levelLoaderTracks[0].levels[3]: level \"levels/Crowded\" cannot be played: its ballCount "
                  "of 40 is more than the 30 balls of GameManager.ballPoolSize",
              }));
}

TEST(CatalogueCheck, TheMainScenesCatalogueIsPlayable) {
    platform::Resources resources(BALLROUTE_CONTENT_DIR);
    RegisterGameContent(resources);
    // ADD_FAILURE does not stop the test, so one run lists every error found in the scene.
    for (const auto& error : CheckLevelCatalogue(resources, "scene/main")) ADD_FAILURE() << error.what();
    EXPECT_TRUE(CheckLevelCatalogue(resources, "scene/absent").empty());
}

}  // namespace
}  // namespace ballroute
