// [SkinShop] Skins and the shop on the real game manager and main scene: buying and choosing with
// each currency, how the chosen skins dress a level (and why a bonus level does not), the stored
// state across restarts and after a damaged store, the random unlock, the shop's videos, the
// stopped clock and the currency cheat.
#include <gtest/gtest.h>

#include <string>

#include "elements/ball_controller.h"
#include "elements/hole_controller.h"
#include "flow/game_manager.h"
#include "level/level_controller.h"
#include "level/movable_part_controller.h"
#include "level/movable_part_mesh_controller.h"
#include "platform/canvas/image.h"
#include "platform/canvas/outline.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/text.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/services/desktop_ad_network.h"
#include "skins/skin_select_button_controller.h"
#include "skins/tab_container_controller.h"
#include "skins/tab_controller.h"
#include "../level/level_fixture.h"
#include "win_scenario.h"

namespace ballroute::testing {
namespace {

using platform::AdMode;
using State = SkinSelectButtonController::ButtonState;
using SkinType = SkinController::SkinType;

// These numbers serve both as the suffix of the tab buttons' names and as the index the tab
// container reports.
constexpr int kTabFloor = 0;
constexpr int kTabParts = 1;
constexpr int kTabBalls = 2;

// The grid has one set of cells that is bound to the active tab's catalogue, so the same index
// means another skin after a tab change. The bounds check also turns a -1 from FindSkin into an
// exception.
SkinSelectButtonController& Cell(GameManager& gm, int index) { return *gm.shop.skinSelectButtons.at(index); }

// Goes through the real buttons. A press of the tab that is already active does not bind the grid
// again, so a test that needs fresh cells has to visit another tab first.
void OpenOnTab(GameFixture& game, int tab) {
    game.Press("skinsButton");
    game.Press("Tab" + std::to_string(tab));
}

// Reads the catalogue itself and so works whichever tab the grid shows.
const SkinController& Skin(GameManager& gm, SkinType type, int index) { return gm.shop.Catalogue(type).at(index); }

// Looks at the first ball of the pool, whether in play or not, so a test can check the look
// without firing a turret.
const platform::Material& BallLook(GameManager& gm) {
    return *gm.pools.ballPool.front()->GetComponent<BallController>()->mesh->sharedMaterial;
}

// Needs a loaded level with at least one part. The material belongs to the current level's mesh,
// so it has to be fetched again after a reload.
const platform::Material& PartLook(GameManager& gm) {
    const MovablePartController& part = *gm.currentLevel->levelParts.front();
    return *part.meshes.front()->gameObject().GetComponent<platform::MeshRenderer>()->sharedMaterial;
}

// The first catalogue entry after the default whose currency and price match.
int FindSkin(GameManager& gm, SkinType type, SkinController::Currency currency) {
    const auto& skins = gm.shop.Catalogue(type);
    // Starts at 1 because entry 0 is the default. The currency is compared and skins still to come
    // are passed over; whether the player can pay is left to the caller.
    for (std::size_t i = 1; i < skins.size(); ++i)
        if (skins[i].currency == currency && !skins[i].ComingSoon) return static_cast<int>(i);
    // No match; used as an index, this makes Cell and Skin throw.
    return -1;
}

TEST(SkinShop, AFreshInstallShowsTheDefaultLooksAndEveryDefaultCellAsChosen) {
    GameFixture game({FreshDataDir()});
    GameManager& gm = game.gameManager;
    game.RunUntilReady();
    const ColorScheme& scheme = gm.GetCurrentColorScheme();
    EXPECT_EQ(gm.floor->sharedMaterial->mainTexture, Skin(gm, SkinType::Floor, 0).skinMaterial->mainTexture);
    // The default floor is the default entry's texture tinted with the level's colour scheme, so
    // texture and colour are checked against different sources.
    EXPECT_EQ(gm.floor->sharedMaterial->color, scheme.floorColor);
    EXPECT_EQ(PartLook(gm).color, scheme.partsColor);
    EXPECT_EQ(BallLook(gm).mainTexture, nullptr);
    for (int tab : {kTabFloor, kTabParts, kTabBalls}) {
        SCOPED_TRACE(tab);
        OpenOnTab(game, tab);
        EXPECT_EQ(Cell(gm, 0).buttonState, State::Selected);
        EXPECT_FALSE(Cell(gm, 0).priceContainerImage->gameObject().activeSelf()) << "the default shows no price";
    }
}

// A purchase spends and grants in one commit: a kill at any write finds the coins and the skin
// both as before or both as after. The skin dresses the level at once.
TEST(SkinShop, ABuyPaysGrantsAndChoosesTogetherAndDressesTheLevel) {
    const auto dir = FreshDataDir();
    // The coins are stored before the game starts, so it reads them like the savings of an earlier
    // session.
    Store(dir, {{"CoinCount", 1000}});
    GameFixture game({dir});
    GameManager& gm = game.gameManager;
    game.RunUntilReady();

    const int ball = FindSkin(gm, SkinType::Ball, SkinController::Currency::Coin);
    // The price comes from the catalogue, so the expected sums below follow a price change as long
    // as the 1000 coins suffice.
    const int price = Skin(gm, SkinType::Ball, ball).price;
    OpenOnTab(game, kTabBalls);
    // Checks the starting point: the skin is affordable and not yet owned, so the press below is a
    // purchase and not a mere choice.
    ASSERT_EQ(Cell(gm, ball).buttonState, State::Unaquired);
    {
        const std::string acquired = "SkinAcquired_b_" + std::to_string(ball);
        // Watches the four keys that a purchase changes: the coins, the ownership, the current
        // skin and the last selected one. The block confines the watch to this one press.
        StoredAtEveryWrite watch(game, dir, {"CoinCount", acquired, "CurrentSkinID_b", "LastSelectedBallSkinID"});
        game.Press("SkinButton" + std::to_string(ball));
        ExpectOnlyBeforeOrAfter(watch, {{"CoinCount", 1000 - price},
                                        {acquired, 1},
                                        {"CurrentSkinID_b", ball},
                                        {"LastSelectedBallSkinID", ball}});
    }
    // The store is settled by now; the count in memory and the text in the shop have to agree with
    // it.
    EXPECT_EQ(gm.coins.currentCoinCount, 1000 - price);
    EXPECT_EQ(gm.shop.skinsUiCoinCountText->text, std::to_string(1000 - price));
    EXPECT_EQ(Cell(gm, ball).buttonState, State::Selected);
    // The default loses the selection but stays owned, so choosing it again costs nothing.
    EXPECT_EQ(Cell(gm, 0).buttonState, State::Aquired);
    EXPECT_EQ(BallLook(gm).mainTexture, Skin(gm, SkinType::Ball, ball).skinMaterial->mainTexture);

    // Parts: the movable parts and the holes drawn in the parts' colour wear the skin untinted.
    const int part = FindSkin(gm, SkinType::Part, SkinController::Currency::Coin);
    game.Press("Tab1");
    game.Press("SkinButton" + std::to_string(part));
    game.Press("SkinsCloseButton");
    game.engine.RunFixedFrames(1);
    const auto& skin = Skin(gm, SkinType::Part, part).skinMaterial;
    // Compares addresses and not colours: the part has to wear the catalogue's own material, since
    // a tinted copy would have another address.
    EXPECT_EQ(&PartLook(gm), skin.get());
    gm.loading.ReloadLevel();
    game.engine.RunFixedFrames(1);
    EXPECT_EQ(&PartLook(gm), skin.get()) << "a new level wears it too";
    // Empty hole slots and holes without a HoleMesh are passed over. For the others only the
    // texture is compared.
    for (const auto& hole : gm.currentLevel->holes)
        if (hole && hole->HoleMesh) {
            EXPECT_EQ(hole->HoleMesh->sharedMaterial->mainTexture, skin->mainTexture);
        }

}

// The turrets release the balls in the ball skin's own colours, not in theirs.
TEST(SkinShop, BallsInPlayKeepTheBallSkinsOwnLook) {
    const auto dir = FreshDataDir();
    // The skin is stored as owned, current and last selected, which is the state a purchase leaves
    // behind.
    Store(dir, {{"CurrentSkinID_b", 2}, {"SkinAcquired_b_2", 1}, {"LastSelectedBallSkinID", 2}});
    LevelFixture f("standard/Level8", dir);
    const platform::Material& skin = *f.gm.shop.Catalogue(SkinType::Ball).at(2).skinMaterial;
    f.level.DeployTurrets();
    int released = 0;
    // Stops at the end of the first frame that has a ball in play and checks each active ball of
    // that frame. The limit of 600 frames, ten seconds, keeps a turret that does not fire from
    // hanging the test.
    for (int frame = 0; frame < 600 && released == 0; ++frame) {
        f.Frames(1);
        for (const auto& object : f.gm.pools.ballPool) {
            if (!object->activeSelf()) continue;
            ++released;
            const platform::Material& look = *object->GetComponent<BallController>()->mesh->sharedMaterial;
            EXPECT_EQ(look.mainTexture, skin.mainTexture);
            EXPECT_EQ(look.color, skin.color);
        }
    }
    // Without a released ball the comparisons above would not have run at all, and the test would
    // pass without proving anything.
    EXPECT_GT(released, 0);
}

TEST(SkinShop, EachCellShowsWhetherItsSkinCanBeHadAndAnUnaffordableOneOnlyShakes) {
    const auto dir = FreshDataDir();
    // 120 coins and no gems split the catalogue: some coin skins are in reach and some are not,
    // and no gem skin can be paid for.
    Store(dir, {{"CoinCount", 120}, {"GemCount", 0}});
    GameFixture game({dir});
    GameManager& gm = game.gameManager;
    game.RunUntilReady();
    auto& ads = game.engine.system<platform::DesktopAdNetwork>();
    OpenOnTab(game, kTabFloor);
    const auto& floors = gm.shop.Catalogue(SkinType::Floor);
    for (bool videoReady : {true, false}) {
        ads.SetMode(videoReady ? AdMode::Reward : AdMode::Unavailable);
        // Pressing the active tab does nothing, so the test goes to the parts and back to bind the
        // floor cells anew. Only then do they take the changed video availability into account.
        game.Press("Tab1");
        game.Press("Tab0");
        for (std::size_t i = 1; i < floors.size(); ++i) {
            const SkinController& skin = floors[i];
            const SkinSelectButtonController& cell = Cell(gm, static_cast<int>(i));
            SCOPED_TRACE("cell " + std::to_string(i) + (videoReady ? ", video ready" : ", no video"));
            // Works out the state from the rules: out of reach unless a coin price is at most 120
            // or a video is ready. ComingSoon is tested first because it overrides both.
            State expected = State::Unaquirable;
            if (skin.ComingSoon) expected = State::ComingSoon;
            else if (skin.currency == SkinController::Currency::Coin && skin.price <= 120) expected = State::Unaquired;
            else if (skin.currency == SkinController::Currency::RewardVideo && videoReady) expected = State::Unaquired;
            EXPECT_EQ(cell.buttonState, expected);
            // The random unlock may draw only from skins that could be had right now, so the flag
            // has to follow the state exactly.
            EXPECT_EQ(cell.isAvailableForRandomSelection, expected == State::Unaquired);
            EXPECT_EQ(cell.comingSoonText->gameObject().activeSelf(), skin.ComingSoon);
            // An entry still to come shows its own text in place of a price, so the price checks
            // do not apply to it.
            if (skin.ComingSoon) continue;
            const std::string price = skin.currency == SkinController::Currency::RewardVideo ? "FREE" : std::to_string(skin.price);
            EXPECT_EQ(cell.priceText->text, price);
            // Indexed by the enum's value, so the order here has to match the order of the
            // currencies: coin, gem, video.
            const char* icon[] = {"coin", "gem", "video"};
            EXPECT_EQ(cell.priceCoinImage->sprite, icon[static_cast<int>(skin.currency)]);
            // The gem icon is drawn at one and a half times the size of the other two.
            EXPECT_EQ(cell.priceCoinImage->transform().localScale().x,
                      skin.currency == SkinController::Currency::Gem ? 1.5f : 1.0f);
            EXPECT_EQ(cell.skinIcon->color.a, expected == State::Unaquirable ? 0.5f : 1.0f);
        }
    }

    const int dear = static_cast<int>(floors.size()) - 3;  // the dearest coin skin, before the two to come
    // Guards the index arithmetic above: if the end of the catalogue changed, the press might buy
    // the skin and the shake would not be tested.
    ASSERT_EQ(Cell(gm, dear).buttonState, State::Unaquirable);
    auto& rect = *Cell(gm, dear).gameObject().GetComponent<platform::RectTransform>();
    const glm::vec2 rest = rect.anchoredPosition();
    game.Press("SkinButton" + std::to_string(dear));
    // Six frames, a tenth of a second, catch the cell in the middle of its shake. After 30 more it
    // has to be back exactly at its resting place, or repeated presses would shift it bit by bit.
    game.engine.RunFixedFrames(6);
    EXPECT_NE(rect.anchoredPosition().x, rest.x) << "the cell shakes sideways, on real time while the clock stands";
    EXPECT_EQ(rect.anchoredPosition().y, rest.y);
    game.engine.RunFixedFrames(30);
    EXPECT_EQ(rect.anchoredPosition(), rest);
    // The refused press neither spends coins nor marks the skin as owned.
    EXPECT_EQ(gm.coins.currentCoinCount, 120);
    EXPECT_EQ(game.settings().GetInt("SkinAcquired_f_" + std::to_string(dear)), 0);
}

TEST(SkinShop, ChoosingAnOwnedSkinMovesTheWideOutlineToIt) {
    const auto dir = FreshDataDir();
    Store(dir, {{"SkinAcquired_f_2", 1}, {"CurrentSkinID_f", 2}, {"LastSelectedFloorSkinID", 2}});
    GameFixture game({dir});
    GameManager& gm = game.gameManager;
    game.RunUntilReady();
    OpenOnTab(game, kTabFloor);
    // Fetches the outline of the cell's main button; the width tells a chosen skin (10) from one
    // that is merely owned (5).
    auto outline = [&](int i) { return Cell(gm, i).mainButton->gameObject().GetComponent<platform::Outline>(); };
    EXPECT_EQ(Cell(gm, 2).buttonState, State::Selected);
    EXPECT_EQ(outline(2)->effectDistance.x, 10.0f);
    game.Press("SkinButton0");
    EXPECT_EQ(Cell(gm, 0).buttonState, State::Selected);
    EXPECT_EQ(outline(0)->effectDistance, glm::vec2(10.0f));
    EXPECT_EQ(Cell(gm, 2).buttonState, State::Aquired);
    // The outline narrows but stays on, which marks the skin as still owned.
    EXPECT_TRUE(outline(2)->enabled());
    EXPECT_EQ(outline(2)->effectDistance, glm::vec2(5.0f));
    EXPECT_EQ(game.settings().GetInt("CurrentSkinID_f"), 0);
    // The default floor has no texture, so a null here shows that the level changed at once, while
    // the shop is still open.
    EXPECT_EQ(gm.floor->sharedMaterial->mainTexture, nullptr);
}

TEST(SkinShop, ABonusLevelShowsTheDefaultLooksAndNoShopButton) {
    const auto dir = FreshDataDir();
    // The progress count makes the game start on a bonus level, and all three kinds have a chosen
    // skin, so each has something that the level must leave off.
    Store(dir, {{"BonusLevelProgressCount", 5},
                {"CurrentSkinID_f", 1}, {"SkinAcquired_f_1", 1},
                {"CurrentSkinID_p", 1}, {"SkinAcquired_p_1", 1}, {"LastSelectedPartSkinID", 1},
                {"CurrentSkinID_b", 1}, {"SkinAcquired_b_1", 1}});
    GameFixture game({dir});
    GameManager& gm = game.gameManager;
    game.RunUntilReady();
    // The rest would be meaningless on an ordinary level, so the test stops here if the stored
    // count no longer leads to a bonus level.
    ASSERT_TRUE(gm.loading.playingBonusLevel);
    const ColorScheme& scheme = gm.GetCurrentBonusLevelColorScheme();
    EXPECT_EQ(gm.floor->sharedMaterial->mainTexture, nullptr);
    EXPECT_EQ(gm.floor->sharedMaterial->color, scheme.floorColor);
    EXPECT_EQ(PartLook(gm).color, scheme.partsColor);
    EXPECT_EQ(BallLook(gm).mainTexture, nullptr);
    // The pooled balls start with the first colour of the bonus scheme, although a ball skin is
    // stored as chosen.
    EXPECT_EQ(BallLook(gm).color, scheme.ballColors.front());
    EXPECT_FALSE(gm.IsBallUsingSkin()) << "turrets colour the balls as ever";
    EXPECT_FALSE(game.IsShown("skinsButton"));
}

// A store from a longer catalogue, or damaged, must not index past the catalogue: the default is
// shown and the store mended, so the next start reads sound values.
TEST(SkinShop, AStoredIndexThatNamesNoSkinFallsBackToTheDefaultAndIsMended) {
    const auto dir = FreshDataDir();
    // Covers both ways out of range: 99, 12 and 40 lie past the end of their catalogues, -4 and -1
    // before the start.
    Store(dir, {{"CurrentSkinID_f", 99}, {"CurrentSkinID_p", -4}, {"CurrentSkinID_b", 12},
                {"LastSelectedPartSkinID", 40}, {"LastSelectedBallSkinID", -1}});
    GameFixture game({dir});
    GameManager& gm = game.gameManager;
    game.RunUntilReady();
    // The fallback of -7 tells a missing key from a mended one: 0 is read only if the game has
    // really written 0.
    for (const char* key : {"CurrentSkinID_f", "CurrentSkinID_p", "CurrentSkinID_b", "LastSelectedPartSkinID",
                            "LastSelectedBallSkinID"})
        EXPECT_EQ(game.settings().GetInt(key, -7), 0) << key;
    EXPECT_FALSE(gm.IsPartUsingSkin());
    EXPECT_EQ(PartLook(gm).color, gm.GetCurrentColorScheme().partsColor);
    EXPECT_EQ(BallLook(gm).mainTexture, nullptr);
}

// 350 coins and a price of 300 leave 50 whatever the won skin's own price; the price then grows
// by 50. With nothing to win in the tab the unlock takes nothing.
TEST(SkinShop, TheRandomUnlockTakesItsPriceOnlyWhenThereIsACandidate) {
    const auto dir = FreshDataDir();
    Store(dir, {{"CoinCount", 350}});
    GameFixture game({dir});
    GameManager& gm = game.gameManager;
    game.RunUntilReady();
    // Without videos the video skins are out, and a new install has no gems, so the candidates are
    // the coin skins that 350 coins can buy.
    game.engine.system<platform::DesktopAdNetwork>().SetMode(AdMode::Unavailable);
    OpenOnTab(game, kTabBalls);
    int candidates = 0;
    for (const auto& cell : gm.shop.skinSelectButtons) candidates += cell->isAvailableForRandomSelection ? 1 : 0;
    // With two or more candidates there is a real choice to make; the test after this one covers a
    // single candidate.
    ASSERT_GE(candidates, 2);

    game.Press("skinsUiUnlockRandomButton");
    EXPECT_TRUE(gm.shop.preventSkinsUiFromClosing);
    game.Press("SkinsCloseButton");
    EXPECT_TRUE(game.IsShown("skinsUiPanel")) << "the shop stays open while the unlock runs";
    game.engine.RunFixedFrames(60);
    game.Press("skinsUiUnlockRandomButton");  // refused: one unlock at a time
    // 220 frames since the first press, more than three and a half seconds, let the highlight
    // steps finish before the result is read.
    game.engine.RunFixedFrames(160);
    EXPECT_FALSE(gm.shop.randomSkinSelectionInProgress);
    // 350 - 300 = 50. The refused second press took nothing, and the price of the won skin was not
    // charged on top.
    EXPECT_EQ(gm.coins.currentCoinCount, 50);
    EXPECT_EQ(game.settings().GetInt("CoinCount"), 50);
    // The draw is random, so the test reads the winner from the store and follows it; only the
    // default, index 0, is ruled out.
    const int won = game.settings().GetInt("CurrentSkinID_b");
    EXPECT_GE(won, 1);
    EXPECT_EQ(game.settings().GetInt("SkinAcquired_b_" + std::to_string(won)), 1);
    EXPECT_EQ(Cell(gm, won).buttonState, State::Selected);
    EXPECT_EQ(game.settings().GetInt("RandomPurchaseCount"), 1);
    // The next price follows from the stored count of purchases: 300 for the first unlock, then
    // 350 after one.
    EXPECT_EQ(gm.shop.nextRandomUnlockAmount, 350);
    EXPECT_EQ(gm.shop.skinsUnlockRandomButtonCoinCountText->text, "350");

    // Every ball skin owned: no candidate, so 400 coins buy nothing.
    game.Press("SkinsCloseButton");
    // 400 coins cover the new price of 350, so a lack of coins cannot be the reason why nothing is
    // bought.
    stored::Write(game.settings(), stored::kCoinCount, 400);
    for (std::size_t i = 1; i < gm.shop.Catalogue(SkinType::Ball).size(); ++i)
        game.settings().SetInt("SkinAcquired_b_" + std::to_string(i), 1);
    // The values were written straight into the store; the reload makes the game take over the new
    // coin count before the shop opens again.
    gm.loading.ReloadLevel();
    OpenOnTab(game, kTabBalls);
    game.Press("skinsUiUnlockRandomButton");
    game.engine.RunFixedFrames(200);
    EXPECT_EQ(gm.coins.currentCoinCount, 400);
    EXPECT_EQ(game.settings().GetInt("RandomPurchaseCount"), 1);
    // An unlock that finds no candidate must not leave the shop locked open.
    EXPECT_FALSE(gm.shop.preventSkinsUiFromClosing);
}

TEST(SkinShop, ARandomUnlockAmongOneCandidateGrantsItAfterItsHighlightSteps) {
    const auto dir = FreshDataDir();
    // Exactly the price of the first unlock, so the test also covers paying with the last coin.
    Store(dir, {{"CoinCount", 300}});
    GameFixture game({dir});
    GameManager& gm = game.gameManager;
    game.RunUntilReady();
    game.engine.system<platform::DesktopAdNetwork>().SetMode(AdMode::Unavailable);
    // Only the cheapest ball skin (100) stays to be had.
    const auto& balls = gm.shop.Catalogue(SkinType::Ball);
    int only = -1;
    for (std::size_t i = 1; i < balls.size(); ++i) {
        // Keeps the first coin skin within 300 coins and marks all the others as owned, which
        // leaves one candidate whatever the order of the catalogue.
        if (balls[i].currency == SkinController::Currency::Coin && balls[i].price <= 300 && only < 0) only = static_cast<int>(i);
        else game.settings().SetInt("SkinAcquired_b_" + std::to_string(i), 1);
    }
    OpenOnTab(game, kTabBalls);
    game.Press("skinsUiUnlockRandomButton");
    auto* outline = Cell(gm, only).mainButton->gameObject().GetComponent<platform::Outline>();
    // Ten frames in, the unlock is still running, so the outline seen here belongs to the
    // highlight and not to a finished purchase.
    game.engine.RunFixedFrames(10);
    EXPECT_TRUE(outline->enabled()) << "the one candidate is highlighted";
    game.engine.RunFixedFrames(180);
    EXPECT_EQ(game.settings().GetInt("CurrentSkinID_b"), only);
    // 300 - 300 = 0: the unlock's price is all that is charged, and the skin's own price is not
    // added.
    EXPECT_EQ(gm.coins.currentCoinCount, 0);
}

// The shop's videos: two coin videos pay 200 each, one closed early pays nothing; a skin video
// grants its skin, and a reply for the default entry grants nothing. The shop keeps the clock
// stopped after each.
TEST(SkinShop, TheShopsVideosPayTheirRewardsAndTheShopKeepsTheClockStopped) {
    GameFixture game({FreshDataDir()});
    GameManager& gm = game.gameManager;
    int replies = 0;
    // Counts replies whatever their value, so a video without a reward can be waited for in the
    // same way as one with.
    gm.rewards.rewardVideoReplied.Subscribe([&](bool) { ++replies; });
    game.RunUntilReady();
    auto& ads = game.engine.system<platform::DesktopAdNetwork>();
    // Follows one video from its start to its reply: wait until it shows, wait for the end card
    // unless it is closed early, close it, then wait for a reply newer than those already counted.
    auto watch = [&](bool closeEarly) {
        const int before = replies;
        ASSERT_TRUE(RunUntil(game, [&] { return ads.isShowing(); }, 10));
        if (!closeEarly) {
            ASSERT_TRUE(RunUntil(game, [&] { return ads.isOnEndCard(); }));
        }
        ads.CloseVideo();
        // A close without a reward is answered only after a wait of more than a second for a late
        // one, so the reply cannot be expected at once.
        ASSERT_TRUE(RunUntil(game, [&] { return replies > before; }, 120));
    };
    OpenOnTab(game, kTabParts);
    for (int video = 0; video < 2; ++video) {
        game.Press("AddCoinsButton");
        EXPECT_EQ(gm.rewards.rewardedVideoType, "Shop_Money");
        watch(false);
        // Checked after the reply, when the video is over but the shop is still open and has to
        // keep the level standing.
        EXPECT_EQ(game.engine.clock().timeScale(), 0.0f);
    }
    EXPECT_EQ(game.settings().GetInt("CoinCount"), 400);
    game.Press("AddCoinsButton");
    watch(true);
    // Two videos at 200 make 400; the third, closed before its end card, leaves both the store and
    // the text in the shop unchanged.
    EXPECT_EQ(game.settings().GetInt("CoinCount"), 400);
    EXPECT_EQ(gm.shop.skinsUiCoinCountText->text, "400");

    // Looks the skin up by currency, so the test does not depend on its place in the catalogue.
    const int videoSkin = FindSkin(gm, SkinType::Part, SkinController::Currency::RewardVideo);
    game.Press("SkinButton" + std::to_string(videoSkin));
    EXPECT_EQ(gm.rewards.rewardedVideoType, "Shop_Skin");
    watch(false);
    EXPECT_EQ(game.settings().GetInt("CurrentSkinID_p"), videoSkin);
    EXPECT_EQ(game.settings().GetInt("SkinAcquired_p_" + std::to_string(videoSkin)), 1);

    // Goes back to the default first. If the reply below granted something, the current skin would
    // no longer be 0.
    game.Press("SkinButton0");
    // Called directly, because the default is owned and a press of its cell would choose it
    // without starting a video.
    gm.shop.MakeRvSkinPurchase(0);
    watch(false);
    EXPECT_EQ(game.settings().GetInt("CurrentSkinID_p"), 0) << "a reply for the default entry grants nothing";

    ads.SetMode(AdMode::Unavailable);
    game.Press("AddCoinsButton");
    // The type was cleared after the last reply; that it is still empty shows that the press
    // started no request.
    EXPECT_EQ(gm.rewards.rewardedVideoType, "") << "no video, no press";
    game.Press("SkinsCloseButton");
    // The clock starts again only when the shop closes.
    EXPECT_EQ(game.engine.clock().timeScale(), 1.0f);
}

TEST(SkinShop, TheShopStopsTheClockAndItsTitleHeldLongerThanEightSecondsPaysOnce) {
    GameFixture game({FreshDataDir()});
    GameManager& gm = game.gameManager;
    game.RunUntilReady();
    game.Press("skinsButton");
    EXPECT_EQ(game.engine.clock().timeScale(), 0.0f);
    EXPECT_TRUE(gm.settingsPanel.popupOpen) << "touches on the level are ignored";
    // Calls the touch handlers directly and lets frames of a sixtieth of a second pass between
    // them. The game clock stands while the shop is open, so the hold has to be measured in real
    // time.
    auto hold = [&](int frames) {
        gm.shop.OnSkinPanelTitleTouchStart();
        game.engine.RunFixedFrames(frames);
        gm.shop.OnSkinPanelTitleTouchStop();
    };
    hold(470);
    EXPECT_EQ(gm.coins.currentCoinCount, 0) << "7.8 s is not enough";
    // 490 frames are about 8.2 s and pass the limit of eight, while the 470 before them were about
    // 7.8 s.
    hold(490);
    EXPECT_EQ(gm.coins.currentCoinCount, 5000);
    EXPECT_EQ(gm.coins.currentGemCount, 50);
    // A second release without a new touch must not pay again, so releasing has to end the hold.
    gm.shop.OnSkinPanelTitleTouchStop();
    EXPECT_EQ(game.settings().GetInt("CoinCount"), 5000) << "once per hold";
    EXPECT_EQ(game.settings().GetInt("GemCount"), 50);
    game.Press("SkinsCloseButton");
    EXPECT_EQ(game.engine.clock().timeScale(), 1.0f);
    EXPECT_FALSE(gm.settingsPanel.popupOpen);
    // The badge has to follow the new coin count as soon as the shop is closed.
    EXPECT_TRUE(game.IsShown("HudAlertImage")) << "5000 coins afford a skin";
}

// The badge counts coin and gem skins (never video skins) and points the shop at the first
// catalogue, floor, parts, balls, that holds one the player can afford.
TEST(SkinShop, TheBadgeAnnouncesAnAffordableSkinAndPicksItsCatalogue) {
    struct Case {
        const char* what;
        int coins;
        int gems;
        bool badge;
        int tab;
    };
    // Each amount just reaches a price. 100 coins buy a part and also a ball, and parts win
    // because they come first; at 150 a floor is in reach and takes precedence. With nothing
    // affordable the floor tab stays active.
    const Case cases[] = {
        {"nothing to spend, videos ready", 0, 0, false, 0},
        {"15 gems buy a floor", 0, 15, true, kTabFloor},
        {"100 coins buy parts before any floor", 100, 0, true, kTabParts},
        {"150 coins buy a floor", 150, 0, true, kTabFloor},
    };
    const auto base = FreshDataDir();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has a folder and a game of its own, so the coins of one case cannot reach the
        // next.
        const auto dir = base / std::to_string(n++);
        Store(dir, {{"CoinCount", c.coins}, {"GemCount", c.gems}});
        GameFixture game({dir});
        GameManager& gm = game.gameManager;
        game.RunUntilReady();
        EXPECT_EQ(game.IsShown("HudAlertImage"), c.badge);
        EXPECT_EQ(gm.shop.skinTabsContainer->GetActiveSkinTabIndex(), c.tab);
    }
}

TEST(SkinShop, TheProgressBarFillsTowardsTheCheapestCoinSkinStillToBuy) {
    GameFixture game({FreshDataDir()});
    GameManager& gm = game.gameManager;
    game.RunUntilReady();
    SkinShop& shop = gm.shop;
    // On a new install the target is the price of the cheapest coin skin in the three catalogues
    // together.
    EXPECT_EQ(shop.GetCurrentSkinProgressTarget(), 100);
    // Set by hand to get an easy ratio: 40 coins of 50 fill the bar to 0.8. Below the target the
    // unlock image keeps the background colour.
    shop.skinProgressTarget = 50;
    gm.coins.SetCoinCount(40);
    EXPECT_FLOAT_EQ(shop.skinProgressFillImage->fillAmount, 0.8f);
    EXPECT_EQ(shop.skinProgressUnlockImage->color, shop.skinProgressBackgroundColor);

    // Marks the whole of all three catalogues as owned, building each key from the type's code, as
    // in SkinAcquired_b_1.
    for (SkinType type : {SkinType::Floor, SkinType::Part, SkinType::Ball})
        for (std::size_t i = 1; i < shop.Catalogue(type).size(); ++i)
            game.settings().SetInt(std::string("SkinAcquired_") + std::string(SkinController::TypeCodeOf(type)) + "_" +
                                       std::to_string(i),
                                   1);
    // The ownership was written straight into the settings, so the target has to be worked out
    // again before the bar is refreshed.
    shop.skinProgressTarget = shop.GetCurrentSkinProgressTarget();
    EXPECT_EQ(shop.skinProgressTarget, 0) << "no coin skin left";
    // Setting the count again redraws the bar. A target of 0 has to give a full bar in the fill
    // colour and must not be used as a divisor.
    gm.coins.SetCoinCount(40);
    EXPECT_FLOAT_EQ(shop.skinProgressFillImage->fillAmount, 1.0f);
    EXPECT_EQ(shop.skinProgressUnlockImage->color, shop.skinProgressFillColor);
}

TEST(SkinShop, TheShopButtonLeavesWithALostLevelAndReturnsWithTheNext) {
    GameFixture game({FreshDataDir()});
    GameManager& gm = game.gameManager;
    game.RunUntilReady();
    ASSERT_TRUE(game.IsShown("skinsButton"));
    // Fails the level directly, without playing it, then waits until the fail panel has come up
    // before looking at the button.
    gm.OnLevelFail();
    EXPECT_TRUE(RunUntil(game, [&] { return game.IsShown("panelFail"); }));
    EXPECT_FALSE(game.IsShown("skinsButton"));
    gm.loading.ReloadLevel();
    // No frame runs in between, so the reload itself has to bring the button back.
    EXPECT_TRUE(game.IsShown("skinsButton"));
}

// Erasing the progress from the developer panel takes the chosen skins with it, at once: the level
// it reloads wears the default looks on its parts and on the elements drawn in the parts' colour.
TEST(SkinShop, ErasedProgressTakesTheChosenSkinsWithItOnTheReloadedLevel) {
    const auto dir = FreshDataDir();
    Store(dir, {{"CurrentSkinID_p", 1}, {"SkinAcquired_p_1", 1}, {"LastSelectedPartSkinID", 1}});
    GameFixture game({dir});
    GameManager& gm = game.gameManager;
    game.RunUntilReady();
    // The stored skin has to be in use first; otherwise its absence after the erase would prove
    // nothing.
    ASSERT_TRUE(gm.IsPartUsingSkin());
    gm.developerPanel.DoDxUIFunction(6);
    // Lets one frame pass so that the parts looked at belong to the reloaded level.
    game.engine.RunFixedFrames(1);
    EXPECT_FALSE(gm.IsPartUsingSkin());
    EXPECT_EQ(PartLook(gm).color, gm.GetCurrentColorScheme().partsColor);
}

// A press of the active tab does nothing; a press of another makes it the only active one, binds
// its catalogue to the grid and clicks once. The game's own selections bind without a click.
TEST(SkinShop, OnlyAPressOfAnotherTabSwitchesTheGridAndClicks) {
    GameFixture game({FreshDataDir()});
    GameManager& gm = game.gameManager;
    // Created before the game gets ready, so that it would also hear a click made during start-up.
    SoundLog sounds(gm);
    game.RunUntilReady();
    EXPECT_EQ(sounds.Count(SoundType::UiButtonPressed), 0) << "start-up binds the floor tab silently";
    game.Press("skinsButton");
    // Opening the shop clicks once; the counts that follow build on this one.
    ASSERT_EQ(sounds.Count(SoundType::UiButtonPressed), 1);
    TabContainerController& tabs = *gm.shop.skinTabsContainer;

    game.Press("Tab0");
    EXPECT_EQ(sounds.Count(SoundType::UiButtonPressed), 1) << "the active tab";
    game.Press("Tab2");
    EXPECT_EQ(sounds.Count(SoundType::UiButtonPressed), 2);
    EXPECT_EQ(tabs.GetActiveSkinTabIndex(), kTabBalls);
    // Looks at all three tabs and not just the pressed one, since a tab that failed to switch off
    // would leave two active.
    for (int i = 0; i < 3; ++i) {
        const TabController& tab = *tabs.tabs[static_cast<std::size_t>(i)];
        EXPECT_EQ(tab.buttonSelected, i == kTabBalls);
        EXPECT_EQ(tab.buttonImage->color.a, i == kTabBalls ? 1.0f : 0.5f);
    }
    // Compares addresses: the cell has to point at the ball catalogue's own entry, which also
    // rules out a leftover from the floors.
    EXPECT_EQ(Cell(gm, 1).skin(), &Skin(gm, SkinType::Ball, 1)) << "the grid shows the balls";

    // A refresh binds the active tab again but is the game's doing, so neither the tab nor the
    // click count may change.
    tabs.Refresh();
    EXPECT_EQ(tabs.GetActiveSkinTabIndex(), kTabBalls);
    EXPECT_EQ(sounds.Count(SoundType::UiButtonPressed), 2);
}

}  // namespace
}  // namespace ballroute::testing
