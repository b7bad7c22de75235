// The coin and gem counters.
#include <gtest/gtest.h>

#include "platform/canvas/text.h"
#include "win_scenario.h"

namespace ballroute::testing {
namespace {

TEST(GameManagerWinSequence, AddedWinningsAreStoredAtOnce) {
    const auto dir = FreshDataDir();
    // Stored before the game starts, so the counter begins at 5. The call below must bring store,
    // count and label to 5 + 20 = 25 with no frame run in between.
    Store(dir, {{"CoinCount", 5}});
    GameFixture game({dir});
    game.RunUntilReady();
    game.gameManager.coins.AddCoinWinnings(20);
    EXPECT_EQ(game.settings().GetInt("CoinCount"), 25);
    EXPECT_EQ(game.gameManager.coins.GetEarnedCoinCount(), 25);
    EXPECT_EQ(game.gameManager.coins.coinCountText->text, "25");
}

}  // namespace
}  // namespace ballroute::testing
