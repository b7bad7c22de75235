// The end-sequence chute on the real game manager and main scene, headless on the fixed clock:
// the cadence that chooses it, the run from the win to the panel, the bucket under the finger,
// the coins it pays, the obstacle sets it loads, fast-forward, and what a kill keeps.
#include <gtest/gtest.h>

#include <string>

#include "end_sequence_scenario.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/services/desktop_ad_network.h"

namespace ballroute::testing {
namespace {

using platform::InputEventType;

class ChuteGame {
public:
    explicit ChuteGame(const std::filesystem::path& dir) : game({dir}), gm(game.gameManager) {
        game.engine.system<platform::DesktopAdNetwork>().SetMode(platform::AdMode::Unavailable);
        game.RunUntilReady();
    }
    EndSequenceChuteController& chute() { return *gm.endSequence.Chute(); }
    std::string LoadedSet() { return chute().currentObstacleSet ? chute().currentObstacleSet->gameObject().name() : ""; }

    GameFixture game;
    GameManager& gm;
};

TEST(EndSequenceCoins, CoinsDueStartAtTheGoalAndGrowByTheStepAboveIt) {
    struct Case {
        int caught, goal, onGoalMet, step, due;
    };
    const Case cases[] = {
        {99, 100, 5, 10, 0},  {100, 100, 5, 10, 5}, {110, 100, 5, 10, 6},  {119, 100, 5, 10, 6},
        {250, 100, 5, 10, 20}, {120, 100, 5, 0, 5},  {160, 100, 5, -6, 5}, {0, 0, 5, 25, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EndSequenceCoinsDue(c.caught, c.goal, c.onGoalMet, c.step), c.due)
            << c.caught << " caught, goal " << c.goal << ", step " << c.step;
}

// 250 balls in goal mode: the step is (250 - 100) / 15 = 10, so 5 coins at 100, 6 at 110, 20 at
// 250; a level of fewer balls than the goal pays no more than the goal's coins however many it catches.
TEST(EndSequenceCoins, TheStepComesFromTheLevelsBallCount) {
    ChuteGame g(FreshDataDir());
    EndSequenceChuteController& chute = g.chute();
    g.gm.currentLevel->ballCount = 250;
    chute.PrepareForLevel(*g.gm.currentLevel);
    EXPECT_EQ(chute.goal, 100);
    EXPECT_EQ(chute.rewardCoinEveryNBallsAfterGoal, 10);
    EXPECT_EQ(chute.GetTargetRewardCount(100), 5);
    EXPECT_EQ(chute.GetTargetRewardCount(110), 6);
    EXPECT_EQ(chute.GetTargetRewardCount(250), 20);
    g.gm.currentLevel->ballCount = 16;
    chute.PrepareForLevel(*g.gm.currentLevel);
    EXPECT_EQ(chute.GetTargetRewardCount(130), 5);
}

// The goal's catch plays the goal's effects and pays nothing; after it one coin per call at most,
// and none within 0.05 s of the last; coins still due are paid on later calls, a miss included.
TEST(EndSequenceCoins, AtMostOneCoinPerCatchAndNoneWithinTheGap) {
    const auto dir = FreshDataDir();
    Store(dir, {{"CoinCount", 40}});
    ChuteGame g(dir);
    EndSequenceChuteController& chute = g.chute();
    g.gm.endSequenceChute->SetActive(true);
    g.gm.currentLevel->ballCount = 250;
    chute.PrepareForLevel(*g.gm.currentLevel);
    SoundLog sounds(g.gm);

    chute.SetBucketValue(99);
    EXPECT_FALSE(chute.goalMet);
    EXPECT_FALSE(chute.goalCheckSprite->gameObject().activeSelf());
    chute.SetBucketValue(100);
    EXPECT_TRUE(chute.goalMet);
    EXPECT_EQ(sounds.Count(SoundType::LevelWon), 1);
    EXPECT_TRUE(chute.goalCheckSprite->gameObject().activeSelf());
    EXPECT_EQ(chute.goalText->color, chute.GoalMetTextColor);
    EXPECT_EQ(chute.currentCoinRewardCount, 0) << "the goal's own catch pays no coin";
    EXPECT_FLOAT_EQ(chute.barChartFill->localScale().z, 1.0f);

    chute.SetBucketValue(130);  // 8 due
    chute.SetBucketValue(131);
    EXPECT_EQ(chute.currentCoinRewardCount, 1) << "one coin per call, none within 0.05 s";
    EXPECT_EQ(chute.percentText->text, "131");
    EXPECT_FLOAT_EQ(chute.barChartFill->localScale().z, 1.0f) << "the bar stops at the goal";
    g.game.engine.RunFixedFrames(4);
    chute.SetBucketValue(131);  // a miss reports the same count
    EXPECT_EQ(chute.currentCoinRewardCount, 2);
    for (int i = 0; i < 20; ++i) {
        g.game.engine.RunFixedFrames(4);
        chute.SetBucketValue(131);
    }
    EXPECT_EQ(chute.currentCoinRewardCount, 8) << "no more than are due";

    // Each coin lands within a second and is counted and stored as it lands.
    ASSERT_TRUE(RunUntil(g.game, [&] { return sounds.Count(SoundType::CoinCollected) == 8; }, 120));
    EXPECT_EQ(g.gm.coins.currentCoinCount, 48);
    EXPECT_EQ(g.game.settings().GetInt("CoinCount"), 48);
}

TEST(EndSequenceObstacleSets, SetsComeInListOrderAndWrapAcrossRestarts) {
    const auto dir = FreshDataDir();
    std::vector<std::string> names;
    std::vector<std::string> loaded;
    for (int restart = 0; restart < 2; ++restart) {
        ChuteGame g(dir);
        names = g.chute().obstacleSetNames;
        ASSERT_EQ(names.size(), 6u);
        for (int i = 0; i < 4; ++i) {
            g.chute().PrepareForLevel(*g.gm.currentLevel);
            loaded.push_back(g.LoadedSet());
            g.chute().DestroyObstacleSet();
            EXPECT_FALSE(g.chute().currentObstacleSet);
        }
    }
    const std::vector<std::string> expected{names[0], names[1], names[2], names[3], names[4], names[5], names[0], names[1]};
    EXPECT_EQ(loaded, expected);
}

// A stored index from a longer list, or a damaged one, starts the list again, and the store is mended.
TEST(EndSequenceObstacleSets, AStoredIndexOutsideTheListStartsItAgain) {
    const auto base = FreshDataDir();
    int n = 0;
    for (const int stored : {6, 99, -3}) {
        SCOPED_TRACE(stored);
        const auto dir = base / std::to_string(n++);
        Store(dir, {{"ObstacleSetIndex", stored}});
        ChuteGame g(dir);
        g.chute().PrepareForLevel(*g.gm.currentLevel);
        EXPECT_EQ(g.LoadedSet(), g.chute().obstacleSetNames[0]);
        EXPECT_EQ(g.game.settings().GetInt("ObstacleSetIndex"), 1);
    }
}

TEST(GameManagerEndSequence, EverySecondNormalLoadRunsTheChuteBeforeThePanel) {
    const auto dir = FreshDataDir();
    ChuteGame g(dir);
    std::vector<bool> chuteRan;
    for (int load = 0; load < 4; ++load) {
        PileBalls(g.gm, 20);
        g.gm.OnLevelComplete();
        g.game.engine.RunFixedFrames(150);
        chuteRan.push_back(g.gm.endSequenceChute->activeSelf());
        EXPECT_NE(g.game.IsShown("panelComplete"), chuteRan.back()) << "load " << load;
        // On to the next level, as fast-forward and "Continue" would.
        if (chuteRan.back()) g.gm.endSequence.OnEndSequenceComplete();
        ASSERT_TRUE(RunUntil(g.game, [&] { return g.game.IsShown("noThanksTextButton"); }));
        g.game.Press("noThanksTextButton");
        ASSERT_TRUE(RunUntil(g.game, [&] { return g.game.levelStarted.size() == static_cast<std::size_t>(load + 2); }));
    }
    EXPECT_EQ(chuteRan, (std::vector<bool>{false, true, false, true}));
}

// The whole run: the win clears the level and slides the chute in, the camera looks down it, the
// first press opens the door, every ball is caught or falls past, and the panel follows; the next
// level takes the obstacle set away and puts play's gravity, floor and camera back.
TEST(GameManagerEndSequence, ARunCountsEveryBallAndEndsInTheWinPanel) {
    const auto dir = FreshDataDir();
    StoreChuteOnFirstLoad(dir);
    ChuteGame g(dir);
    GameManager& gm = g.gm;
    auto& physics = g.game.engine.system<platform::PhysicsWorld>();
    const glm::vec3 cameraAtPlay = gm.cam->transform().position();
    PileBalls(gm, 60);
    ASSERT_TRUE(WinIntoTheChute(g.game));
    EXPECT_EQ(gm.endSequence.endSequenceActiveBallCount, 60);
    EXPECT_FALSE(g.game.IsShown("panelComplete")) << "the chute comes first";
    EXPECT_TRUE(g.game.IsShown("endSequenceFingerSlide"));
    EXPECT_EQ(physics.gravity(), gm.endSequenceGravity);
    EXPECT_FLOAT_EQ(g.chute().transform().position().z, g.chute().activePosition);
    EXPECT_FALSE(gm.floor->gameObject().activeSelf());
    g.game.engine.RunFixedFrames(60);
    EXPECT_NEAR(gm.cam->transform().eulerAngles().x, 90.0f, 0.01f) << "the camera looks straight down";
    EXPECT_EQ(gm.endSequence.endSequenceCapturedBallCount + gm.endSequence.endSequenceUncapturedBallCount, 0)
        << "the door holds the balls until the first press";

    Pointer(g.game, InputEventType::MouseDown, {270.0f, 700.0f});
    EXPECT_TRUE(gm.endSequence.endSequenceBallsReleased);
    EXPECT_FALSE(g.game.IsShown("endSequenceFingerSlide"));
    ASSERT_TRUE(RunUntil(g.game, [&] { return gm.endSequence.endSequenceComplete; }, 60 * 30));
    EXPECT_EQ(gm.endSequence.endSequenceCapturedBallCount + gm.endSequence.endSequenceUncapturedBallCount, 60);
    EXPECT_GT(gm.endSequence.endSequenceCapturedBallCount, 0);
    EXPECT_EQ(g.chute().percentText->text, std::to_string(gm.endSequence.endSequenceCapturedBallCount));
    EXPECT_TRUE(g.game.IsShown("panelComplete"));
    EXPECT_FALSE(gm.endSequence.endSequenceModeActive);

    ASSERT_TRUE(RunUntil(g.game, [&] { return g.game.IsShown("noThanksTextButton"); }));
    g.game.Press("noThanksTextButton");
    ASSERT_TRUE(RunUntil(g.game, [&] { return g.game.levelStarted.size() == 2; }));
    g.game.engine.RunFixedFrames(1);
    EXPECT_FALSE(g.chute().currentObstacleSet) << "the set goes at the next-level step";
    EXPECT_FALSE(gm.endSequenceChute->activeSelf());
    EXPECT_EQ(physics.gravity(), gm.defaultGravity);
    EXPECT_TRUE(gm.floor->gameObject().activeSelf());
    EXPECT_EQ(gm.cam->transform().position(), cameraAtPlay);
    EXPECT_FALSE(gm.endSequence.endSequenceComplete);
    EXPECT_EQ(gm.endSequence.endSequenceCapturedBallCount, 0);
}

// With every ball caught before the win there is nothing to roll down the chute: the win shows
// the panel at once instead of a chute that only fast-forward could leave.
TEST(GameManagerEndSequence, AWinWithNoBallLeftGoesStraightToThePanel) {
    const auto dir = FreshDataDir();
    StoreChuteOnFirstLoad(dir);
    ChuteGame g(dir);
    g.gm.OnLevelComplete();
    g.game.engine.RunFixedFrames(2);
    EXPECT_TRUE(g.game.IsShown("panelComplete"));
    EXPECT_FALSE(g.gm.endSequenceChute->activeSelf());
    EXPECT_EQ(g.game.settings().GetInt("ObstacleSetIndex", -1), -1) << "no set was used";
}

TEST(GameManagerEndSequence, FastForwardEndsTheSequenceIntoTheWinPanel) {
    const auto dir = FreshDataDir();
    StoreChuteOnFirstLoad(dir);
    ChuteGame g(dir);
    GameManager& gm = g.gm;
    PileBalls(gm, 30);
    ASSERT_TRUE(WinIntoTheChute(g.game));
    g.game.engine.RunFixedFrames(60 * 5 - 2);
    EXPECT_FALSE(g.game.IsShown("fastForwardButton")) << "shown 5 s after the mode became active";
    g.game.engine.RunFixedFrames(3);
    ASSERT_TRUE(g.game.IsShown("fastForwardButton"));
    g.game.Press("fastForwardButton");
    EXPECT_TRUE(gm.endSequence.endSequenceComplete);
    EXPECT_FALSE(g.game.IsShown("fastForwardButton"));
    EXPECT_TRUE(g.game.IsShown("panelComplete"));
    gm.OnEndSequenceBallCaptured();
    gm.OnEndSequenceBallFellThrough();
    EXPECT_EQ(gm.endSequence.endSequenceCapturedBallCount, 0) << "catches after the end change nothing";
    EXPECT_EQ(gm.endSequence.endSequenceUncapturedBallCount, 0);
    ASSERT_TRUE(RunUntil(g.game, [&] { return g.game.IsShown("noThanksTextButton"); }));
    EXPECT_EQ(gm.win.noThanksTextButton->text, "Continue");
}

// The finger's travel moves the bucket, never past its boundaries: with the mouse the target is
// clamped, with touch the step is; a second finger moves nothing; a button already held when the
// chute opens waits for a press of its own.
TEST(GameManagerEndSequence, TheBucketFollowsTheFingerBetweenItsBoundaries) {
    for (const bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch" : "mouse");
        const auto dir = FreshDataDir() / (touch ? "touch" : "mouse");
        std::filesystem::create_directories(dir);
        StoreChuteOnFirstLoad(dir);
        ChuteGame g(dir);
        auto& input = g.game.engine.system<platform::Input>();
        input.SetTouchSupported(touch);
        const InputEventType down = touch ? InputEventType::FingerDown : InputEventType::MouseDown;
        const InputEventType move = touch ? InputEventType::FingerMotion : InputEventType::MouseMotion;
        auto send = [&](InputEventType type, glm::vec2 at, std::int64_t finger = 1) {
            if (touch) Finger(g.game, type, at, finger);
            else Pointer(g.game, type, at);
        };
        PileBalls(g.gm, 10);
        send(down, {100.0f, 700.0f});
        ASSERT_TRUE(WinIntoTheChute(g.game));
        platform::Transform& bucket = *g.chute().bucket;
        const glm::vec3 start = bucket.position();
        send(move, {500.0f, 700.0f});
        g.game.engine.RunFixedFrames(5);
        EXPECT_FLOAT_EQ(bucket.position().x, start.x) << "held since before the chute: no start to measure from";

        send(touch ? InputEventType::FingerUp : InputEventType::MouseUp, {500.0f, 700.0f});
        send(down, {270.0f, 700.0f});
        EXPECT_TRUE(g.gm.endSequence.endSequenceBallsReleased);
        send(move, {290.0f, 700.0f});  // 20 px at 1/60 s: a third of a unit, halved by the lerp
        EXPECT_NEAR(bucket.position().x, start.x + 20.0f / 60.0f * g.chute().bucketPositionLerp, 1e-4f);
        EXPECT_FLOAT_EQ(bucket.position().y, start.y);
        EXPECT_FLOAT_EQ(bucket.position().z, start.z);
        for (int i = 0; i < 30; ++i) send(move, {540.0f - static_cast<float>(i % 2), 700.0f});
        EXPECT_NEAR(bucket.position().x, g.chute().BucketMaxX(), 1e-3f);
        for (int i = 0; i < 30; ++i) send(move, {static_cast<float>(i % 2), 700.0f});
        EXPECT_NEAR(bucket.position().x, g.chute().BucketMinX(), 1e-3f);
        EXPECT_GE(bucket.position().x, g.chute().BucketMinX() - 1e-4f);
        if (touch) {
            const float x = bucket.position().x;
            Finger(g.game, InputEventType::FingerDown, {270.0f, 500.0f}, 2);
            for (int i = 0; i < 10; ++i) Finger(g.game, InputEventType::FingerMotion, {540.0f - static_cast<float>(i % 2), 500.0f}, 2);
            EXPECT_FLOAT_EQ(bucket.position().x, x) << "only the first touch moves the bucket";
        }
    }
}

// A kill during the end sequence keeps what the win stored (the next level, the level's award)
// and every end-sequence coin that has landed.
TEST(GameManagerEndSequence, AKillDuringTheEndSequenceKeepsTheProgressTheAwardAndTheLandedCoins) {
    const auto dir = FreshDataDir();
    StoreChuteOnFirstLoad(dir);
    Store(dir, {{"CoinCount", 3}});
    int award = 0;
    int landed = 0;
    {
        ChuteGame g(dir);
        award = g.gm.currentLevel->awardedCoinCount;
        PileBalls(g.gm, 20);
        ASSERT_TRUE(WinIntoTheChute(g.game));
        // Two coins earned and landed, as catches beyond a goal would pay them.
        g.gm.OnEndSequenceRewardCoinForBallsCaptured(g.chute().coinStartPoint->position());
        g.game.engine.RunFixedFrames(5);
        g.gm.OnEndSequenceRewardCoinForBallsCaptured(g.chute().coinStartPoint->position());
        ASSERT_TRUE(RunUntil(g.game, [&] { return g.gm.coins.currentCoinCount == 5; }, 120));
        landed = 2;
        EXPECT_FALSE(g.gm.endSequence.endSequenceComplete);
    }
    ChuteGame restarted(dir);
    EXPECT_EQ(restarted.gm.loading.currentLevelIndex, 1);
    EXPECT_EQ(restarted.gm.coins.currentCoinCount, 3 + award + landed);
}

}  // namespace
}  // namespace ballroute::testing
