// [Pipes] Shooter balls at 100 units per second (1.7 units a step, more than the bend's quarter
// circle) stay inside the library's pipes: a thousand shots, each a little off the centre line and
// off the axis, run through a straight into a quarter bend and come out of its far end without
// their centre ever lying outside the duct, with the speed floor of a shooter level's run; and the
// elements placed on a pipe meet every ball of such a stream.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "../elements/ball_placement.h"
#include "elements/ball_blocker_controller.h"
#include "level_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/resources/resources.h"

namespace ballroute::testing {
namespace {

constexpr int kShots = 1000;
constexpr float kSpeed = 100.0f;
// The duct's outer faces: a centre beyond them has left the pipe.
constexpr float kOuterHalf = 0.4f;
constexpr float kCentreLine = 0.4f;

platform::GameObject& AddPipe(LevelFixture& f, const std::string& name, const glm::vec3& at) {
    platform::GameObject& pipe = f.game.engine.system<platform::Resources>().Instantiate(
        "prefabs/pipes/" + name, f.game.engine.scene(), &f.level.transform());
    pipe.transform().SetPosition(at);
    return pipe;
}

TEST(Pipes, AThousandFastShotsThroughABendNeverLeaveThePipe) {
    LevelFixture f;
    // Away from the fixture's parts: a straight from z 10 to 12, the bend's cell from 12 to 14,
    // turning towards +x round the corner (21, 12).
    const glm::vec3 cell{20.0f, 0.0f, 13.0f};
    const glm::vec3 corner{21.0f, 0.0f, 12.0f};
    AddPipe(f, "PipeStraight2", {20.0f, 0.0f, 11.0f});
    AddPipe(f, "PipeBend", cell);
    // As in a shooter level's run: the game holds free balls at the level's speed floor.
    f.level.levelTurretMode = TurretMode::Shooter;
    f.level.shooterBallConstantVelocity = 20.0f;
    f.gm.play.goButtonPressed = true;
    f.Frames(1);

    platform::Random random(7);
    int left = 0, stuck = 0;
    for (int shot = 0; shot < kShots; ++shot) {
        const glm::vec3 from{20.0f + random.Range(-0.08f, 0.08f), kCentreLine + random.Range(-0.08f, 0.08f), 10.3f};
        const float off = glm::radians(random.Range(-3.0f, 3.0f));
        BallController& ball = PlaceBall(f.gm, from, glm::vec3(std::sin(off), 0.0f, std::cos(off)) * kSpeed);
        ball.transform().SetLocalScale(glm::vec3(f.level.ballScale));
        ball.rb->SetAngularVelocity(glm::vec3(0.0f));
        bool out = false, through = false;
        for (int step = 0; step < 60 && !out && !through; ++step) {
            f.Frames(1);
            const glm::vec3 p = ball.transform().position();
            through = p.x > cell.x + 1.0f;
            const bool inHeight = std::fabs(p.y - kCentreLine) <= kOuterHalf;
            bool inPlan;
            if (p.z < 12.0f) inPlan = std::fabs(p.x - 20.0f) <= kOuterHalf && p.z >= 10.0f;
            else inPlan = std::fabs(glm::distance(glm::vec2(p.x, p.z), glm::vec2(corner.x, corner.z)) - 1.0f) <= kOuterHalf;
            out = !through && !(inHeight && inPlan);
            if (out)
                ADD_FAILURE() << "shot " << shot << " left the pipe at (" << p.x << ", " << p.y << ", " << p.z << ")";
        }
        left += out;
        stuck += !out && !through;
        ball.gameObject().SetActive(false);
    }
    EXPECT_EQ(left, 0);
    EXPECT_EQ(stuck, 0) << "shots that stayed in the pipe without coming out of its far end within a second";
}

// A ball at 100 units per second crosses 1.7 units a step, more than a ball and a thin trigger
// together: a blocker in a pipe still meets every ball of the stream, wherever between two steps
// the ball happens to reach it.
TEST(Pipes, ABlockerInAPipeMeetsEveryBallOfAFastStream) {
    LevelFixture f;
    f.level.ballCount = 100;
    AddPipe(f, "PipeStraight8", {20.0f, 0.0f, 10.0f});
    platform::GameObject& object = f.game.engine.system<platform::Resources>().Instantiate(
        "prefabs/elements/BallBlocker", f.game.engine.scene(), &f.level.transform());
    object.transform().SetPosition({20.0f, 0.0f, 11.0f});
    auto& blocker = *object.GetComponent<BallBlockerController>();
    constexpr int kBalls = 30;
    blocker.blockCount = kBalls;
    blocker.InitBallBlocker(f.level);
    f.Frames(1);

    int passed = 0;
    for (int shot = 0; shot < kBalls; ++shot) {
        // Each start a different fraction of a step's travel short of the blocker.
        const float phase = kSpeed / 60.0f * static_cast<float>(shot) / kBalls;
        BallController& ball = PlaceBall(f.gm, {20.0f, kCentreLine, 6.5f + phase}, {0.0f, 0.0f, kSpeed});
        ball.transform().SetLocalScale(glm::vec3(f.level.ballScale));
        f.Frames(8);
        if (ball.gameObject().activeSelf()) {
            passed += 1;
            ball.gameObject().SetActive(false);
        }
    }
    EXPECT_EQ(passed, 0) << "balls that went through the blocker unseen";
    EXPECT_EQ(blocker.blockCount, 0);
}

}  // namespace
}  // namespace ballroute::testing
