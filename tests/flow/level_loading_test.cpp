// Stored progress to level on screen: the entry, its number, bonus levels and their wrap, the
// mending of progress that no longer fits, themes and markers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "level/theme_controller.h"
#include "level/level_controller.h"
#include "game_fixture.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"

namespace ballroute::testing {
namespace {

void Store(const std::filesystem::path& dir, std::initializer_list<std::pair<const char*, int>> values) {
    platform::SettingsStore store(dir);
    for (const auto& [key, value] : values) store.SetInt(key, value);
}

// A track of `length` entries over the four first test levels: entry i is Level(i mod 4 + 1).
LevelLoaderTrack TestTrack(int length) {
    LevelLoaderTrack track;
    for (int i = 0; i < length; ++i) {
        LevelLoader entry;
        entry.name = "fixtures/catalogue/Level" + std::to_string(i % 4 + 1);
        entry.location = LevelLoader::ResourceLocation::NotSpecified;
        track.levels.push_back(entry);
    }
    return track;
}

TEST(GameManagerLevelLoading, StoredIndexAndLoopPickTheEntryAndItsNumber) {
    const auto dir = FreshDataDir();
    Store(dir, {{"LevelIndex", 3}, {"LoopIndex", 2}});
    GameFixture game({dir});
    game.gameManager.loading.levelLoaderTracks = {TestTrack(50)};
    game.RunUntilReady();
    GameManager& gm = game.gameManager;
    EXPECT_EQ(gm.loading.currentLevelIndex, 3);
    EXPECT_EQ(gm.loading.currentUserFacingLevelNumber, 104);
    ASSERT_TRUE(gm.currentLevel);
    EXPECT_EQ(gm.currentLevel->gameObject().name(), "Level4");
    ASSERT_EQ(game.levelStarted.size(), 1u);
    EXPECT_EQ(game.levelStarted[0].number, 104);
    EXPECT_EQ(game.levelStarted[0].name, "level_0104");
    EXPECT_EQ(gm.loading.levelText->text, "Level 104");
    EXPECT_EQ(game.settings().GetInt("LastConsValue"), 104);
    EXPECT_FALSE(game.IsShown("GoButton")) << "only level 1 offers Go before a move";
}

TEST(GameManagerLevelLoading, TheFirstLevelOffersGoAtOnce) {
    GameFixture game({FreshDataDir()});
    game.RunUntilReady();
    EXPECT_EQ(game.gameManager.loading.currentUserFacingLevelNumber, 1);
    EXPECT_TRUE(game.IsShown("GoButton"));
}

TEST(GameManagerLevelLoading, FifthProgressStepLoadsABonusLevelAndWrapsTheBonusIndex) {
    const auto dir = FreshDataDir();
    // The bonus list of the test scene has two entries: index 2 is past its end.
    Store(dir, {{"BonusLevelProgressCount", 5}, {"BonusLevelIndex", 2}, {"CoinCount", 40}});
    GameFixture game({dir});
    game.RunUntilReady();
    GameManager& gm = game.gameManager;
    EXPECT_TRUE(gm.loading.playingBonusLevel);
    ASSERT_TRUE(gm.currentLevel);
    EXPECT_EQ(gm.currentLevel->gameObject().name(), "Bonus1");
    EXPECT_EQ(gm.loading.currentBonusLevelIndex, 0);
    EXPECT_EQ(gm.loading.currentBonusLevelLoopIndex, 1);
    EXPECT_EQ(game.settings().GetInt("BonusLevelIndex", -1), 0);
    EXPECT_EQ(game.settings().GetInt("BonusLevelLoopIndex"), 1);
    EXPECT_EQ(game.settings().GetInt("BonusLevelPlayed"), 1);
    EXPECT_TRUE(game.IsShown("bonusText"));
    EXPECT_FALSE(game.IsShown("coinCountImage"));
    // With the coin counter's icon hidden, the banner says what pays and carries the coin.
    EXPECT_TRUE(game.IsShown("BonusPays"));
    EXPECT_TRUE(game.IsShown("BonusCoin"));
    EXPECT_EQ(gm.coins.coinCountText->text, "40");
    // The run starts on a bonus level: 0 normal levels counted, one bonus loop of 2, plus this one.
    ASSERT_EQ(game.levelStarted.size(), 1u);
    EXPECT_EQ(game.levelStarted[0].number, 3);
    EXPECT_EQ(game.levelStarted[0].name, "level_0003");
    // Bonus loads leave the end-sequence cadence alone.
    EXPECT_FALSE(game.settings().HasKey("EndSequenceLevelCounter"));
}

TEST(GameManagerLevelLoading, ConsolidatedNumberNeverGoesBelowTheStoredOne) {
    const auto dir = FreshDataDir();
    Store(dir, {{"LastConsValue", 9}});
    GameFixture game({dir});
    game.RunUntilReady();
    ASSERT_EQ(game.levelStarted.size(), 1u);
    EXPECT_EQ(game.levelStarted[0].number, 9);
    EXPECT_EQ(game.levelStarted[0].name, "level_0009");
    EXPECT_EQ(game.gameManager.loading.currentUserFacingLevelNumber, 1);
}

// A store from a longer catalogue (a content update shortened the track or the bonus list), or a
// damaged one, must still start a level.
TEST(GameManagerLevelLoading, OutOfRangeStoredProgressWrapsIntoTheCatalogue) {
    struct Case {
        const char* what;
        std::initializer_list<std::pair<const char*, int>> stored;
        const char* level;
        std::initializer_list<std::pair<const char*, int>> storedAfter;
    };
    // The test scene's main track has 5 entries, its bonus list 2.
    const Case cases[] = {
        {"index past the track", {{"LevelIndex", 60}, {"LoopIndex", 1}}, "Level1", {{"LevelIndex", 0}, {"LoopIndex", 2}}},
        {"negative index and loop", {{"LevelIndex", -3}, {"LoopIndex", -1}}, "Level1", {{"LevelIndex", 0}, {"LoopIndex", 0}}},
        {"bonus index past the list",
         {{"BonusLevelProgressCount", 5}, {"BonusLevelIndex", 7}, {"BonusLevelLoopIndex", 1}},
         "Bonus1",
         {{"BonusLevelIndex", 0}, {"BonusLevelLoopIndex", 2}}},
        {"negative bonus index and loop",
         {{"BonusLevelProgressCount", 5}, {"BonusLevelIndex", -2}, {"BonusLevelLoopIndex", -1}},
         "Bonus1",
         {}},
    };
    const auto base = FreshDataDir();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto dir = base / std::to_string(n++);
        Store(dir, c.stored);
        GameFixture game({dir});
        game.RunUntilReady();
        ASSERT_TRUE(game.gameManager.currentLevel);
        EXPECT_EQ(game.gameManager.currentLevel->gameObject().name(), c.level);
        EXPECT_GE(game.gameManager.loading.currentBonusLevelIndex, 0);
        EXPECT_GE(game.gameManager.loading.currentBonusLevelLoopIndex, 0);
        EXPECT_GE(game.gameManager.loading.currentLevelLoopIndex, 0);
        for (const auto& [key, value] : c.storedAfter) EXPECT_EQ(game.settings().GetInt(key, -99), value) << key;
    }
}

TEST(GameManagerLevelLoading, ClearAndLoadReplaceTheLevelAndRunTheEndSequenceCadence) {
    GameFixture game({FreshDataDir()});
    game.RunUntilReady();
    GameManager& gm = game.gameManager;
    platform::Ref<LevelController> first = gm.currentLevel;
    platform::GameObject* ball = gm.pools.GetNextBallFromPool();
    gm.pools.GetNextBallFromPool();

    // What the win path does once it has stored the next level's index.
    game.settings().SetInt("LevelIndex", 1);
    gm.loading.ClearLevel();
    EXPECT_FALSE(ball->activeSelf()) << "every ball is recalled";
    EXPECT_EQ(gm.pools.currentBallIndex, 0);
    gm.loading.LoadLevel();
    game.engine.RunFixedFrames(1);
    EXPECT_FALSE(first) << "the previous level is destroyed";
    ASSERT_TRUE(gm.currentLevel);
    EXPECT_EQ(gm.currentLevel->gameObject().name(), "Level2");
    EXPECT_EQ(gm.levelLoadIndex, 3);
    ASSERT_EQ(game.levelStarted.size(), 2u);
    EXPECT_EQ(game.levelStarted[1].name, "level_0002");
    // The second load of the cadence of 2 is followed by the chute, and the count starts again.
    EXPECT_TRUE(gm.loading.showEndSequenceOnThisLevel);
    EXPECT_EQ(game.settings().GetInt("EndSequenceLevelCounter", -1), 0);
}

TEST(GameManagerLevelLoading, ThemeIsMadeUnderTheLevelAndColoursTheMarkers) {
    GameFixture game({FreshDataDir()});
    game.gameManager.loading.enableThemes = true;
    game.RunUntilReady();
    GameManager& gm = game.gameManager;
    ASSERT_TRUE(gm.currentLevel);
    ThemeController* theme = gm.currentLevel->gameObject().GetComponentInChildren<ThemeController>();
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(theme->transform().parent(), &gm.currentLevel->transform());
    for (const auto& marker : gm.pools.sequenceStartSprites) {
        auto* sprite = marker->transform().GetChild(0)->gameObject().GetComponent<platform::SpriteRenderer>();
        EXPECT_EQ(sprite->color, theme->sequenceSpritesColor);
    }
}

// Loads a normal level under the floorless theme (Boardwalk).
void LoadUnderAFloorlessTheme(GameFixture& game) {
    GameManager& gm = game.gameManager;
    gm.loading.enableThemes = true;
    gm.loading.overrideTheme = true;
    const auto hiding = std::find_if(gm.loading.themePrefabNamesFinal.begin(), gm.loading.themePrefabNamesFinal.end(),
                                     [](const std::string& name) { return name == "Boardwalk"; });
    ASSERT_NE(hiding, gm.loading.themePrefabNamesFinal.end()) << "the scene has a theme without a floor";
    gm.loading.overrideThemeID = static_cast<int>(hiding - gm.loading.themePrefabNamesFinal.begin());
    gm.loading.ClearLevel();
    gm.loading.LoadLevel();
}

TEST(GameManagerLevelLoading, AThemeThatHidesTheFloorSwitchesOffTheFloorRenderer) {
    GameFixture game({FreshDataDir()});
    GameManager& gm = game.gameManager;
    game.RunUntilReady();
    ASSERT_TRUE(gm.floor);
    EXPECT_TRUE(gm.floor->enabled());
    LoadUnderAFloorlessTheme(game);
    EXPECT_FALSE(gm.floor->enabled());
}

// A load that places no theme (a bonus level, or themes switched off) must not inherit the
// floorless theme's hidden floor.
TEST(GameManagerLevelLoading, EveryLoadShowsTheFloorAgainBeforeATheme) {
    struct Case {
        const char* name;
        bool bonus;
    } cases[] = {{"bonus level next", true}, {"themes switched off", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFixture game({FreshDataDir()});
        GameManager& gm = game.gameManager;
        game.RunUntilReady();
        ASSERT_TRUE(gm.floor);
        LoadUnderAFloorlessTheme(game);
        ASSERT_FALSE(gm.floor->enabled());
        if (c.bonus) game.settings().SetInt("BonusLevelProgressCount", 5);
        else gm.loading.enableThemes = false;
        gm.loading.ClearLevel();
        gm.loading.LoadLevel();
        EXPECT_EQ(gm.loading.playingBonusLevel, c.bonus);
        EXPECT_TRUE(gm.floor->enabled());
    }
}

}  // namespace
}  // namespace ballroute::testing
