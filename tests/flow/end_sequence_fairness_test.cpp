// Every obstacle set can be beaten: a scripted finger that keeps the bucket under the lowest ball
// still above it catches the goal's 100 of 250 balls (the worked example of the coins) in each set. The figures are printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "end_sequence_scenario.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/services/desktop_ad_network.h"

namespace ballroute::testing {
namespace {

constexpr int kBalls = 250;

// The bucket's x that the finger wants: where the most balls about to reach the bucket would
// fall into it, the nearest ones counting most.
float WantedBucketX(GameManager& gm, const EndSequenceChuteController& chute) {
    const float bucketZ = chute.bucket->position().z;
    const float minX = chute.BucketMinX();
    const float maxX = chute.BucketMaxX();
    float best = chute.bucket->position().x;
    float bestScore = 0.0f;
    for (float x = minX; x <= maxX + 0.01f; x += 0.1f) {
        float score = 0.0f;
        for (const auto& ball : gm.pools.ballPool) {
            if (!ball || !ball->activeSelf()) continue;
            const glm::vec3 at = ball->transform().position();
            const float above = at.z - bucketZ;
            if (above < 0.0f || above > 5.0f || std::abs(at.x - x) > 1.1f) continue;
            score += 1.0f / (1.0f + above);
        }
        if (score > bestScore) {
            bestScore = score;
            best = x;
        }
    }
    return best;
}

TEST(EndSequenceObstacleSets, AScriptedFingerFollowingTheBallsMeetsTheGoalInEverySet) {
    const auto base = FreshDataDir();
    for (int set = 0; set < 6; ++set) {
        const auto dir = base / std::to_string(set);
        Store(dir, {{"EndSequenceLevelCounter", 1}, {"ObstacleSetIndex", set}});
        GameFixture game({dir});
        game.engine.system<platform::DesktopAdNetwork>().SetMode(platform::AdMode::Unavailable);
        GameManager& gm = game.gameManager;
        game.RunUntilReady();
        gm.currentLevel->ballCount = kBalls;
        PileBalls(gm, kBalls);
        ASSERT_TRUE(WinIntoTheChute(game));
        EndSequenceChuteController& chute = *gm.endSequence.Chute();
        const std::string name = chute.obstacleSetNames[static_cast<std::size_t>(set)];
        SCOPED_TRACE(name);

        const float dt = game.engine.clock().fixedDeltaTime();
        const glm::vec2 start{270.0f, 700.0f};
        Pointer(game, platform::InputEventType::MouseDown, start);
        const float startBucketX = chute.bucket->position().x;
        int frames = 0;
        while (!gm.endSequence.endSequenceComplete && frames < 60 * 60) {
            // The drag moves the bucket by the finger's travel times the frame's length.
            const float x = start.x + (WantedBucketX(gm, chute) - startBucketX) / dt;
            Pointer(game, platform::InputEventType::MouseMotion, {x, start.y});
            frames += 1;
        }
        const int caught = gm.endSequence.endSequenceCapturedBallCount;
        const int missed = gm.endSequence.endSequenceUncapturedBallCount;
        std::printf("%-9s caught %3d of %d, missed %3d, goal met %s, coins %d, %.1f s\n", name.c_str(), caught, kBalls,
                    missed, chute.goalMet ? "yes" : "no", chute.currentCoinRewardCount,
                    static_cast<double>(frames) / 60.0);
        EXPECT_TRUE(gm.endSequence.endSequenceComplete) << "every ball is caught or falls past";
        EXPECT_EQ(caught + missed, kBalls);
        EXPECT_TRUE(chute.goalMet);
        EXPECT_GE(caught, chute.coinRewardInitialGoal);
    }
}

}  // namespace
}  // namespace ballroute::testing
