/*
 * Runs the first-time callouts, the bobbing pointers over bombs and waypoints, from level load to
 * stored flag. The tests drive the game manager and the level controller directly, without playing
 * a ball. The first looks at the callouts one load makes, the second at the switches that suppress
 * them, and the third follows two wins and a restart on one data folder. A flag on the manager
 * decides what the next load shows, and the settings store carries it to the next run. After a
 * reload the tests read the level through gm.currentLevel, because the load replaces the one the
 * fixture started with.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../level/level_fixture.h"
#include "elements/bomb_callout_controller.h"
#include "elements/bomb_controller.h"
#include "elements/waypoint_controller.h"
#include "platform/core/game_object.h"
#include "platform/services/desktop_ad_network.h"
#include "win_scenario.h"

namespace ballroute::testing {
namespace {

// Two bombs, two gems, a hole-less shelf and two waypoints.
constexpr const char* kElementsLevel = "fixtures/ElementsOnParts";

// Searches the level's hierarchy rather than its bombCallout and waypointCallout fields, so it
// also finds a callout the level keeps no reference to. Waypoint callouts are the same component
// and are counted too. The pointers are borrowed from the level and must not be used after a
// reload.
std::vector<BombCalloutController*> CalloutsOf(const LevelController& level) {
    std::vector<BombCalloutController*> found;
    level.gameObject().GetComponentsInChildren(found);
    return found;
}

// Clears before loading, as the next-level path does, then runs one frame so that the old level is
// really gone before a test looks at the new one.
void Reload(LevelFixture& f) {
    f.gm.loading.ClearLevel();
    f.gm.loading.LoadLevel();
    f.Frames(1);
}

// One callout over every bomb, one over the first waypoint only; the first finished move hides
// those the level keeps (the last bomb's and the waypoint's), and the pointer bobs until then.
TEST(FirstTimeCallouts, EveryBombAndTheFirstWaypointGetOneAndTheFirstMoveHidesTheKeptOnes) {
    LevelFixture f(kElementsLevel);
    ASSERT_EQ(f.level.bombs.size(), 2u);
    // Two bombs give two callouts and the two waypoints give one between them, hence 3.
    EXPECT_EQ(CalloutsOf(f.level).size(), 3u);
    ASSERT_TRUE(f.level.bombCallout);
    ASSERT_TRUE(f.level.waypointCallout);
    EXPECT_FALSE(f.level.holeCallout);
    // The level has one bomb field for two callouts, and it refers to the one over the last bomb;
    // the waypoint field refers to the one over the first waypoint.
    EXPECT_EQ(f.level.bombCallout->transform().position(), f.level.bombs.back()->transform().position());
    EXPECT_EQ(f.level.waypointCallout->transform().position(), f.level.waypoints.front()->transform().position());

    platform::Transform& pointer = *f.level.bombCallout->sprite;
    const float low = f.level.bombCallout->lowPosition->position().y;
    const float high = f.level.bombCallout->highPosition->position().y;
    EXPECT_NEAR(pointer.position().y, low, 0.01f);
    // The pointer takes 60 frames for a leg, as the way down shows. The rise needs only 59 more
    // because it has already begun, which is also why the check before it allows a wider
    // tolerance.
    f.Frames(59);
    EXPECT_NEAR(pointer.position().y, high, 1e-3f);
    f.Frames(60);
    EXPECT_NEAR(pointer.position().y, low, 1e-3f);

    f.level.OnPartMovedByPlayer(f.Part("Shelf"));
    EXPECT_FALSE(pointer.gameObject().activeSelf());
    EXPECT_FALSE(f.level.waypointCallout->sprite->gameObject().activeSelf());
    int shown = 0;
    // Each active sprite adds 1 to the sum. Of the three callouts the two the level refers to are
    // now hidden, which leaves 1.
    for (BombCalloutController* callout : CalloutsOf(f.level)) shown += callout->sprite->gameObject().activeSelf();
    EXPECT_EQ(shown, 1) << "the first bomb's callout is not the level's, and stays";
}

TEST(FirstTimeCallouts, NoneForAKindPlayedBeforeInTestModeOrWithTutorialsOff) {
    struct Case {
        const char* name;
        std::function<void(GameManager&)> set;
        bool bombs, waypoints;
    };
    // A played flag silences its own kind and leaves the other alone, while test mode and disabled
    // tutorials silence both.
    const std::vector<Case> cases{
        {"new player", [](GameManager&) {}, true, true},
        {"bombs played", [](GameManager& gm) { gm.hasBombBeenPlayedBefore = true; }, false, true},
        {"waypoints played", [](GameManager& gm) { gm.hasWaypointBeenPlayedBefore = true; }, true, false},
        {"test mode", [](GameManager& gm) { gm.enableTestMode = true; }, false, false},
        {"tutorials off", [](GameManager& gm) { gm.disableTutorials = true; }, false, false},
    };
    // The switch is set after the fixture has loaded its level, so these cases test only the
    // manager's answer. A new fixture for each case keeps one switch from leaking into the next.
    for (const Case& c : cases) {
        LevelFixture f(kElementsLevel);
        c.set(f.gm);
        EXPECT_EQ(f.gm.ShowsFirstTimeCallout(CalloutKind::Bomb), c.bombs) << c.name;
        EXPECT_EQ(f.gm.ShowsFirstTimeCallout(CalloutKind::Waypoint), c.waypoints) << c.name;
    }
    // The same rule seen through a real load: with bombs already played, the reload makes 0 bomb
    // callouts and 1 for the waypoint.
    LevelFixture f(kElementsLevel);
    f.gm.hasBombBeenPlayedBefore = true;
    Reload(f);
    EXPECT_FALSE(f.gm.currentLevel->bombCallout);
    EXPECT_TRUE(f.gm.currentLevel->waypointCallout);
    EXPECT_EQ(CalloutsOf(*f.gm.currentLevel).size(), 1u);
}

// The kinds the level showed are stored at the next-level step, in the commit that stores the
// counts (a gem hit on the win panel is one of them), once: a later level with the same kinds
// shows no callout and writes no flag. A restart reads them back.
TEST(FirstTimeFlags, StoredOnceWithTheCountsAtTheNextLevelStepAndKeptAcrossARestart) {
    const auto dir = FreshDataDir();
    {
        LevelFixture f(kElementsLevel, dir);
        f.game.engine.system<platform::DesktopAdNetwork>().SetMode(platform::AdMode::Unavailable);
        int flagWrites = 0;
        // Subscribed before the first win, so the count covers both next-level steps below; the
        // comparison adds 1 for the bomb key and 0 for others.
        f.game.settings().written.Subscribe([&](std::string_view key, int) { flagWrites += key == "BombHasBeenPlayed"; });
        StoredAtEveryWrite watch(f.game, dir, {"GemCount", "BombHasBeenPlayed", "WaypointHasBeenPlayed"});
        // Later waits are relative to this count, whatever number of levels the fixture has
        // already started.
        const std::size_t loads = f.game.levelStarted.size();

        // Straight to the panel, without the chute of every second load.
        f.gm.loading.showEndSequenceOnThisLevel = false;
        // No ball rolls here, so the waypoints are marked as triggered by hand before completion
        // is reported.
        for (const auto& waypoint : f.level.waypoints) waypoint->hasBeenTriggered = true;
        f.gm.OnLevelComplete();
        ASSERT_TRUE(RunUntil(f.game, [&] { return f.game.IsShown("noThanksTextButton"); }));
        EXPECT_EQ(f.game.settings().GetInt("BombHasBeenPlayed"), 0) << "not at the win";
        // Hit while the panel is up, so that the gem count still has a change to store together
        // with the flags.
        f.gm.play.OnGemHit();
        f.game.Press("noThanksTextButton");
        ASSERT_TRUE(RunUntil(f.game, [&] { return f.game.levelStarted.size() == loads + 1; }));
        EXPECT_EQ(f.game.settings().GetInt("BombHasBeenPlayed"), 1);
        EXPECT_EQ(f.game.settings().GetInt("WaypointHasBeenPlayed"), 1);
        EXPECT_EQ(f.game.settings().GetInt("HoleHasBeenPlayed"), 0);
        EXPECT_TRUE(f.gm.hasBombBeenPlayedBefore);
        const int gems = f.gm.coins.currentGemCount;
        // Both sides are booleans and must agree in every snapshot: either the final gem count and
        // the flag are both there, or neither is. A snapshot with one but not the other would mean
        // two separate commits.
        for (const auto& seen : watch.seen())
            EXPECT_EQ(seen.at("GemCount") == gems, seen.at("BombHasBeenPlayed") == 1) << "one commit";

        // Points the first catalogue entry at the same elements level and returns to it, so the
        // second win again involves bombs and waypoints, this time with the flags already set.
        LevelLoader& first = f.gm.loading.levelLoaderTracks.at(0).levels.at(0);
        first.name = kElementsLevel;
        f.gm.loading.currentLevelIndex = 0;
        Reload(f);
        EXPECT_FALSE(f.gm.currentLevel->bombCallout);
        f.gm.loading.showEndSequenceOnThisLevel = false;
        for (const auto& waypoint : f.gm.currentLevel->waypoints) waypoint->hasBeenTriggered = true;
        f.gm.OnLevelComplete();
        ASSERT_TRUE(RunUntil(f.game, [&] { return f.game.IsShown("noThanksTextButton"); }));
        f.game.Press("noThanksTextButton");
        // The first next-level step made loads + 1, the reload loads + 2, and this step makes
        // loads + 3.
        ASSERT_TRUE(RunUntil(f.game, [&] { return f.game.levelStarted.size() == loads + 3; }));
        EXPECT_EQ(flagWrites, 1);
    }
    // The first game ended with the block above, so this one can know the flags only from the
    // folder. The hole flag stays false because neither win involved a hole.
    GameFixture restarted({dir});
    restarted.RunUntilReady();
    EXPECT_TRUE(restarted.gameManager.hasBombBeenPlayedBefore);
    EXPECT_TRUE(restarted.gameManager.hasWaypointBeenPlayedBefore);
    EXPECT_FALSE(restarted.gameManager.hasHoleBeenPlayedBefore);
}

}  // namespace
}  // namespace ballroute::testing
