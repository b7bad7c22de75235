/*
 * Drives a loaded level through its public methods and the game manager, then reads back the
 * level's state or runs fixed frames until a timed effect is due. The fixture loads a small level,
 * and several tests change its limits, colours or conditions after loading, because loading sets
 * these up itself. Frame counts stand for seconds at 60 frames a second and sit just before or
 * just after a deadline. Tests that reload call ClearLevel and then LoadLevel, and continue with
 * the manager's current level, since the fixture's own reference stays bound to the level it was
 * built with.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elements/bomb_controller.h"
#include "elements/gem_controller.h"
#include "elements/waypoint_controller.h"
#include "level_fixture.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"

namespace ballroute::testing {
namespace {

using Condition = LevelController::CompletionCondition;
using Group = LevelController::CompletionConditionGroup;

TEST(LevelControllerInit, ListsThePartsTagsThemWithTheLoadAndColoursThem) {
    LevelFixture f;
    ASSERT_EQ(f.level.levelParts.size(), 2u);
    EXPECT_EQ(f.level.levelParts[0]->gameObject().name(), "RotatePart");
    EXPECT_EQ(f.level.levelParts[1]->gameObject().name(), "SlidePart");
    for (const auto& part : f.level.levelParts) {
        EXPECT_EQ(part->instantiatedInLevelIndex, f.gm.levelLoadIndex);
        EXPECT_EQ(part->level.get(), &f.level);
        auto* renderer = part->meshes.front()->gameObject().GetComponent<platform::MeshRenderer>();
        EXPECT_EQ(renderer->sharedMaterial->color, f.level.colorScheme.partsColor);
    }
    EXPECT_EQ(f.level.colorScheme.partsColor, f.gm.GetCurrentColorScheme().partsColor);
    EXPECT_TRUE(f.gm.input.allowPartMovement);
    EXPECT_FALSE(f.level.enforcingMoveLimit) << "the ready handler turns move limits off";
}

TEST(LevelControllerInit, AReloadHidesThePartsOfTheLevelItRemoves) {
    LevelFixture f;
    // The reference does not keep the part alive: it still tests true after the reload, as no
    // frame has run yet, and turns false once the frame below has ended.
    platform::Ref<MovablePartController> old = &f.Part("RotatePart");
    const int firstLoad = f.gm.levelLoadIndex;
    f.gm.loading.ClearLevel();
    f.gm.loading.LoadLevel();
    ASSERT_TRUE(old) << "destroyed only at the end of the frame";
    EXPECT_FALSE(old->gameObject().activeInHierarchy());
    ASSERT_TRUE(f.gm.currentLevel);
    for (const auto& part : f.gm.currentLevel->levelParts) {
        // The load index grows by one per load, so a part left over from the removed level can be
        // told from a new one by its number.
        EXPECT_EQ(part->instantiatedInLevelIndex, firstLoad + 1);
        EXPECT_TRUE(part->gameObject().activeInHierarchy());
    }
    f.Frames(1);
    EXPECT_FALSE(old);
}

// Groups are alternatives, so one that holds is enough, while the parts' own conditions must hold
// as well. With neither kind present the level counts as unsolved, so it cannot be won by default.
TEST(LevelControllerCompletion, GroupsAndPartConditionsDecideTogether) {
    struct Case {
        std::string name;
        float yaw;
        std::vector<float> groupValues;  // one single-condition group on the arm per value
        std::vector<float> partValues;   // the arm's own conditions; empty: not checked
        // The tolerance is bracketed by the cases: 89.8 against 90 is 0.2 away and passes, 90.25
        // is 0.25 away and fails. Angles are compared as plain numbers, so 359.9 against 0 is a
        // difference of 359.9, not 0.1.
        bool solved;
    } cases[] = {
        {"neither groups nor part conditions: never solved", 90.0f, {}, {}, false},
        {"a group that holds", 90.0f, {90.0f}, {}, true},
        {"the second group holds", 89.8f, {0.0f, 90.0f}, {}, true},
        {"0.25 away is not close enough", 90.25f, {90.0f}, {}, false},
        {"a part condition alone", 0.1f, {}, {0.0f}, true},
        {"no wrap: 359.9 is not 0", 359.9f, {}, {0.0f}, false},
        {"groups fail although the part holds", 45.0f, {90.0f}, {45.0f}, false},
        {"a group holds but the part does not", 90.0f, {90.0f}, {45.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case, since the groups are appended to the level and would pile
        // up from case to case.
        LevelFixture f;
        MovablePartController& arm = f.Part("RotatePart");
        for (float value : c.groupValues) {
            Group group;
            group.condition.push_back(Condition{&arm, value});
            f.level.completionConditionGroups.push_back(group);
        }
        // The part's values count when its flag is on, so a case without values switches the
        // part's check off.
        arm.enableCompletionConditions = !c.partValues.empty();
        arm.completionConditions = c.partValues;
        arm.SetYaw(c.yaw);
        EXPECT_EQ(f.level.AreCompletionConditionsMet(), c.solved);
        // The check also leaves its result in this field, which must agree with the returned
        // value.
        EXPECT_EQ(f.level.levelPartsAreInCompletePosition, c.solved);
    }
}

TEST(LevelControllerMoves, EachFinishedMoveCountsDownToZeroAndEndsTheMoves) {
    LevelFixture f;
    // Set after loading, because the ready handler has already turned move limits off.
    f.level.enforcingMoveLimit = true;
    f.level.remainingMoves = 1;
    MovablePartController& arm = f.Part("RotatePart");
    f.level.OnPartMovedByPlayer(arm);
    EXPECT_EQ(f.level.remainingMoves, 0);
    EXPECT_FALSE(f.gm.input.allowPartMovement) << "out of moves";
    // A second finished move arrives with the count already at 0; it must not take the count to
    // -1.
    f.level.OnPartMovedByPlayer(arm);
    EXPECT_EQ(f.level.remainingMoves, 0) << "never below 0";
}

TEST(LevelControllerClear, PartsRiseLeaveAndAreHidden) {
    LevelFixture f;
    MovablePartController& slide = f.Part("SlidePart");
    const glm::vec3 start = slide.transform().position();
    f.level.AnimatePartsOutOfScene(1.0f);
    f.Frames(31);  // 0.5 s and a frame: risen
    EXPECT_NEAR(slide.transform().position().y, 5.0f, 1e-3f);
    // The collider is off once the part has risen, while the part itself is still shown.
    EXPECT_FALSE(slide.meshes.front()->thisCollider->enabled());
    f.Frames(34);  // 1.08 s: moved out
    const glm::vec3 out = slide.transform().position();
    // Height is left out: measured on the ground plane, the part ends 20 units farther from the
    // origin than it started.
    EXPECT_NEAR(glm::length(glm::vec2(out.x, out.z)), glm::length(glm::vec2(start.x, start.z)) + 20.0f, 1e-2f);
    EXPECT_TRUE(slide.gameObject().activeSelf());
    f.Frames(5);  // past 1.1 s
    EXPECT_FALSE(slide.gameObject().activeSelf());
}

// The elements go at once; a portal riding on a part stays with its part until the part goes.
TEST(LevelControllerClear, TurretsHolesAndRootPortalsAreHiddenAtOnce) {
    LevelFixture f("fixtures/ClearAway");
    ASSERT_EQ(f.level.turrets.size(), 1u);
    ASSERT_EQ(f.level.holes.size(), 1u);
    ASSERT_EQ(f.level.portals.size(), 2u);
    auto shown = [&](const char* name) { return f.game.IsShown(name); };
    for (const char* name : {"Turret", "Hole", "RootPortal", "RidingPortal"}) ASSERT_TRUE(shown(name)) << name;
    f.level.AnimatePartsOutOfScene(1.0f);
    EXPECT_FALSE(shown("Turret"));
    EXPECT_FALSE(shown("Hole"));
    EXPECT_FALSE(shown("RootPortal"));
    EXPECT_TRUE(shown("RidingPortal")) << "it leaves with its part";
    // 70 frames are about 1.17 s, past the 1.1 s at which the parts are hidden; the portal goes
    // with its part.
    f.Frames(70);
    EXPECT_FALSE(shown("RidingPortal"));
}

// Conditional gems and bombs are hidden and left out unless the game has its conditional
// features on; the clear-away hides every gem, bomb and waypoint at once.
TEST(LevelControllerInit, GemsBombsAndWaypointsJoinAndConditionalOnesOnlyWhenSwitchedOn) {
    LevelFixture f("fixtures/ElementsOnParts");
    ASSERT_TRUE(f.gm.enableConditionalLevelFeatures) << "forced on when the SDK is ready";
    EXPECT_EQ(f.level.gems.size(), 2u);
    EXPECT_EQ(f.level.bombs.size(), 2u);
    EXPECT_EQ(f.level.waypoints.size(), 2u);
    for (const auto& gem : f.level.gems) EXPECT_EQ(gem->level.get(), &f.level);

    // The switch is read while a level loads, so changing it has no effect on the lists until the
    // level is cleared and loaded again.
    f.gm.enableConditionalLevelFeatures = false;
    f.gm.loading.ClearLevel();
    f.gm.loading.LoadLevel();
    // The removed level's objects last until the end of the frame. Running one here keeps them out
    // of the lookups by name below.
    f.Frames(1);
    LevelController& level = *f.gm.currentLevel;
    EXPECT_EQ(level.gems.size(), 1u);
    EXPECT_EQ(level.bombs.size(), 1u);
    EXPECT_FALSE(f.game.IsShown("ConditionalGem"));
    EXPECT_FALSE(f.game.IsShown("ConditionalBomb"));

    level.AnimatePartsOutOfScene(1.0f);
    for (const char* name : {"RidingGem", "Bomb", "WaypointA", "WaypointB"}) EXPECT_FALSE(f.game.IsShown(name)) << name;
}

TEST(LevelControllerBalls, TurretsTakeTheSchemesColoursInTurnAndAReloadStartsAgain) {
    LevelFixture f("fixtures/TwoTurretsBlocked");
    const glm::vec4 red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    // Three colours for two turrets: the turn wraps at the turret count, giving red, green, red,
    // so blue is not reached.
    f.level.colorScheme.ballColors = {red, green, blue};
    EXPECT_EQ(f.level.GetNextBallColor(), red);
    EXPECT_EQ(f.level.GetNextBallColor(), green);
    EXPECT_EQ(f.level.GetNextBallColor(), red) << "two turrets: the third colour is never used";
    f.gm.loading.ClearLevel();
    f.gm.loading.LoadLevel();
    ASSERT_TRUE(f.gm.currentLevel);
    // The reloaded level has a colour scheme of its own, so the test colours must be set again
    // before the first one is asked for.
    f.gm.currentLevel->colorScheme.ballColors = {red, green, blue};
    EXPECT_EQ(f.gm.currentLevel->GetNextBallColor(), red);
}

TEST(LevelControllerBalls, TwoTurretsShareTheBallsAndFinishingBothWinsAfterTheDelay) {
    LevelFixture f("fixtures/TwoTurretsBlocked");
    ASSERT_EQ(f.level.turrets.size(), 2u);
    f.level.levelCompleteDelay = 3.0f;
    f.level.OnTurretComplete();
    // 240 frames are 4 s, longer than the 3 s delay, so a win wrongly started by the first turret
    // would show here.
    f.Frames(240);
    EXPECT_FALSE(f.gm.play.levelCompleted) << "one turret of two";
    f.level.OnTurretComplete();
    // 180 frames are exactly the 3 s delay and the level is still open; two more frames bring the
    // win.
    f.Frames(180);
    EXPECT_FALSE(f.gm.play.levelCompleted);
    f.Frames(2);
    EXPECT_TRUE(f.gm.play.levelCompleted);
}

TEST(LevelControllerBalls, CapturesEndTheLevelOnceTheCountIsReached) {
    LevelFixture f("fixtures/TurretToHole");
    f.level.ballCount = 2;
    f.level.OnBallCapturedInHole();
    // 400 frames are about 6.7 s, beyond the 6 s delay, which shows that one capture of two has
    // not started the countdown.
    f.Frames(400);
    EXPECT_FALSE(f.gm.play.levelCompleted);
    f.level.OnBallCapturedInHole();
    f.Frames(60 * 6 + 2);
    EXPECT_TRUE(f.gm.play.levelCompleted) << "after the level's delay of 6 s";
}

}  // namespace
}  // namespace ballroute::testing
