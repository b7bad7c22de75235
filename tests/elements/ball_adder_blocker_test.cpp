// [Adders, blockers, receivers, covers] The elements that change a shooter's stream of balls and
// catch it, on the drag fixture level with bare trigger volumes and a shooter from its template.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "element_helpers.h"
#include "elements/ball_adder_controller.h"
#include "elements/ball_blocker_controller.h"
#include "elements/ball_receiver_trigger_controller.h"
#include "elements/ball_turret_controller.h"
#include "elements/pipe_end_cover_controller.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/render/text_mesh.h"
#include "platform/resources/resources.h"

namespace ballroute::testing {
namespace {

using platform::HapticKind;

// Weightless, so that balls stay where they are put and a train runs straight.
struct StreamFixture {
    explicit StreamFixture(int ballCount) {
        f.game.engine.system<platform::PhysicsWorld>().SetGravity(glm::vec3(0.0f));
        // Set before the turret is initialised and set up, so that the shooter starts from this
        // count and not from the fixture level's own.
        f.level.ballCount = ballCount;
        platform::GameObject& object = f.game.engine.system<platform::Resources>().Instantiate(
            "prefabs/elements/ShooterTurret", f.game.engine.scene(), &f.level.transform());
        object.transform().SetPosition({-5.0f, 0.5f, -5.0f});
        shooter = object.GetComponent<BallTurretController>();
        // The turret joins the level's list and the level is put in shooter mode before
        // SetUpShooter runs, the same order the turret tests use.
        f.level.turrets.emplace_back(shooter);
        f.level.levelTurretMode = TurretMode::Shooter;
        shooter->InitTurret(f.level, f.level.scaleUpDelaySeconds, f.level.scaleUpDuration);
        shooter->SetUpShooter();
    }

    platform::GameObject& Box(const std::string& name, const glm::vec3& at) {
        return AddTriggerBox(f.game.engine.scene(), f.level.transform(), name, at, glm::vec3(1.0f));
    }
    platform::TextMesh& Label(platform::GameObject& owner) {
        return f.game.engine.scene().CreateGameObject("Label", &owner.transform()).AddComponent<platform::TextMesh>();
    }
    // The box carries the trigger and its child label serves twice, as the counter's text and as
    // the transform that pops. The fields have to be filled before InitBallAdder, which is when
    // the label takes its first text, "+5" for a count of 5.
    BallAdderController& Adder(const glm::vec3& at, int count) {
        platform::GameObject& box = Box("Adder", at);
        auto& adder = box.AddComponent<BallAdderController>();
        adder.numberOfBallsToAdd = count;
        adder.counterText = &Label(box);
        adder.scaler = &adder.counterText->transform();
        adder.InitBallAdder(f.level);
        return adder;
    }
    // Like Adder, this fills the count and the label before the init call, after which the label
    // already reads "-3" for a count of 3.
    BallBlockerController& Blocker(const glm::vec3& at, int count) {
        platform::GameObject& box = Box("Blocker", at);
        auto& blocker = box.AddComponent<BallBlockerController>();
        blocker.blockCount = count;
        blocker.numberText = &Label(box);
        blocker.InitBallBlocker(f.level);
        return blocker;
    }
    // One of the shooter's balls, placed at a point with a velocity.
    BallController& OwnedBall(const glm::vec3& at, const glm::vec3& velocity = glm::vec3(0.0f)) {
        // FireShot appends the new ball to the shooter's list, so back() is the ball just fired.
        // Its place and velocity at the barrel are then overwritten, while its ownership stays,
        // and that is what the gates look at.
        shooter->FireShot();
        BallController& ball = *shooter->ballsOwnedByTurret.back();
        ball.transform().SetPosition(at);
        ball.rb->SetVelocity(velocity);
        return ball;
    }
    // Counts from the start of the fixture, so a test that wants the haptics of one step has to
    // take the difference of two calls.
    int Haptics(HapticKind kind) const {
        int n = 0;
        for (HapticKind fired : f.game.hapticsFired) n += fired == kind;
        return n;
    }

