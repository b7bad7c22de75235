/*
 * Checks what a ball reaching an armed bomb does to the bomb, the balls nearby and the level, both
 * when the game accepts the hit and when it refuses it. Each test builds its own Armed, puts balls
 * at the bomb's trigger and steps a few frames before reading the outcome.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "element_helpers.h"
#include "elements/bomb_controller.h"
#include "platform/canvas/text.h"
#include "platform/core/game_object.h"

namespace ballroute::testing {
namespace {

// The fixture is declared before the reference because the bomb is looked up in its level, and the
// reference is valid only as long as the fixture lives.
struct Armed {
    LevelFixture f{kElementsLevel};
    BombController& bomb = Named(f.level.bombs, "Bomb");
    Armed() {
        f.gm.play.goButtonPressed = true;
        f.level.DeployTurrets();
    }
};

TEST(BombHit, BlowsTheBallsAwayHidesTheBombAndFailsTheLevel) {
    Armed a;
    const glm::vec3 spot = a.bomb.trigger->transform().position();
    BallAt(a.f.gm, spot);
    BallController& bystander = BallAt(a.f.gm, spot + glm::vec3(-2.0f, 0.0f, 0.0f));
    a.f.Frames(3);
    EXPECT_TRUE(a.bomb.hasBeenTriggered);
    EXPECT_FALSE(a.bomb.gameObject().activeSelf());
    EXPECT_TRUE(a.f.gm.play.levelFailed);
    EXPECT_EQ(a.f.gm.play.failSubText->text, "You hit a bomb");
    EXPECT_LT(bystander.rb->velocity().x, -0.1f) << "thrown away from the bomb";
    ASSERT_FALSE(a.f.gm.pools.bombPool.empty());
    EXPECT_TRUE(a.f.gm.pools.bombPool.front()->activeSelf());
}

// With the parts in a solved position at Go the game refuses the hit: the bomb stays, stops
// spinning and its trigger is spent, and the level runs on.
TEST(BombHit, ARefusedHitLeavesTheBombInertAndTheLevelRunning) {
    Armed a;
    a.f.level.levelPartsAreInCompletePosition = true;
    BallAt(a.f.gm, a.bomb.trigger->transform().position());
    a.f.Frames(3);
    EXPECT_TRUE(a.bomb.hasBeenTriggered);
    EXPECT_TRUE(a.bomb.gameObject().activeSelf());
    EXPECT_FALSE(a.bomb.trigger->activeSelf());
    EXPECT_FALSE(a.f.gm.play.levelFailed);
    // Sampled after the hit, so an exact match ten frames later means that the spin has ended.
    const glm::quat turned = a.bomb.mesh->rotation();
    a.f.Frames(10);
    EXPECT_EQ(a.bomb.mesh->rotation(), turned);
    a.bomb.SetBombMode(BombController::BombBehaviorMode::BallsDeploying);
    EXPECT_FALSE(a.bomb.trigger->activeSelf()) << "spent for good";
}

}  // namespace
}  // namespace ballroute::testing
