/*
 * Drives turrets built from the element templates through their two modes on the fixed clock. A
 * scale-up turret rises, sets its balls in a ring, lets them go one after another and sinks again;
 * a shooter fires its share of the level's balls in a train, which can be cloned and caught. The
 * fixtures build on one another: TurretFixture adds and initialises turrets, ShooterFixture sets
 * shooters up, and CloneFixture fires one ball without gravity. Tests advance whole frames and
 * read the state of the level, the pool and the turrets in between, so times are compared with a
 * tolerance of a frame or two.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "../level/level_fixture.h"
#include "../platform/render/allocation_count.h"
#include "elements/ball_turret_controller.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/resources/resources.h"

namespace ballroute::testing {
namespace {

// One step of the fixed clock, the unit of the time tolerances below.
constexpr double kFrame = 1.0 / 60.0;
// The level's ball colours in list order; a turret takes the colour at its own place in the
// level's turret list.
const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const glm::vec4 kBlue{0.0f, 0.0f, 1.0f, 1.0f};

// Counts how often a shooter closes its cover, which tells a run that ended from one that was
// cancelled.
class RecordingCover final : public ClosableCover {
public:
    int closes = 0;
    void CloseCover() override { ++closes; }
};

// Keeps each queue size it is told, in order, so that a test can check the sequence and not just
// the last value.
class RecordingAdder final : public BallQueueListener {
public:
    std::vector<int> sizes;
    void NotifyQueueSizeChange(int queueSize) override { sizes.push_back(queueSize); }
};

// The drag fixture level with turrets made from the element templates and initialised as the
// level does it.
class TurretFixture {
public:
    TurretFixture() { f.level.colorScheme.ballColors = {kRed, kGreen, kBlue}; }

    LevelFixture f;

    BallTurretController& Add(const std::string& prefab, const glm::vec3& position) {
        platform::Engine& engine = f.game.engine;
        platform::GameObject& object = engine.system<platform::Resources>().Instantiate(
            "prefabs/elements/" + prefab, engine.scene(), &f.level.transform());
        object.transform().SetPosition(position);
        auto* turret = object.GetComponent<BallTurretController>();
        f.level.turrets.emplace_back(turret);
        // The turret is already in the level's list here. Its place there matters, since colours
        // are given out in that order.
        turret->InitTurret(f.level, f.level.scaleUpDelaySeconds, f.level.scaleUpDuration);
        // One shooter is enough to put the whole level in shooter mode; scale-up turrets leave the
        // mode as it was.
        if (turret->mode == TurretMode::Shooter) f.level.levelTurretMode = TurretMode::Shooter;
        return *turret;
    }

    // Real time, which the time scale doesn't stretch.
    double Now() { return f.game.engine.clock().realtimeSinceStartup(); }
    // The n-th ball the pool hands out from now on.
    BallController& PoolBall(int start, int n) {
        // start is the pool's currentBallIndex read before the balls are handed out, as handing
        // them out moves it on. The index wraps: in a pool of 100, start 98 and n 3 give ball 1.
        const auto& pool = f.gm.pools.ballPool;
        return *pool[static_cast<std::size_t>(start + n) % pool.size()]->GetComponent<BallController>();
    }
    void Frames(int n) { f.Frames(n); }
};

glm::vec4 BallColor(const BallController& ball) { return ball.mesh->material().GetColor("_BaseColor"); }

// When each step of a scale-up turret's choreography was first seen, from Deploy(delay), on the
// fixed clock.
struct ScaleUpTimes {
    // Seconds since the Deploy call, with -1 for a step that was not seen.
    double riseStart, riseEnd, gunsGrow, gunsFull, ballsPlaced, undeploy, gunsFlat, lowerStart, lowerEnd, complete;
    std::vector<double> ballStarts;
};

ScaleUpTimes RunScaleUp(float timeScale, float delay, int ballCount) {
    TurretFixture t;
    BallTurretController& turret = t.Add("ScaleUpTurret", {-4.0f, 0.0f, 6.0f});
    t.f.level.ballCount = ballCount;
    t.f.game.engine.clock().SetTimeScale(timeScale);
    const float lowered = turret.innerLoweredPosition->position().y;
    const float deployed = turret.innerDeployedPosition->position().y;
    const platform::Transform& assembly = *turret.innerAssembly;
    const platform::Transform& gun = *turret.guns.front();
    // Read before Deploy, because the release of the balls moves the index on.
    const int firstBall = t.f.gm.pools.currentBallIndex;

    const double start = t.Now();
    turret.Deploy(delay);
    std::optional<double> riseStart, riseEnd, gunsGrow, gunsFull, ballsPlaced, undeploy, gunsFlat, lowerStart,
        lowerEnd, complete;
    std::vector<std::optional<double>> ballStarts(static_cast<std::size_t>(ballCount));
    // Stamps the first frame in which the condition holds and ignores later ones, so a condition
    // may turn false again without harm.
    auto mark = [&](std::optional<double>& at, bool now) {
        if (!at && now) at = t.Now() - start;
    };
    // 200 frames are 3.3 s. The longest case, a delay of 0.5 s, should complete after 2.4 s, so a
    // run that reaches the limit leaves steps unmarked and fails instead of hanging.
    for (int frame = 0; frame < 200 && !complete; ++frame) {
        t.Frames(1);
        const float y = assembly.position().y;
        const float gunHeight = gun.localScale().y;
        mark(riseStart, y > lowered + 1e-5f);
        mark(riseEnd, y >= deployed - 1e-5f);
        mark(gunsGrow, gunHeight > 0.0f);
        mark(gunsFull, gunHeight >= 1.0f);
        mark(ballsPlaced, t.f.gm.play.ballsFiredThisLevel == ballCount);
        // Looked at from the placing on: before that, a pool ball's kinematic state says nothing
        // about this deploy.
        if (ballsPlaced)
            for (int i = 0; i < ballCount; ++i)
                mark(ballStarts[static_cast<std::size_t>(i)], !t.PoolBall(firstBall, i).rb->isKinematic());
        // The guns are also shorter than 1 while they grow, so shrinking counts once they have
        // been full. The marks below are chained in the same way: flat guns and a low assembly are
        // also how the turret starts.
        mark(undeploy, gunsFull && gunHeight < 1.0f);
        mark(gunsFlat, undeploy && gunHeight == 0.0f);
        mark(lowerStart, gunsFlat && y < deployed - 1e-5f);
        mark(lowerEnd, lowerStart && y <= lowered + 1e-5f);
        mark(complete, t.f.level.turretCompleteCount == 1);
    }
    // The values go in by position and must follow the order of the struct's fields. A step that
    // was missed becomes -1, which fails the lower bound of ExpectTimeline, as no expected time is
    // below 0.
    ScaleUpTimes times{riseStart.value_or(-1), riseEnd.value_or(-1),   gunsGrow.value_or(-1),
                       gunsFull.value_or(-1),  ballsPlaced.value_or(-1), undeploy.value_or(-1),
                       gunsFlat.value_or(-1),  lowerStart.value_or(-1), lowerEnd.value_or(-1),
                       complete.value_or(-1),  {}};
    for (const auto& at : ballStarts) times.ballStarts.push_back(at.value_or(-1));
    return times;
}

// Each step starts in the frame that crosses its time or within two frames after it: a tween
// begun from a callback moves from the next frame on, and the clock advances in whole frames.
void ExpectTimeline(const ScaleUpTimes& times, double d, int ballCount) {
    // Times are offsets from the end of the delay d. With d = 0.5 the assembly rises from 0.5 to
    // 0.75, the guns grow from 1.0 to 1.25 and shrink from 1.45, and the turret completes at 2.4.
    const struct {
        const char* step;
        double seen, expected;
    } rows[] = {
        {"assembly starts rising", times.riseStart, d},     {"assembly raised", times.riseEnd, d + 0.25},
        {"guns start growing", times.gunsGrow, d + 0.5},    {"guns at full height", times.gunsFull, d + 0.75},
        {"balls placed", times.ballsPlaced, d + 0.75},      {"undeploy: guns shrink", times.undeploy, d + 0.95},
        {"guns flat", times.gunsFlat, d + 1.2},             {"assembly starts lowering", times.lowerStart, d + 1.45},
        {"assembly lowered", times.lowerEnd, d + 1.7},      {"OnTurretComplete", times.complete, d + 1.9},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.step);
        EXPECT_GE(row.seen, row.expected - 1e-6);
        // Two frames are about 33 ms; the 1e-6 on both sides absorbs rounding in the summed clock.
        EXPECT_LE(row.seen, row.expected + 2 * kFrame + 1e-6);
    }
    ASSERT_EQ(times.ballStarts.size(), static_cast<std::size_t>(ballCount));
    for (int i = 0; i < ballCount; ++i) {
        SCOPED_TRACE(::testing::Message() << "ball " << i << " starts growing and falling");
        // The starts are spread over 0.2 s after the placing: four balls go at 0, 0.05, 0.10 and
        // 0.15 s, so the last one is off before the guns shrink at d + 0.95.
        const double expected = d + 0.75 + 0.2 / ballCount * i;
        EXPECT_GE(times.ballStarts[static_cast<std::size_t>(i)], expected - 1e-6);
        EXPECT_LE(times.ballStarts[static_cast<std::size_t>(i)], expected + 2 * kFrame + 1e-6);
    }
}

TEST(BallTurretScaleUp, DeployFollowsTheTimelineOnRealTime) {
    const struct {
        float timeScale;
        float delay;
    } cases[] = {{1.0f, 0.0f}, {1.0f, 0.5f}, {0.5f, 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "time scale " << c.timeScale << ", Deploy(" << c.delay << ")");
        // The time scale goes into the run but not into the expected times: at half speed the same
        // timeline has to hold.
        ExpectTimeline(RunScaleUp(c.timeScale, c.delay, 4), c.delay, 4);
    }
}

TEST(BallTurretScaleUp, InitLowersTheAssemblyAndHidesTheGunsDeployShowsThemFlat) {
    TurretFixture t;
    BallTurretController& turret = t.Add("ScaleUpTurret", {-4.0f, 0.0f, 6.0f});
    EXPECT_EQ(turret.level.get(), &t.f.level);
    EXPECT_EQ(turret.innerAssembly->position(), turret.innerLoweredPosition->position());
    for (const auto& gun : turret.guns) EXPECT_FALSE(gun->gameObject().activeSelf());
    // No frame passes after this call, so the guns have to be active and flat at once, even though
    // the deploy still has its delay of 1 s to wait.
    turret.Deploy(1.0f);
    for (const auto& gun : turret.guns) {
        EXPECT_TRUE(gun->gameObject().activeSelf());
        EXPECT_EQ(gun->localScale(), glm::vec3(1.0f, 0.0f, 1.0f));
    }
}

TEST(BallTurretScaleUp, TurretsShareTheBallsAndTakeTheColoursInTheirOrder) {
    TurretFixture t;
    for (int i = 0; i < 3; ++i) t.Add("ScaleUpTurret", {-4.0f + 3.0f * static_cast<float>(i), 0.0f, 6.0f});
    t.f.level.ballCount = 10;
    const int firstBall = t.f.gm.pools.currentBallIndex;
    // Started one after another, as many turretsDelay apart as their place in the list.
    for (std::size_t i = 0; i < 3; ++i) t.f.level.turrets[i]->Deploy(t.f.level.turretsDelay * static_cast<float>(i));
    // Up to 4 s for the three deploys, left as soon as the third turret reports that it is
    // complete.
    for (int frame = 0; frame < 240 && t.f.level.turretCompleteCount < 3; ++frame) t.Frames(1);
    ASSERT_EQ(t.f.level.turretCompleteCount, 3);
    EXPECT_EQ(t.f.gm.play.ballsFiredThisLevel, 9) << "the tenth ball is never released";
    EXPECT_EQ(t.f.gm.pools.currentBallIndex, firstBall + 9);
    const glm::vec4 colors[] = {kRed, kGreen, kBlue};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(::testing::Message() << "ball " << i);
        const BallController& ball = t.PoolBall(firstBall, i);
        // Ten balls among three turrets make three each, 10 / 3 rounded down. Each turret places
        // its three in one go, so they lie side by side in the pool: balls 0 to 2 are red, 3 to 5
        // green, 6 to 8 blue.
        EXPECT_EQ(BallColor(ball), colors[i / 3]);
        EXPECT_FALSE(ball.ownedByTurret) << "scale-up balls belong to no turret";
        EXPECT_NEAR(ball.transform().localScale().x, t.f.level.ballScale, 1e-5f);
    }
    for (const auto& turret : t.f.level.turrets) EXPECT_TRUE(turret->ballsOwnedByTurret.empty());
}

// A turret places all its balls in one frame: its deploy makes no heap allocation per ball (the
// second turret's, once the first has grown the pools of tweens and bodies), and the balls still
// start falling as they grow.
TEST(BallTurretScaleUp, DeployMakesNoHeapAllocationPerBall) {
    constexpr int kBallsEach = 100;
    TurretFixture t;
    BallTurretController& first = t.Add("ScaleUpTurret", {-4.0f, 0.0f, 6.0f});
    BallTurretController& second = t.Add("ScaleUpTurret", {2.0f, 0.0f, 6.0f});
    // 200 balls between two turrets give each the 100 that the limit below is worked out from.
    t.f.level.ballCount = 2 * kBallsEach;
    // Runs one turret to its end. An ASSERT in a lambda leaves just the lambda, so after a failure
    // the test goes on with the lines that follow the call.
    auto deploy = [&](BallTurretController& turret) {
        const int completed = t.f.level.turretCompleteCount;
        turret.Deploy(0.0f);
        for (int frame = 0; frame < 240 && t.f.level.turretCompleteCount == completed; ++frame) t.Frames(1);
        ASSERT_EQ(t.f.level.turretCompleteCount, completed + 1);
    };
    deploy(first);
    // The fixture's own haptic record must not grow inside the measured stretch, or its
    // reallocations would be counted against the turret. Room for 400 more entries is made
    // beforehand.
    t.f.game.hapticsFired.reserve(t.f.game.hapticsFired.size() + 4 * kBallsEach);
    const int firstBall = t.f.gm.pools.currentBallIndex;
    const std::size_t before = AllocationCount();
    deploy(second);
    const std::size_t during = AllocationCount() - before;
    // Shows that the second turret did its work: a deploy that released nothing would also
    // allocate little.
    for (int i = 0; i < kBallsEach; ++i) EXPECT_FALSE(t.PoolBall(firstBall, i).rb->isKinematic()) << "ball " << i;
    // Fresh pool balls still build their collision objects on their first activation, once each
    // for the life of the pool; the closures that start the balls must not add one per ball.
    if (kCountsAllocations) {
        // The limit is 25 for 100 balls, so even a single allocation per ball would go far over
        // it.
        EXPECT_LT(during, static_cast<std::size_t>(kBallsEach / 4));
    }
}

TEST(BallTurretScaleUp, BallsStandEvenlyRoundTheRingSmallAndHeld) {
    for (int count : {1, 3, 4, 7}) {
        SCOPED_TRACE(::testing::Message() << count << " balls");
        TurretFixture t;
        BallTurretController& turret = t.Add("ScaleUpTurret", {-4.0f, 0.0f, 6.0f});
        t.f.level.ballCount = count;
        const glm::quat rotatorStart = turret.scaleRotator->rotation();
        const glm::vec3 centre = turret.scaleRotator->position();
        const int firstBall = t.f.gm.pools.currentBallIndex;
        // Called directly, without Deploy and without a frame after it, so the balls are seen just
        // as they were placed: small, held and not yet growing or falling.
        turret.DeployAndScaleBalls();
        std::vector<float> bearings;
        for (int i = 0; i < count; ++i) {
            const BallController& ball = t.PoolBall(firstBall, i);
            const glm::vec3 offset = ball.transform().position() - centre;
            // The angle of the ball round the centre, seen from above, from +Z towards +X.
            bearings.push_back(glm::degrees(std::atan2(offset.x, offset.z)));
            EXPECT_NEAR(glm::length(offset), glm::length(turret.scaleEndPoint->localPosition()), 1e-4f);
            EXPECT_EQ(ball.transform().localScale(), glm::vec3(turret.startingScale));
            EXPECT_TRUE(ball.rb->isKinematic());
        }
        // Neighbours stand 360 / count apart: 120 degrees for three, 90 for four, about 51.4 for
        // seven. The wrap is needed where the ring crosses 180: from 135 to -135 the plain
        // difference is -270, which wraps to 90. A single ball has no neighbour and skips the
        // loop.
        for (int i = 1; i < count; ++i)
            EXPECT_NEAR(platform::WrapDegrees(bearings[static_cast<std::size_t>(i)] -
                                              bearings[static_cast<std::size_t>(i - 1)]),
                        360.0f / static_cast<float>(count), 1e-2f);
        // A whole turn can bring the quaternion back with its sign flipped, which is the same
        // rotation; hence the absolute value.
        EXPECT_NEAR(std::fabs(glm::dot(turret.scaleRotator->rotation(), rotatorStart)), 1.0f, 1e-5f)
            << "the rotator has turned a whole circle";
    }
}

// A shooter on the open floor, aimed along +Z past everything in the level.
struct ShooterFixture : TurretFixture {
    explicit ShooterFixture(int ballCount, int shooters = 1) {
        f.level.ballCount = ballCount;
        for (int i = 0; i < shooters; ++i) Add("ShooterTurret", {-6.0f + static_cast<float>(i), 0.5f, -5.0f});
        // A second pass, once each shooter is in the level's list: a share of the balls worked out
        // earlier would be divided among too few turrets.
        for (const auto& turret : f.level.turrets) turret->SetUpShooter();
    }
    BallTurretController& shooter() { return *f.level.turrets.front(); }
};

TEST(BallTurretShooter, InitColoursTheBodyWithThePartColour) {
    ShooterFixture s(3);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(s.shooter().colorMeshes.empty());
    for (const auto& mesh : s.shooter().colorMeshes)
        EXPECT_EQ(mesh->material().GetColor("_BaseColor"), s.f.level.colorScheme.partsColor);
}

TEST(BallTurretShooter, ShootersShareTheBallCountAndTheRemainderIsNeverFired) {
    ShooterFixture s(10, 3);
    const int firstBall = s.f.gm.pools.currentBallIndex;
    const glm::vec4 colors[] = {kRed, kGreen, kBlue};
    for (std::size_t i = 0; i < 3; ++i) {
        // 10 / 3 rounded down; the tenth ball belongs to no shooter and stays in the pool, as the
        // counts of 9 below confirm.
        EXPECT_EQ(s.f.level.turrets[i]->shooterBallCount, 3);
        s.f.level.turrets[i]->Deploy(0.0f);
    }
    // 1.5 s, enough for each shooter to fire its three balls and for its run to end.
    s.Frames(90);
    EXPECT_EQ(s.f.gm.play.ballsFiredThisLevel, 9);
    EXPECT_EQ(s.f.gm.pools.currentBallIndex, firstBall + 9);
    for (std::size_t i = 0; i < 3; ++i) {
        const BallTurretController& turret = *s.f.level.turrets[i];
        EXPECT_FALSE(turret.firingEnabled);
        ASSERT_EQ(turret.ballsOwnedByTurret.size(), 3u);
        for (const auto& ball : turret.ballsOwnedByTurret) {
            EXPECT_EQ(ball->ownedByTurret.get(), &turret);
            EXPECT_EQ(BallColor(*ball), colors[i]);
            EXPECT_EQ(ball->mesh->material().renderQueue, platform::Material::kQueueBeforeGeometry);
        }
    }
}

TEST(BallTurretShooter, FiresEveryShotFrequencyAndEndsOneIntervalAfterTheLastBall) {
    ShooterFixture s(3);
    BallTurretController& shooter = s.shooter();
    auto& cover = s.f.game.engine.scene().CreateGameObject("Cover").AddComponent<RecordingCover>();
    shooter.pipeEndCover = &cover;
    std::vector<double> shots;
    std::optional<double> closed;
    shooter.Deploy(0.0f);
    for (int frame = 0; frame < 90; ++frame) {
        const int fired = s.f.gm.play.ballsFiredThisLevel;
        s.Frames(1);
        // Taken after the frame in which the count rose, so a shot's time is known to the frame
        // and no finer.
        if (s.f.gm.play.ballsFiredThisLevel > fired) shots.push_back(s.Now());
        if (!closed && cover.closes > 0) closed = s.Now();
    }
    // Checked with ASSERT because shots.back() and *closed below need both to be there.
    ASSERT_EQ(shots.size(), 3u);
    ASSERT_TRUE(closed);
    EXPECT_EQ(cover.closes, 1);
    EXPECT_FALSE(shooter.firingEnabled);
    for (std::size_t i = 1; i < shots.size(); ++i)
        EXPECT_NEAR(shots[i] - shots[i - 1], shooter.shotFrequency, 1.01 * kFrame);
    // The tolerance is one frame and a little for rounding, since the shot and the close both fall
    // on whole frames.
    EXPECT_NEAR(*closed - shots.back(), shooter.shotFrequency, 1.01 * kFrame)
        << "the run ends on the first due shot after the last ball, not with it";
}

TEST(BallTurretShooter, CancelStopsFiringWithoutEndingTheRun) {
    ShooterFixture s(3);
    BallTurretController& shooter = s.shooter();
    auto& cover = s.f.game.engine.scene().CreateGameObject("Cover").AddComponent<RecordingCover>();
    shooter.pipeEndCover = &cover;
    shooter.Deploy(0.0f);
    // Steps to the first shot and no further, so that two balls are still waiting when the shooter
    // is cancelled.
    for (int frame = 0; frame < 10 && s.f.gm.play.ballsFiredThisLevel == 0; ++frame) s.Frames(1);
    ASSERT_EQ(s.f.gm.play.ballsFiredThisLevel, 1);
    shooter.CancelShooter();
    // The three shots and the close fit into 90 frames in the test before this one, so 60 frames
    // leave time for another shot if the firing had gone on.
    s.Frames(60);
    EXPECT_EQ(s.f.gm.play.ballsFiredThisLevel, 1);
    EXPECT_EQ(cover.closes, 0) << "a stopped shooter has not run dry";
}

TEST(BallTurretShooter, LaunchSpeedMakesUpForTheTimeScale) {
    // The launch speed is divided by the time scale: 100 / 0.5 = 200. A scale of 0 can't be
    // divided by and keeps the plain 100.
    const struct {
        float timeScale;
        float speed;
    } cases[] = {{1.0f, 100.0f}, {0.5f, 200.0f}, {0.0f, 100.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "time scale " << c.timeScale);
        ShooterFixture s(3);
        s.f.game.engine.clock().SetTimeScale(c.timeScale);
        // Fired directly with no frame after it, so velocity and position are read as launched,
        // before gravity or movement changes them.
        s.shooter().FireShot();
        const BallController& ball = *s.shooter().ballsOwnedByTurret.front();
        const glm::vec3 expected = s.shooter().firingPoints.front()->forward() * c.speed;
        EXPECT_NEAR(glm::distance(ball.rb->velocity(), expected), 0.0f, 1e-3f);
        EXPECT_EQ(ball.transform().position(), s.shooter().firingPoints.front()->position());
        EXPECT_NEAR(ball.transform().localScale().x, s.f.level.ballScale, 1e-6f);
    }
}

TEST(BallTurretShooter, TrainSpacingIsMeasuredWheneverTheOwnedListReachesTwo) {
    ShooterFixture s(4);
    BallTurretController& shooter = s.shooter();
    shooter.Deploy(0.0f);
    std::vector<double> shots;
    std::vector<float> spacingAfterShot;
    for (int frame = 0; frame < 80 && shots.size() < 4; ++frame) {
        const int fired = s.f.gm.play.ballsFiredThisLevel;
        s.Frames(1);
        // Frames without a shot are passed over, which keeps the two lists in step: one time and
        // one spacing for each shot.
        if (s.f.gm.play.ballsFiredThisLevel == fired) continue;
        shots.push_back(s.Now());
        spacingAfterShot.push_back(shooter.distanceBetweenBalls);
        if (shots.size() == 2) {
            // A blocker swallows both balls and the next shot goes out slower.
            shooter.DisownBall(*shooter.ballsOwnedByTurret.back());
            shooter.DisownBall(*shooter.ballsOwnedByTurret.front());
            // With both balls given up, the owned list goes 1, 2, then 0, 1, 2 over the four
            // shots, so the spacing is measured at the second and at the fourth, the latter with
            // the new force.
            shooter.shotForce = 50.0f;
        }
    }
    ASSERT_EQ(shots.size(), 4u);
    EXPECT_EQ(spacingAfterShot[0], 1.0f) << "the default stands until the second shot";
    // Spacing is launch speed times the time between the two shots. At 100 units a second one
    // frame is worth 1.67 units, so 0.5 doesn't let the interval be off by a whole frame.
    EXPECT_NEAR(spacingAfterShot[1], 100.0 * (shots[1] - shots[0]), 0.5);
    // Compared exactly, because the value should not have been written at all.
    EXPECT_EQ(spacingAfterShot[2], spacingAfterShot[1]) << "one ball owned: nothing to measure";
    EXPECT_NEAR(spacingAfterShot[3], 50.0 * (shots[3] - shots[2]), 0.5);
}

TEST(BallTurretShooter, DisownedBallLeavesTheTrain) {
    ShooterFixture s(3);
    BallTurretController& shooter = s.shooter();
    shooter.FireShot();
    shooter.FireShot();
    // Taken before the list shrinks: they refer to the balls themselves, not to places in the
    // list, so they hold after the removal.
    BallController& first = *shooter.ballsOwnedByTurret.front();
    BallController& second = *shooter.ballsOwnedByTurret.back();
    shooter.DisownBall(first);
    EXPECT_FALSE(first.ownedByTurret);
    ASSERT_EQ(shooter.ballsOwnedByTurret.size(), 1u);
    EXPECT_EQ(shooter.ballsOwnedByTurret.front().get(), &second);
}

// Cloning without gravity, so that the train runs straight and its spacing can be read off.
struct CloneFixture : ShooterFixture {
    // Leaves the shooter owning one ball that has flown for one frame. Deploy is not called, so no
    // further shots mix with the clones.
    explicit CloneFixture(float shotForce) : ShooterFixture(3) {
        f.game.engine.system<platform::PhysicsWorld>().SetGravity(glm::vec3(0.0f));
        shooter().shotForce = shotForce;
        shooter().FireShot();
        Frames(1);
    }
    RecordingAdder& Adder(const std::string& name) {
        return f.game.engine.scene().CreateGameObject(name).AddComponent<RecordingAdder>();
    }
};

TEST(BallTurretCloning, ClonesLeaveOnePerFrameAndASecondRequestJoinsTheQueue) {
    CloneFixture c(100.0f);  // 1.67 units a frame
    BallTurretController& shooter = c.shooter();
    // The train moves further in one frame than this spacing, so the gap is open each frame and
    // the limit of one clone a frame is what sets the pace.
    shooter.distanceBetweenBalls = 0.5f;
    RecordingAdder& first = c.Adder("AdderA");
    RecordingAdder& second = c.Adder("AdderB");
    const int levelBalls = c.f.level.ballCount;
    const glm::vec4 trainColor = BallColor(*shooter.ballsOwnedByTurret.back());
    shooter.CloneLastBall(3, &first);
    c.Frames(1);
    EXPECT_EQ(shooter.ballsOwnedByTurret.size(), 2u);
    // One of the first three clones has left and two are queued; two more make four, which leave
    // over the next four frames.
    shooter.CloneLastBall(2, &second);
    std::vector<std::size_t> owned;
    for (int frame = 0; frame < 6; ++frame) {
        c.Frames(1);
        owned.push_back(shooter.ballsOwnedByTurret.size());
    }
    EXPECT_EQ(owned, (std::vector<std::size_t>{3, 4, 5, 6, 6, 6})) << "never more than one clone a frame";
    // The sizes after each clone: 2 after the first, then 2 + 2 - 1 = 3 once the second request
    // has joined, then 2, 1 and 0. The second request itself sends no notice.
    EXPECT_EQ(first.sizes, (std::vector<int>{2, 3, 2, 1, 0}));
    EXPECT_TRUE(second.sizes.empty()) << "the first adder stays the one that is told";
    EXPECT_FALSE(shooter.ballCloneInProgress);
    // The level's count rises for each clone of both requests, 3 + 2.
    EXPECT_EQ(c.f.level.ballCount, levelBalls + 5);
    for (const auto& ball : shooter.ballsOwnedByTurret) {
        EXPECT_EQ(ball->ownedByTurret.get(), &shooter);
        EXPECT_EQ(BallColor(*ball), trainColor);
        EXPECT_EQ(ball->mesh->material().renderQueue, platform::Material::kQueueBeforeGeometry);
    }
}

TEST(BallTurretCloning, ClonesFollowTheTrainAtItsSpacing) {
    CloneFixture c(6.0f);  // 0.1 units a frame
    BallTurretController& shooter = c.shooter();
    shooter.distanceBetweenBalls = 0.5f;
    // The one ball the shooter owns now; the clones line up behind it, so it becomes the head of
    // the train at index 0.
    const BallController& tail = *shooter.ballsOwnedByTurret.back();
    const glm::vec3 velocity = tail.rb->velocity();
    // A request may come without a listener.
    shooter.CloneLastBall(3, nullptr);
    // A gap of 0.5 opens in about five frames, so three clones need some 15 of these 30.
    for (int frame = 0; frame < 30; ++frame) c.Frames(1);
    ASSERT_EQ(shooter.ballsOwnedByTurret.size(), 4u);
    for (std::size_t i = 1; i < 4; ++i) {
        SCOPED_TRACE(::testing::Message() << "clone " << i);
        const BallController& ahead = *shooter.ballsOwnedByTurret[i - 1];
        const BallController& clone = *shooter.ballsOwnedByTurret[i];
        const float gap = glm::distance(ahead.transform().position(), clone.transform().position());
        EXPECT_GE(gap, 0.5f - 1e-4f);
        // The gap is looked at once a frame and grows by 0.1 in that time, so a clone can leave up
        // to 0.1 late but not early; 1e-4 is for rounding.
        EXPECT_LT(gap, 0.5f + 0.1f + 1e-4f);
        EXPECT_NEAR(glm::distance(clone.rb->velocity(), velocity), 0.0f, 1e-3f);
        EXPECT_EQ(clone.transform().localScale(), tail.transform().localScale());
    }
}

TEST(BallTurretCloning, ATurretThatOwnsNoBallMakesNoClone) {
    TurretFixture t;
    BallTurretController& turret = t.Add("ShooterTurret", {-5.0f, 0.5f, -5.0f});
    RecordingAdder& adder = t.f.game.engine.scene().CreateGameObject("Adder").AddComponent<RecordingAdder>();
    const int firstBall = t.f.gm.pools.currentBallIndex;
    // No shot has been fired, so there is no last ball to copy. The request has to fall away
    // whole: nothing in progress, no ball taken from the pool and the listener not told.
    turret.CloneLastBall(2, &adder);
    t.Frames(5);
    EXPECT_FALSE(turret.ballCloneInProgress);
    EXPECT_EQ(t.f.gm.pools.currentBallIndex, firstBall);
    EXPECT_TRUE(adder.sizes.empty());
}

TEST(BallTurretReceivers, EachReceiverReportsItsCaptureAndAPipeHidesTheBall) {
    ShooterFixture s(10);
    BallTurretController& shooter = s.shooter();
    shooter.FireShot();
    BallController& ball = *shooter.ballsOwnedByTurret.front();
    // The receiver calls are made directly, without a trigger. The bucket's call names no ball,
    // the pipe's does, as it has to hide it. The same ball counts in both, so the level's count
    // goes to 1 and then 2.
    shooter.OnBallReceivedInBucket();
    EXPECT_EQ(s.f.level.ballCapturedByReceiverCount, 1);
    EXPECT_TRUE(ball.gameObject().activeSelf()) << "a bucket leaves the ball where it lies";
    shooter.OnBallReceivedInPipe(ball.gameObject());
    EXPECT_EQ(s.f.level.ballCapturedByReceiverCount, 2);
    EXPECT_FALSE(ball.gameObject().activeSelf());
}

TEST(BallTurretRaycasts, APartMeshCloseInFrontBlocksUnlessSomethingStandsBetween) {
    // The slide block's near face stands at z = 2.7, from x = 1.25 to 2.75, 0 to 1 high. The
    // shooter's rays leave its barrel 1.02 ahead of it, 0.3 above it.
    const struct {
        // The rays start at turretZ + 1.02: from 1.4 that is 2.42, which is 0.28 short of the
        // block's face at 2.7; from 1.0 it is 2.02, which is 0.68 short.
        const char* name;
        float turretZ;
        bool wallBetween;
        bool blocked;
    } cases[] = {
        {"the block 0.28 in front", 1.4f, false, true},
        {"the block 0.68 in front: out of reach", 1.0f, false, false},
        {"a wall in front of the block", 1.4f, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TurretFixture t;
        BallTurretController& turret = t.Add("ShooterTurret", {2.0f, 0.2f, c.turretZ});
        // The wall is 0.1 thick round z = 2.55, so it fills 2.5 to 2.6, between the ray's start at
        // 2.42 and the block. The rays run at height 0.2 + 0.3 = 0.5, within both the wall and the
        // block. A ray that meets the wall first doesn't count as blocked.
        if (c.wallBetween) t.f.AddObstacle({2.0f, 0.5f, 2.55f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), {2.0f, 1.0f, 0.1f});
        MovablePartController& block = t.f.Part("SlidePart");
        auto* renderer = block.meshes.front()->gameObject().GetComponent<platform::MeshRenderer>();
        EXPECT_EQ(turret.CheckRaycasts(), c.blocked);
        t.Frames(1);
        // Checked both ways: a blocking part wears the collision material after a frame, and one
        // that doesn't block has to keep its own.
        EXPECT_EQ(renderer->sharedMaterial == t.f.gm.turretCollisionMaterial, c.blocked) << "a blocking part flashes";
    }
}

}  // namespace
}  // namespace ballroute::testing