    LevelFixture f;
    BallTurretController* shooter = nullptr;
};

TEST(BallAdder, AddsItsCountOnePerCloneAndTheLabelCountsDownToBlank) {
    StreamFixture s(10);
    BallAdderController& adder = s.Adder({0.0f, 0.5f, 0.0f}, 5);
    EXPECT_EQ(adder.counterText->text, "+5");
    // At 0.1 units a frame a gap of 0.5 takes about five frames to open, so the five clones leave
    // over some 25 frames, well apart. The 120 frames below also leave time for the label's pop to
    // end.
    s.shooter->distanceBetweenBalls = 0.5f;
    s.OwnedBall({-1.0f, 0.5f, 0.0f}, {6.0f, 0.0f, 0.0f});  // 0.1 units a frame, into the gate

    std::vector<std::string> labels;
    std::vector<int> counts;
    for (int frame = 0; frame < 120; ++frame) {
        s.f.Frames(1);
        // A label is kept when it changes, with the level's count of that same frame, so the two
        // lists pair up: "+5" with 10, "+4" with 11, down to blank with 15. Two clones in one
        // frame would skip a label and fail the comparison.
        if (labels.empty() || labels.back() != adder.counterText->text) {
            labels.push_back(adder.counterText->text);
            counts.push_back(s.f.level.ballCount);
        }
    }
    EXPECT_TRUE(adder.isHit);
    EXPECT_EQ(labels, (std::vector<std::string>{"+5", "+4", "+3", "+2", "+1", ""}));
    EXPECT_EQ(counts, (std::vector<int>{10, 11, 12, 13, 14, 15})) << "the level's count rises one per clone";
    // The ball that entered the gate and its five clones.
    EXPECT_EQ(s.shooter->ballsOwnedByTurret.size(), 6u);
    EXPECT_EQ(adder.numberOfBallsToAdd, 0);
    EXPECT_NEAR(adder.scaler->localScale().x, 1.0f, 1e-4f) << "the pop settles back";
}

TEST(BallAdder, ActsOnceAndABallWithoutAShooterUsesItUp) {
    for (const bool firstOwned : {true, false}) {
        SCOPED_TRACE(firstOwned ? "first ball owned" : "first ball without a shooter");
        StreamFixture s(10);
        s.Adder({0.0f, 0.5f, 0.0f}, 3);
        // The owned ball is put in the gate at rest, so no gap opens behind it for a clone to
        // leave through and all three stay queued. The other ball has no shooter to queue clones
        // on, yet it spends the gate just the same.
        if (firstOwned) s.OwnedBall({0.0f, 0.5f, 0.0f});
        else BallAt(s.f.gm, {0.0f, 0.5f, 0.0f});
        s.f.Frames(2);
        const int afterFirst = s.f.level.ballCount;
        EXPECT_EQ(s.shooter->ballClonesInQueue, firstOwned ? 3 : 0);
        // This one does have a shooter, so in the second case an empty queue shows that the gate
        // was already spent, not that the ball had no owner.
        s.OwnedBall({0.0f, 0.5f, 0.1f});
        s.f.Frames(2);
        EXPECT_EQ(s.shooter->ballClonesInQueue, firstOwned ? 3 : 0) << "a second ball adds nothing";
        EXPECT_EQ(s.f.level.ballCount, afterFirst);
    }
}

TEST(BallBlocker, SwallowsItsCountBreaksOnTheLastWithAHeavyHapticAndThenLetsBallsPass) {
    StreamFixture s(10);
    BallBlockerController& blocker = s.Blocker({0.0f, 0.5f, 0.0f}, 3);
    EXPECT_EQ(blocker.numberText->text, "-3");
    std::vector<std::string> labels;
    std::vector<BallController*> eaten;
    for (int i = 0; i < 3; ++i) {
        // Both totals are read before the shot, as they keep growing over the fixture's life and
        // each ball is judged by its own share.
        const int heavyBefore = s.Haptics(HapticKind::HeavyImpact);
        const int soundsBefore = s.f.game.Plays("ball_blocker_hit");
        BallController& ball = s.OwnedBall({0.0f, 0.5f, 0.0f});
        // The pointers outlive the swallowing because a swallowed ball is switched off, not
        // destroyed, and can still be asked for its state below.
        eaten.push_back(&ball);
        s.f.Frames(1);
        labels.push_back(blocker.numberText->text);
        const bool last = i == 2;
        // The last ball trades the hit sound for the heavy haptic: balls 1 and 2 give a sound and
        // no heavy haptic, ball 3 the reverse.
        EXPECT_EQ(s.Haptics(HapticKind::HeavyImpact) - heavyBefore, last ? 1 : 0) << "ball " << i + 1;
        EXPECT_EQ(s.f.game.Plays("ball_blocker_hit") - soundsBefore, last ? 0 : 1) << "ball " << i + 1;
    }
    // A blocker's label ends at "-0", where an adder's ends blank.
    EXPECT_EQ(labels, (std::vector<std::string>{"-2", "-1", "-0"}));
    // Each swallowed ball costs the level one: 10 - 3 = 7.
    EXPECT_EQ(s.f.level.ballCount, 7);
    for (BallController* ball : eaten) {
        EXPECT_FALSE(ball->gameObject().activeSelf());
        EXPECT_FALSE(ball->ownedByTurret) << "the shooter lets a swallowed ball go";
    }
    EXPECT_TRUE(s.shooter->ballsOwnedByTurret.empty());
    // The block opens by switching its collider off, so later balls no longer trigger it.
    EXPECT_FALSE(blocker.gameObject().GetComponent<platform::Collider>()->enabled());

    BallController& fourth = s.OwnedBall({0.0f, 0.5f, 0.0f});
    s.f.Frames(2);
    EXPECT_TRUE(fourth.gameObject().activeSelf()) << "a broken block lets balls pass";
    EXPECT_EQ(s.f.level.ballCount, 7);
    EXPECT_FALSE(s.f.gm.play.levelFailed);
}

TEST(BallBlocker, SwallowingTheLastCountedBallFailsTheLevel) {
    // The block could take five balls but the level has two, so the level runs dry first: the
    // first ball brings the count from 2 to 1 and play goes on, the second brings it to 0 and
    // fails the level.
    StreamFixture s(2);
    s.Blocker({0.0f, 0.5f, 0.0f}, 5);
    s.OwnedBall({0.0f, 0.5f, 0.0f});
    s.f.Frames(1);
    EXPECT_FALSE(s.f.gm.play.levelFailed);
    BallAt(s.f.gm, {0.0f, 0.5f, 0.0f});  // one without a shooter counts the same
    s.f.Frames(1);
    EXPECT_EQ(s.f.level.ballCount, 0);
    EXPECT_TRUE(s.f.level.levelFailedForNoMoreBalls);
    EXPECT_TRUE(s.f.gm.play.levelFailed);
}

TEST(BallReceiver, EveryEntryCountsThroughItsShooterAPipeHidesTheBallAndABucketLetsItRest) {
    for (const ReceiverMode mode : {ReceiverMode::Pipe, ReceiverMode::Bucket}) {
        SCOPED_TRACE(mode == ReceiverMode::Pipe ? "pipe" : "bucket");
        StreamFixture s(10);
        auto& receiver = s.Box("Receiver", {0.0f, 0.5f, 0.0f}).AddComponent<BallReceiverTriggerController>();
        receiver.receiverMode = mode;
        // The receiver reports its catches through this shooter, which is how they reach the
        // level's count.
        receiver.parent = s.shooter;
        // Fired to a spot outside the trigger, so that moving the ball to the centre later is a
        // fresh entry.
        BallController& ball = s.OwnedBall({0.0f, 0.5f, 3.0f});
        s.f.Frames(6);  // past the shot's own haptic and its rate limit
        ball.transform().SetPosition({0.0f, 0.5f, 0.0f});
        s.f.Frames(1);
        EXPECT_EQ(s.f.level.ballCapturedByReceiverCount, 1);
        EXPECT_EQ(ball.gameObject().activeSelf(), mode == ReceiverMode::Bucket);
        EXPECT_EQ(ball.disableForces, mode == ReceiverMode::Bucket)
            << "a bucket's ball is let go of the shooter speed, so that it rests where it was caught";
        EXPECT_EQ(s.Haptics(mode == ReceiverMode::Pipe ? HapticKind::SoftImpact : HapticKind::MediumImpact), 1);
        if (mode == ReceiverMode::Bucket) {
            // Out and back in: counted again.
            ball.transform().SetPosition({0.0f, 0.5f, 3.0f});
            // The frame outside matters: the physics step has to see the ball leave before its
            // return can count as a new entry.
            s.f.Frames(1);
            ball.transform().SetPosition({0.0f, 0.5f, 0.0f});
            s.f.Frames(1);
            EXPECT_EQ(s.f.level.ballCapturedByReceiverCount, 2);
        }
    }
}

// Yaw of a local rotation about up, in degrees within (-180, 180].
float Yaw(const glm::quat& q) {
    // Reads the yaw off where +Z ends up, so turns that end alike read alike: a quarter turn gives
    // (1, 0, 0) and 90 degrees, and both -200 and +160 give 160.
    const glm::vec3 forward = q * glm::vec3(0.0f, 0.0f, 1.0f);
    return glm::degrees(std::atan2(forward.x, forward.z));
}

TEST(PipeEndCover, OpensToMinus200ByAnElasticTurnOf160AndStandsOnTheFloor) {
    LevelFixture f;
    platform::GameObject& object = f.game.engine.system<platform::Resources>().Instantiate(
        "prefabs/elements/PipeEndCover", f.game.engine.scene(), &f.level.transform());
    auto& cover = *object.GetComponent<PipeEndCoverController>();
    ASSERT_TRUE(cover.hinge);
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    // The height of 1.7 is dropped and the cover put at y = 0, with x and z kept. The turn of 90
    // degrees goes to the cover as a whole; the hinge is read by its local rotation below, so it
    // doesn't disturb those angles.
    cover.InitPipeEndCover(f.level, {2.0f, 1.7f, -3.0f}, turned, 2);
    EXPECT_EQ(cover.sequence, 2);
    EXPECT_EQ(object.transform().position(), glm::vec3(2.0f, 0.0f, -3.0f));

    cover.OpenCover();
    f.Frames(1);
    EXPECT_GT(Yaw(cover.hinge->localRotation()), 0.0f) << "the short way, towards +160, not through -90";
    float most = 0.0f;
    // The tween's length in frames, rounded up, and two to spare for its start: a duration of 1 s
    // would give 62.
    const int frames = static_cast<int>(std::ceil(cover.hingeMovementDuration * 60.0f)) + 2;
    for (int frame = 0; frame < frames; ++frame) {
        f.Frames(1);
        // Sampled on every frame, as the overshoot lies between the start and the end and can't be
        // seen from the final pose.
        most = std::max(most, std::fabs(Yaw(cover.hinge->localRotation())));
    }
    const glm::quat open = glm::angleAxis(glm::radians(160.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    // A quaternion and its negative are the same rotation, and -200 and +160 degrees give exactly
    // such a pair, with a dot product of -1; hence the absolute value. The dot is the cosine of
    // half the angle between them, so 0.9999 allows about 1.6 degrees.
    EXPECT_GT(std::fabs(glm::dot(cover.hinge->localRotation(), open)), 0.9999f) << "-200 ends where +160 does";
    EXPECT_GT(most, 160.5f) << "the elastic ease overshoots on the way";

    cover.CloseCover();
    // Closing gets the same number of frames as opening and has to bring the hinge back to no
    // rotation at all.
    f.Frames(frames);
    EXPECT_GT(std::fabs(glm::dot(cover.hinge->localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f))), 0.9999f);
}

}  // namespace
}  // namespace ballroute::testing
