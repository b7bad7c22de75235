/*
 * Checks how a gem follows the part beneath it, when its trigger is armed, and what happens from a
 * ball's touch to the gem being counted. The tests switch the mode directly or by deploying the
 * turrets, then step an exact number of frames, because the results depend on how far a movement
 * has got.
 */
#include <gtest/gtest.h>

#include "element_helpers.h"
#include "elements/gem_controller.h"
#include "platform/core/game_object.h"

namespace ballroute::testing {
namespace {

using Mode = GemController::GemBehaviorMode;

// Reads the mesh container, which is what moves when the gem rides, drops or rises.
float BaseHeight(const GemController& gem) { return gem.meshContainerBase->position().y; }

// The shelf's top is at 0.4; the gem stands on it while the player arranges the parts.
TEST(GemRiding, RidesTheShelfAndDropsWhenItSlidesAwayButHoldsStillDuringTheRun) {
    LevelFixture f(kElementsLevel);
    GemController& gem = Named(f.level.gems, "RidingGem");
    MovablePartController& shelf = f.Part("Shelf");
    f.Frames(90);
    EXPECT_NEAR(BaseHeight(gem), 0.4f, 1e-3f);

    shelf.transform().SetPosition(shelf.transform().position() + glm::vec3(3.0f, 0.0f, 0.0f));
    f.Frames(1);
    // With the floor at 0 the gap is 0.4, so one frame gives 0.4 - 0.04 = 0.36. At that rate 90
    // more frames leave well under the 0.001 tolerance.
    EXPECT_NEAR(BaseHeight(gem), 0.36f, 1e-3f) << "a tenth of the gap in one frame";
    f.Frames(90);
    EXPECT_NEAR(BaseHeight(gem), 0.0f, 1e-3f) << "nothing under it: down to the floor";

    gem.SetGemMode(Mode::BallsDeploying);
    const float held = BaseHeight(gem);
    shelf.transform().SetPosition(shelf.transform().position() - glm::vec3(3.0f, 0.0f, 0.0f));
    f.Frames(30);
    EXPECT_EQ(BaseHeight(gem), held) << "armed, it does not follow a part";
}

TEST(GemMode, TheTriggerIsArmedOnlyWhileTheBallsRunAndOtherModesAreIgnored) {
    LevelFixture f(kElementsLevel);
    GemController& gem = Named(f.level.gems, "RidingGem");
    EXPECT_FALSE(gem.trigger->activeSelf());
    f.level.DeployTurrets();
    EXPECT_EQ(gem.currentMode, Mode::BallsDeploying);
    EXPECT_TRUE(gem.trigger->activeSelf());
    // A value the gem does not handle must leave both the mode and the trigger as they were.
    gem.SetGemMode(static_cast<Mode>(7));
    EXPECT_EQ(gem.currentMode, Mode::BallsDeploying);
    EXPECT_TRUE(gem.trigger->activeSelf());
    gem.SetGemMode(Mode::PlayerMovingPieces);
    EXPECT_FALSE(gem.trigger->activeSelf());
}

// The rise is to the height itself: from 0.5 the gem goes to 7, not 7.5. It then bursts and
// counts once, though two balls reach it in the same step.
TEST(GemHit, RisesToItsHeightBurstsAndCountsOnce) {
    LevelFixture f(kElementsLevel);
    GemController& gem = Named(f.level.gems, "RidingGem");
    gem.SetGemMode(Mode::BallsDeploying);
    gem.meshContainerBase->SetPosition(glm::vec3(0.0f, 0.5f, 2.0f));
    const int gemsBefore = f.gm.coins.currentGemCount;
    // Read after the container has been moved, so the balls meet the trigger wherever that left
    // it.
    const glm::vec3 spot = gem.trigger->transform().position();

    BallAt(f.gm, spot);
    BallAt(f.gm, spot + glm::vec3(0.05f, 0.0f, 0.0f));
    f.Frames(2);
    ASSERT_TRUE(gem.hasBeenTriggered);
    EXPECT_FALSE(gem.trigger->activeSelf());
    // 58 frames in all, just short of a second: the gem is almost at 7 but still visible and not
    // yet counted. The 4 frames that follow take it past the end of the rise, where it bursts,
    // hides and is counted.
    f.Frames(56);
    EXPECT_TRUE(gem.gameObject().activeSelf());
    EXPECT_NEAR(BaseHeight(gem), 7.0f, 0.05f);
    EXPECT_EQ(f.gm.coins.currentGemCount, gemsBefore);
    f.Frames(4);
    EXPECT_FALSE(gem.gameObject().activeSelf());
    EXPECT_NEAR(BaseHeight(gem), 7.0f, 1e-4f);
    EXPECT_EQ(f.gm.coins.currentGemCount, gemsBefore + 1);
    ASSERT_FALSE(f.gm.pools.gemPool.empty());
    EXPECT_TRUE(f.gm.pools.gemPool.front()->activeSelf()) << "the burst shows at the gem";
    EXPECT_NEAR(f.gm.pools.gemPool.front()->transform().position().y, 7.0f + 0.4f, 1e-3f);
    // Another second, to catch a late second count from the other ball.
    f.Frames(60);
    EXPECT_EQ(f.gm.coins.currentGemCount, gemsBefore + 1);
}

}  // namespace
}  // namespace ballroute::testing
