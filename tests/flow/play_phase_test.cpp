/*
 * Drives a level through Go, the running balls and the win or fail that ends it, and checks the
 * flags, panels, sounds and publisher calls that result. The tests build a LevelFixture, set
 * fields on its level or game manager, call the handlers directly and use Frames to let time pass
 * where a delay matters. The first outcome to arrive settles the level, so several tests send a
 * second one and expect no change. Frames advances sixty steps to the second of real time, which
 * lets delays be checked to the frame even while the game clock is slowed or stopped.
 */
#include <gtest/gtest.h>

#include <string>

#include "../level/level_fixture.h"
#include "elements/ball_controller.h"
#include "elements/escape_trigger_controller.h"
#include "platform/canvas/image.h"
#include "platform/canvas/text.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/services/desktop_ad_network.h"
#include "platform/tween/tween_scheduler.h"

namespace ballroute::testing {
namespace {

// Counts by the start of each entry, so a call recorded with arguments after its name would still
// match. Passing 0 to rfind restricts the match to the start of the string.
int Count(const std::vector<std::string>& calls, const std::string& prefix) {
    int n = 0;
    for (const std::string& call : calls)
        if (call.rfind(prefix, 0) == 0) n += 1;
    return n;
}

// The rows clear one flag at a time from the front, which proves the order: a missed waypoint
// hides the other two reasons, an empty ball count hides the obstacle, and with no flag set the
// escape text is used.
TEST(GameManagerOutcome, TheFailPanelNamesTheFirstReasonThatApplies) {
    struct Case {
        bool waypoint, balls, obstacle;
        const char* text;
    } cases[] = {
        {true, true, true, "You missed a waypoint"},
        {false, true, true, "You ran out of balls"},
        {false, false, true, "A ball hit an obstacle"},
        {false, false, false, "One or more balls escaped"},
    };
    for (const Case& c : cases) {
        LevelFixture f;
        f.level.levelFailedForMissedWaypoint = c.waypoint;
        f.level.levelFailedForNoMoreBalls = c.balls;
        f.level.levelFailedForHitObstacle = c.obstacle;
        f.gm.OnLevelFail();
        // Stops the test when there is no text object, because the next line reads through the
        // pointer.
        ASSERT_TRUE(f.gm.play.failSubText);
        EXPECT_EQ(f.gm.play.failSubText->text, c.text);
        EXPECT_TRUE(f.gm.play.levelFailed);
        EXPECT_TRUE(f.level.levelComplete);
        EXPECT_FALSE(f.gm.input.allowPartMovement);
        EXPECT_TRUE(f.game.IsShown("panelFail"));
    }
}

// No frame is run after the count reaches 0, so the failure has to happen inside
// UpdateLevelBallCount and not on a later update.
TEST(GameManagerOutcome, ABallCountOfZeroFailsAtOnceForRunningOutOfBalls) {
    LevelFixture f;
    f.level.UpdateLevelBallCount(0);
    EXPECT_TRUE(f.level.levelFailedForNoMoreBalls);
    EXPECT_TRUE(f.gm.play.levelFailed);
    EXPECT_EQ(f.gm.play.failSubText->text, "You ran out of balls");
}

TEST(GameManagerOutcome, ABombTextStaysBecauseTheContinuationRunsInsideTheNotice) {
    LevelFixture f;
    // The return value tells the caller whether the bomb counted. None of the three reason flags
    // is set here, so the general failure text must not be the last one written when this call
    // returns.
    EXPECT_TRUE(f.gm.play.OnBombHit({0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(f.gm.play.failSubText->text, "You hit a bomb");
    EXPECT_EQ(f.game.Plays("bomb_hit"), 1);
    // One buzz: the failure haptic of the continuation comes first and the bomb's heavy one
    // falls inside the haptics' minimum interval.
    EXPECT_EQ(f.game.hapticsFired, std::vector<platform::HapticKind>{platform::HapticKind::Failure});
}

// With the parts already solved at Go, a bomb must leave no trace: the call returns false, plays
// nothing, fails nothing and sends no notice.
TEST(GameManagerOutcome, ABombIsIgnoredWhenThePartsStoodSolvedAtGo) {
    LevelFixture f;
    f.level.levelPartsAreInCompletePosition = true;
    EXPECT_FALSE(f.gm.play.OnBombHit({0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(f.game.Plays("bomb_hit"), 0);
    EXPECT_FALSE(f.gm.play.levelFailed);
    EXPECT_EQ(Count(f.game.publisherCalls, "levelFailed"), 0);
}

TEST(GameManagerOutcome, AnEndedLevelIgnoresLaterReports) {
    LevelFixture f;
    f.gm.OnBallEscaped();
    ASSERT_TRUE(f.gm.play.levelFailed);
    f.gm.OnBallEscaped();
    f.gm.OnLevelComplete();
    f.gm.OnLastBallFired();
    // Runs on for half a second, so that an outcome queued by these late reports and due within
    // that time would show in the counts.
    f.Frames(30);
    EXPECT_EQ(Count(f.game.publisherCalls, "levelFailed"), 1);
    EXPECT_EQ(Count(f.game.publisherCalls, "levelCompleted"), 0);
}

// Once a level has been won or lost, every later failure report is ignored: before, an obstacle
// hit or a ball count of 0 after a win showed the fail panel over the win panel.
TEST(GameManagerOutcome, AnEndedLevelIgnoresLaterFailureReportsOfEveryKind) {
    struct Report {
        const char* name;
        // A plain function pointer is enough here because the lambdas in the table capture
        // nothing; each gets its fixture as an argument.
        void (*send)(LevelFixture&);
    } reports[] = {
        {"obstacle hit", [](LevelFixture& f) { f.gm.OnBallHitObstacle(); }},
        {"ball count of 0", [](LevelFixture& f) { f.level.UpdateLevelBallCount(0); }},
        {"escape", [](LevelFixture& f) { f.gm.OnBallEscaped(); }},
        {"failure coming due", [](LevelFixture& f) { f.gm.OnLevelFail(); }},
    };
    // Each of the four reports is sent once after a win and once after a failure, with a fresh
    // fixture for every one of the eight runs.
    for (const bool won : {true, false}) {
        for (const Report& report : reports) {
            SCOPED_TRACE(std::string(won ? "won, then " : "failed, then ") + report.name);
            LevelFixture f;
            if (won) f.gm.OnLevelComplete();
            else f.gm.OnBallEscaped();
            ASSERT_TRUE(won ? f.gm.play.levelCompleted : f.gm.play.levelFailed);
            // This has to be a copy taken before the report. A reference would follow a changed
            // text and the comparison at the end would then hold whatever happened.
            const std::string reason = f.gm.play.failSubText->text;
            report.send(f);
            f.Frames(5);
            // The single notice expected after a failure is the one from the first escape; after a
            // win there must be none.
            EXPECT_EQ(Count(f.game.publisherCalls, "levelFailed"), won ? 0 : 1);
            EXPECT_EQ(f.gm.play.levelFailed, !won);
            EXPECT_EQ(f.game.IsShown("panelFail"), !won);
            EXPECT_EQ(f.gm.play.failSubText->text, reason) << "the reason on the panel stays";
        }
    }
}

TEST(GameManagerOutcome, AWaitingWinThatComesDueAfterAFailureDoesNothing) {
    LevelFixture f;
    // The win is due after 60 frames. The ball escapes at frame 30, and the 60 frames that follow
    // carry the clock well past the due time, so a win that was still pending would have fired.
    f.level.levelCompleteDelay = 1.0f;
    f.gm.OnLastBallFired();
    f.Frames(30);
    f.gm.OnBallEscaped();
    f.Frames(60);
    EXPECT_EQ(Count(f.game.publisherCalls, "levelCompleted"), 0);
    EXPECT_TRUE(f.gm.play.levelFailed);
    EXPECT_FALSE(f.gm.play.levelCompleted);
}

// Three seconds are 180 frames of real time: nothing may arrive by frame 179, and the next one
// brings the win. At a time scale of 0.5 the game clock has then moved only 1.5 seconds, so a
// delay counted on it would still be waiting.
TEST(GameManagerOutcome, TheLastTurretsWinArrivesAfterTheLevelsDelayOnRealTime) {
    LevelFixture f;
    f.level.levelCompleteDelay = 3.0f;
    f.game.engine.clock().SetTimeScale(0.5f);
    f.gm.OnLastBallFired();
    f.Frames(179);
    EXPECT_EQ(Count(f.game.publisherCalls, "levelCompleted"), 0);
    f.Frames(1);
    EXPECT_EQ(Count(f.game.publisherCalls, "levelCompleted"), 1);
    EXPECT_TRUE(f.gm.play.levelCompleted);
    EXPECT_TRUE(f.level.levelComplete) << "the win sequence tells the level";
}

TEST(GameManagerFailPanel, WithoutAVideoTheTryAgainTextIsOpaqueAtOnce) {
    LevelFixture f;
    // The mode is set before the failure so that the panel opens with no video to offer. The text
    // needs no fade-in then, and its alpha is checked without running a frame.
    f.game.engine.system<platform::DesktopAdNetwork>().SetMode(platform::AdMode::Unavailable);
    f.gm.OnBallEscaped();
    EXPECT_FALSE(f.game.IsShown("skipButton"));
    EXPECT_TRUE(f.game.IsShown("tryAgainTextButton"));
    EXPECT_FLOAT_EQ(f.gm.play.tryAgainTextButton->color.a, 1.0f);
}

TEST(GameManagerFailPanel, WithAVideoSkipAppearsAfterASecondAndTryAgainFadesInOnRealTime) {
    LevelFixture f;
    f.game.engine.system<platform::DesktopAdNetwork>().SetMode(platform::AdMode::Reward);
    f.gm.OnBallEscaped();
    // Stopping the game clock proves that the wait and both fades run on real time; on game time
    // they would never advance.
    f.game.engine.clock().SetTimeScale(0.0f);
    EXPECT_FALSE(f.game.IsShown("skipButton"));
    EXPECT_FLOAT_EQ(f.gm.play.tryAgainTextButton->color.a, 0.0f);
    EXPECT_FLOAT_EQ(f.gm.play.panelFail->color.a, 0.0f);
    // Just over one second: the skip button has appeared, while the try again text has barely
    // begun to fade in. Another 60 frames bring both the text and the panel background to their
    // final alphas.
    f.Frames(61);
    EXPECT_TRUE(f.game.IsShown("skipButton"));
    EXPECT_LT(f.gm.play.tryAgainTextButton->color.a, 0.1f);
    f.Frames(60);
    EXPECT_NEAR(f.gm.play.tryAgainTextButton->color.a, f.gm.play.skipRvTextOpacity, 1e-4f);
    EXPECT_NEAR(f.gm.play.panelFail->color.a, f.gm.play.panelBackgroundAlpha, 1e-4f);
}

TEST(GameManagerFailPanel, RetryLoadsTheSameLevelWithTheSameProgress) {
    LevelFixture f;
    // The path and index are copied before the failure, since the retry loads the level again and
    // they are then compared with the new values. The retry must also clear the failed state, hide
    // the panel and unlock the parts.
    const std::string path = f.gm.loading.currentLevelPath();
    const int index = f.gm.loading.currentLevelIndex;
    f.gm.OnBallEscaped();
    f.game.Press("tryAgainTextButton");
    f.Frames(1);
    EXPECT_EQ(f.gm.loading.currentLevelPath(), path);
    EXPECT_EQ(f.gm.loading.currentLevelIndex, index);
    EXPECT_FALSE(f.gm.play.levelFailed);
    EXPECT_FALSE(f.game.IsShown("panelFail"));
    EXPECT_TRUE(f.gm.input.allowPartMovement);
}

TEST(GameManagerGo, ALevelWithoutTurretsOrEscapeTriggersAcceptsGo) {
    LevelFixture f;
    f.gm.play.OnGoButtonPressed();
    EXPECT_TRUE(f.gm.play.goButtonPressed);
    EXPECT_FALSE(f.gm.input.allowPartMovement);
    EXPECT_FALSE(f.game.IsShown("GoButton"));
    EXPECT_TRUE(f.game.IsShown("topCollider"));
    EXPECT_EQ(f.game.Plays("go_button_pressed"), 1);
    // The sound count reveals a repeated Go: if the second press were taken, it would rise to 2.
    f.gm.play.OnGoButtonPressed();
    EXPECT_EQ(f.game.Plays("go_button_pressed"), 1) << "a second press does nothing";
}

// The solved check at Go decides whether bombs count during the run; a level without escape
// triggers must refresh it too, not keep whatever an earlier check left.
TEST(GameManagerGo, GoRefreshesTheSolvedFlagInALevelWithoutEscapeTriggers) {
    struct Case {
        const char* name;
        float completionValue;
        bool solved;
    } cases[] = {{"parts solved, stale flag clear", 0.0f, true}, {"parts unsolved, stale flag set", 90.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelFixture f;
        // Confirms that the fixture's level has no escape triggers, which is the case this test is
        // about.
        ASSERT_FALSE(f.level.escapeTriggers);
        MovablePartController& arm = f.Part("RotatePart");
        arm.enableCompletionConditions = true;
        // The test never turns the arm, so a required value of 0 counts as met and 90 does not.
        arm.completionConditions = {c.completionValue};
        // The flag starts at the opposite of the expected result, so the check after Go can only
        // pass if Go worked it out again.
        f.level.levelPartsAreInCompletePosition = !c.solved;
        f.gm.play.OnGoButtonPressed();
        EXPECT_EQ(f.level.levelPartsAreInCompletePosition, c.solved);
        EXPECT_EQ(f.gm.play.OnBombHit({0.0f, 0.0f, 0.0f}), !c.solved) << "bombs count only when unsolved";
    }
}

TEST(GameManagerGo, TwoBlockedTurretsBothFlashAndGoWorksAgainAfterAQuarterSecond) {
    LevelFixture f("fixtures/TwoTurretsBlocked");
    // Reads the material a part shows at this moment through its first mesh; a flash is seen as a
    // material other than the normal one.
    auto material = [&](const char* part) {
        return f.Part(part).meshes.front()->gameObject().GetComponent<platform::MeshRenderer>()->sharedMaterial;
    };
    const auto normal = material("BarLeft");
    f.gm.play.OnGoButtonPressed();
    f.Frames(1);
    EXPECT_NE(material("BarLeft"), normal) << "the blocking part flashes";
    EXPECT_NE(material("BarRight"), normal);
    EXPECT_EQ(f.gm.play.ballsFiredThisLevel, 0);
    // The hold of a quarter second is 15 frames. After 1 + 13 = 14 frames Go is still held and the
    // parts are locked; two more make 16, and both are released.
    f.Frames(13);
    EXPECT_TRUE(f.gm.play.goButtonPressed) << "refused Go holds for a quarter second";
    EXPECT_FALSE(f.gm.input.allowPartMovement);
    f.Frames(2);
    EXPECT_FALSE(f.gm.play.goButtonPressed);
    EXPECT_TRUE(f.gm.input.allowPartMovement);

    // Slides the two bars in opposite directions along their rails, which clears the way for both
    // turrets, so the next Go is accepted and the balls are fired.
    f.Part("BarLeft").SetRailOffset(-2.0f);
    f.Part("BarRight").SetRailOffset(2.0f);
    f.Frames(30);
    f.gm.play.OnGoButtonPressed();
    EXPECT_TRUE(f.gm.play.goButtonPressed);
    f.Frames(60);
    EXPECT_EQ(f.gm.play.ballsFiredThisLevel, 10) << "5 from each turret";
}

// Go again just after a refused one restarts the blocking parts' flash, sometimes while they show
// the warning; they must still end in their own colour.
TEST(GameManagerGo, ASecondGoSoonAfterARefusedOneLeavesTheBlockingPartsInTheirOwnColour) {
    // The refused Go is over by frame 16, so every start from 18 to 24 is a valid second press.
    // Trying each frame in turn catches the flash in different phases, whichever material is
    // showing.
    for (int frames = 18; frames <= 24; ++frames) {
        SCOPED_TRACE(frames);
        LevelFixture f("fixtures/TwoTurretsBlocked");
        auto* renderer = f.Part("BarLeft").meshes.front()->gameObject().GetComponent<platform::MeshRenderer>();
        // The part's own material is taken before the first Go. If a restarted flash took the
        // material showing at that moment for the original, it would finish by putting the warning
        // back for good.
        const auto own = renderer->sharedMaterial;
        f.gm.play.OnGoButtonPressed();
        f.Frames(frames);
        ASSERT_FALSE(f.gm.play.goButtonPressed) << "Go is offered again";
        f.gm.play.OnGoButtonPressed();
        f.Frames(60);
        EXPECT_EQ(renderer->sharedMaterial.get(), own.get()) << "the part keeps the warning";
    }
}

// A pooled ball rolling slowly in a running shooter level.
platform::Rigidbody& RollingBall(LevelFixture& f, const glm::vec3& velocity) {
    // The speed floor is tested in shooter mode with a level speed of 5, the number that the
    // expected speeds in the tests below are worked out from.
    f.level.levelTurretMode = TurretMode::Shooter;
    f.level.shooterBallConstantVelocity = 5.0f;
    // Marks the run as started without calling the Go handler, so no part check or turret takes
    // part in the test.
    f.gm.play.goButtonPressed = true;
    platform::GameObject& ball = *f.gm.pools.GetNextBallFromPool();
    ball.transform().SetPosition({0.0f, 3.0f, 0.0f});
    ball.SetActive(true);
    platform::Rigidbody& body = *ball.GetComponent<platform::Rigidbody>();
    // Without gravity the ball keeps the speed it is given, so a changed speed comes from the
    // floor and not from falling.
    body.SetUseGravity(false);
    body.SetVelocity(velocity);
    return body;
}

// The level's speed is meant per real second, so the floor for the body's velocity is 5 divided by
// the time scale. At 0.5 that is 10, and a ball at 2 is raised to 10. A ball at rest has no
// direction to speed up in and stays at 0.
TEST(GameManagerShooterSpeed, SlowBallsAreHeldAtTheLevelsSpeedOnRealTime) {
    struct Case {
        float timeScale;
        glm::vec3 velocity;
        float speed;  // after one frame
    } cases[] = {
        {1.0f, {1.0f, 0.0f, 0.0f}, 5.0f},
        {0.5f, {0.0f, 0.0f, 2.0f}, 10.0f},
        {1.0f, {0.0f, 0.0f, 8.0f}, 8.0f},  // faster than the floor: untouched
        {1.0f, {0.0f, 0.0f, 0.0f}, 0.0f},  // at rest: stays at rest
    };
    for (const Case& c : cases) {
        LevelFixture f;
        platform::Rigidbody& body = RollingBall(f, c.velocity);
        f.game.engine.clock().SetTimeScale(c.timeScale);
        f.Frames(2);
        EXPECT_NEAR(glm::length(body.velocity()), c.speed, 1e-3f) << "time scale " << c.timeScale;
    }
}

TEST(GameManagerShooterSpeed, AStoppedClockAndACaughtBallAreLeftAlone) {
    LevelFixture f;
    platform::Rigidbody& body = RollingBall(f, {1.0f, 0.0f, 0.0f});
    // At a time scale of 0 the division by the scale has no usable result, so the ball must keep
    // its speed of 1.
    f.game.engine.clock().SetTimeScale(0.0f);
    f.Frames(2);
    EXPECT_NEAR(glm::length(body.velocity()), 1.0f, 1e-4f);
    f.game.engine.clock().SetTimeScale(1.0f);
    // The clock runs again and the ball is still below the floor of 5, so disableForces is now the
    // only thing that keeps it at 1.
    body.gameObject().GetComponent<BallController>()->disableForces = true;
    f.Frames(2);
    EXPECT_NEAR(glm::length(body.velocity()), 1.0f, 1e-3f);
}

}  // namespace
}  // namespace ballroute::testing
