// The pools, made at preload and handed out in ring order.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "platform/canvas/image.h"
#include "platform/core/game_object.h"

namespace ballroute::testing {
namespace {

// Checks the pools' sizes, parents and hand-out order once the game is ready, by which time
// preload has filled them.
TEST(GameManagerStartUp, PoolsAreMadeOnceAndHandedOutInRingOrder) {
    GameFixture game({FreshDataDir()});
    game.RunUntilReady();
    GameManager& gm = game.gameManager;
    EXPECT_EQ(gm.pools.ballPool.size(), 300u);
    EXPECT_EQ(gm.pools.gemPool.size(), 5u);
    EXPECT_EQ(gm.pools.bombPool.size(), 5u);
    EXPECT_EQ(gm.pools.coinImages.size(), 61u);
    EXPECT_EQ(gm.pools.endSequenceCoinImages.size(), 20u);
    EXPECT_EQ(gm.pools.sequenceStartSprites.size(), 4u);
    EXPECT_EQ(gm.pools.sequenceEndSprites.size(), 4u);
    // Pooled balls wait inactive and already on their layer; being handed out is what activates
    // them.
    for (const auto& ball : gm.pools.ballPool) {
        ASSERT_TRUE(ball);
        EXPECT_FALSE(ball->activeSelf());
        EXPECT_EQ(ball->layer(), 10);
    }
    EXPECT_EQ(&gm.pools.coinImages[0]->transform().parent()->gameObject(),
              game.engine.scene().Find("coinImageContainer"));
    EXPECT_EQ(&gm.pools.endSequenceCoinImages[0]->transform().parent()->gameObject(), gm.panelHUD.get());

    platform::GameObject* first = gm.pools.GetNextBallFromPool();
    EXPECT_TRUE(first->activeSelf());
    // The first call and these 299 use up all 300 balls. None is given back in between, so the
    // next call must reuse the oldest one although it is still active.
    for (int i = 1; i < 300; ++i) gm.pools.GetNextBallFromPool();
    EXPECT_EQ(gm.pools.GetNextBallFromPool(), first) << "the 301st ball is the first again";

    // This call and the four after it go once round the ring of 5, so the particle call, which
    // draws from the same ring, lands on the first gem again.
    platform::GameObject* firstGem = gm.pools.GetNextGemFromPool();
    for (int i = 1; i < 5; ++i) gm.pools.GetNextGemFromPool();
    gm.pools.ActivateGemHitParticlesAtPosition({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(firstGem->transform().position(), glm::vec3(1.0f, 2.0f, 3.0f)) << "a sixth hit restarts the first effect";
}

}  // namespace
}  // namespace ballroute::testing
