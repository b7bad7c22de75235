// [Sequences] A shooter level of several sequences: the markers and covers of each sequence, the
// camera's slide to the next one, Go deploying only the current sequence, and a three-sequence
// level played through on the real physics.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "elements/ball_turret_controller.h"
#include "elements/pipe_end_cover_controller.h"
#include "level_fixture.h"
#include "platform/core/game_object.h"
#include "platform/resources/resources.h"

namespace ballroute::testing {
namespace {

// An empty reference counts as hidden. activeSelf reads the marker's own switch, whatever its
// parents' state.
bool Shown(const platform::Ref<platform::GameObject>& marker) { return marker && marker->activeSelf(); }

int ShownCount(const std::vector<platform::Ref<platform::GameObject>>& markers) {
    return static_cast<int>(std::count_if(markers.begin(), markers.end(), Shown));
}

bool CoverClosed(const PipeEndCoverController& cover) {
    return std::fabs(glm::dot(cover.hinge->localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f))) > 0.9999f;
}

// A level made in place of the fixture's, with the shooters the test gives it, each with its pipe
// end and receiver points.
class SequenceLevel {
public:
    struct Shooter {
        int sequence;
        glm::vec3 end;
        glm::vec3 receiver;
    };

    // Builds the level by hand in the order a loaded one needs: the turrets get their sequence
    // numbers, pipe ends and receivers first, and InitLevel then finds them complete and gives
    // them their covers. The frame at the end lets the new objects update once before a test looks
    // at them.
    SequenceLevel(const std::vector<Shooter>& shooters, int ballCount) {
        platform::Engine& engine = f.game.engine;
        platform::GameObject& root = engine.scene().CreateGameObject("SequenceLevel");
        level = &root.AddComponent<LevelController>();
        level->ballCount = ballCount;
        auto point = [&](const std::string& name, const glm::vec3& at) {
            platform::GameObject& marker = engine.scene().CreateGameObject(name, &root.transform());
            marker.transform().SetPosition(at);
            return &marker.transform();
        };
        for (std::size_t i = 0; i < shooters.size(); ++i) {
            platform::GameObject& object = engine.system<platform::Resources>().Instantiate(
                "prefabs/elements/ShooterTurret", engine.scene(), &root.transform());
            // Spaces the turrets 2 units apart from x = -4, so five of them end at x = 4. The pipe
            // ends and receivers are separate markers and do not follow these positions.
            object.transform().SetPosition({-4.0f + 2.0f * static_cast<float>(i), 0.1f, 6.0f});
            auto* turret = object.GetComponent<BallTurretController>();
            turret->isSequenceTransition = true;
            turret->transitionSequenceNumber = shooters[i].sequence;
            turret->transitionEndPosition = point("End" + std::to_string(i), shooters[i].end);
            turret->receiverPosition = point("Receiver" + std::to_string(i), shooters[i].receiver);
        }
        // Makes this level the current one before it is initialised, so that calls going through
        // the game manager reach it and not the fixture's own level.
        f.gm.currentLevel = level;
        level->InitLevel(f.gm, 0);
        f.Frames(1);
    }

    // The receivers take the sequence's balls; then the camera's slide and a little more.
    void FinishSequence() {
        // Reports the captures directly, without firing a ball. The count is copied first, so the
        // loop makes one call per ball even if the level changes its own numbers meanwhile.
        for (int i = level->ballCount; i > 0; --i) level->OnBallCapturedByReceiver(ReceiverMode::Pipe);
        // Turns the slide's length into frames at 60 per second: a slide of 1 s would give 65
        // frames.
        f.Frames(static_cast<int>(f.gm.sequences.sequenceTransitionDuration * 60.0f) + 5);
    }
    // Keeps the order of the level's turrets and returns an empty list for a sequence without
    // shooters, so index it only for a sequence the test has filled. The pointers do not own the
    // turrets.
    std::vector<BallTurretController*> Shooters(int sequence) const {
        std::vector<BallTurretController*> found;
        for (const auto& turret : level->turrets)
            if (turret->transitionSequenceNumber == sequence) found.push_back(turret.get());
        return found;
    }
    glm::vec3 Camera() const { return f.gm.camBaseTransform->position(); }

    LevelFixture f;
    // Points to a component in the scene of f, which owns it. Tests must use this and not f.level,
    // which is still the fixture's own level.
    LevelController* level = nullptr;
};

// Start markers stand at the current sequence's pipe ends and end markers at the next sequence's
// receivers, so three and two are shown at first. After the transition the start markers move to
// the two ends of sequence 1, and no end marker is left because no further sequence follows.
TEST(Sequences, MarkersShowTheCurrentPipeEndsAndTheNextReceivers) {
    SequenceLevel s({{0, {-3, 1, 2}, {0, 0, 0}},
                     {0, {0, 1, 2}, {0, 0, 0}},
                     {0, {3, 1, 2}, {0, 0, 0}},
                     {1, {-2, 1, -12}, {-2, 1, -5}},
                     {1, {2, 1, -14}, {2, 1, -5}}},
                    6);
    const auto& starts = s.f.gm.SequenceStartSprites();
    const auto& ends = s.f.gm.SequenceEndSprites();
    EXPECT_EQ(ShownCount(starts), 3);
    EXPECT_EQ(ShownCount(ends), 2);
    EXPECT_EQ(starts[0]->transform().position(), glm::vec3(-3, 0, 2)) << "on the floor under the pipe end";
    // Index 1 is the second shooter of sequence 1; its receiver at (2, 1, -5) is marked on the
    // floor, at y 0.
    EXPECT_EQ(ends[1]->transform().position(), glm::vec3(2, 0, -5));
    ASSERT_EQ(s.level->pipeEndCovers.size(), 5u) << "one cover per turret";
    EXPECT_EQ(s.level->turrets[3]->pipeEndCover.get(), s.level->pipeEndCovers[3].get());
    EXPECT_EQ(s.level->pipeEndCovers[3]->sequence, 1);

    s.FinishSequence();
    EXPECT_EQ(s.level->currentSequence, 1);
    EXPECT_EQ(ShownCount(starts), 2);
    EXPECT_EQ(ShownCount(ends), 0) << "there is no sequence 2";
    EXPECT_EQ(starts[1]->transform().position(), glm::vec3(2, 0, -14));
}

// The target is the smaller of the two ends' z, but no more than the camera's present 0: ends at 5
// and -9 give -9, while 3 and 7 give 3, which is above 0, so the camera keeps its z.
TEST(Sequences, TheCameraGoesToTheSmallestZOfTheNextPipeEndsAndNeverToALargerZ) {
    const struct {
        const char* name;
        float endA, endB;
        float cameraZ;
    } cases[] = {
        {"both ends below", -12.0f, -14.0f, -14.0f},
        {"one end above the camera", 5.0f, -9.0f, -9.0f},
        {"both ends above the camera", 3.0f, 7.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SequenceLevel s({{0, {0, 1, 2}, {0, 0, 0}}, {1, {-2, 1, c.endA}, {0, 0, 0}}, {1, {2, 1, c.endB}, {0, 0, 0}}}, 4);
        // Starts off centre so that the return of x and y to 0 can be seen, with z 0 as the value
        // the ends are measured against.
        s.f.gm.camBaseTransform->SetPosition({1.5f, 0.5f, 0.0f});
        s.FinishSequence();
        EXPECT_EQ(s.Camera(), glm::vec3(0.0f, 0.0f, c.cameraZ)) << "x and y go to 0";
        EXPECT_EQ(s.level->currentSequence, 1);
    }
}

TEST(Sequences, GoInTheNextSequenceDeploysOnlyItsShootersAndOpensOnlyTheirCovers) {
    SequenceLevel s({{0, {-2, 1, 2}, {0, 0, 0}}, {1, {-2, 1, -12}, {0, 0, 0}}, {1, {2, 1, -12}, {0, 0, 0}}}, 4);
    s.f.gm.play.OnGoButtonPressed();
    s.f.Frames(2);
    EXPECT_TRUE(s.Shooters(0)[0]->currentShooterBallCount > 0);
    for (BallTurretController* later : s.Shooters(1)) EXPECT_EQ(later->currentShooterBallCount, 0);
    EXPECT_TRUE(CoverClosed(*s.Shooters(1)[0]->pipeEndCover));
    ASSERT_TRUE(s.level->partMotionHints);
    EXPECT_FALSE(s.level->partMotionHints->activeSelf()) << "the parts' motion marks go at Go";

    s.FinishSequence();
    EXPECT_TRUE(s.f.gm.input.allowPartMovement) << "the parts move again in the new sequence";
    EXPECT_TRUE(s.level->partMotionHints->activeSelf()) << "and say again how they move";
    EXPECT_FALSE(s.f.gm.play.goButtonPressed);
    EXPECT_FALSE(s.f.gm.play.topCollider->activeSelf());
    // Taken after the transition, so any shot that the second Go adds to sequence 0 shows up as a
    // difference.
    const int firstSequenceShots = s.Shooters(0)[0]->currentShooterBallCount;
    s.f.gm.play.OnGoButtonPressed();
    // Longer than the 2 frames after the first Go, because the covers must also have swung clear
    // of the closed tolerance.
    s.f.Frames(20);
    EXPECT_EQ(s.Shooters(0)[0]->currentShooterBallCount, firstSequenceShots) << "sequence 0 stays done";
    for (BallTurretController* later : s.Shooters(1)) {
        EXPECT_GT(later->currentShooterBallCount, 0);
        EXPECT_FALSE(CoverClosed(*later->pipeEndCover));
    }
}

// currentSequence holds the number given to the shooters, not a running count, so it jumps from 0
// to 2.
TEST(Sequences, ASequenceWithoutShootersIsPassedByInsteadOfWaitedFor) {
    // Sequence numbers 0 and 2: the camera goes straight to sequence 2.
    SequenceLevel s({{0, {0, 1, 2}, {0, 0, 0}}, {2, {0, 1, -20}, {0, 0, 0}}}, 4);
    s.FinishSequence();
    EXPECT_EQ(s.level->currentSequence, 2);
    EXPECT_EQ(s.Camera().z, -20.0f);
}

TEST(Sequences, ALevelLoadDuringTheCameraSlideCancelsItAndPutsTheCameraBack) {
    SequenceLevel s({{0, {0, 1, 2}, {0, 0, 0}}, {1, {0, 1, -12}, {0, 0, 0}}}, 4);
    const glm::vec3 home = s.Camera();
    // Starts the transition without FinishSequence, which would run the slide to its end.
    for (int i = s.level->ballCount; i > 0; --i) s.level->OnBallCapturedByReceiver(ReceiverMode::Pipe);
    s.f.Frames(20);
    // If the camera had not moved yet, the final comparison with home would hold without anything
    // being cancelled.
    ASSERT_LT(s.Camera().z, home.z) << "the slide is under way";
    // From here on s.level belongs to the level being cleared, so the test goes on through the
    // game manager alone.
    s.f.gm.loading.ClearLevel();
    s.f.gm.loading.LoadLevel();
    s.f.Frames(90);
    EXPECT_EQ(s.Camera(), home) << "the slide of a level that is gone moves the camera no further";
}

// The level as the player meets it: each sequence's piece is turned to its solution once the
// camera has arrived there.
TEST(Sequences, AThreeSequenceLevelOnTheRealPhysicsIsWonOnceAfterItsLastSequence) {
    LevelFixture f("multi-sequence/MultiSequence3");
    // sequenceCount holds the last sequence's number, so 2 stands for the three sequences 0, 1 and
    // 2.
    ASSERT_EQ(f.level.sequenceCount, 2);
    // Turns the parts of one sequence to their solution and leaves the others as they are. It uses
    // the first condition group and takes each completion value as a yaw, so it suits rotate
    // parts.
    const auto solve = [&](int sequence) {
        for (const auto& condition : f.level.completionConditionGroups.front().condition)
            if (condition.part->sequenceNumber == sequence) condition.part->SetYaw(condition.completionValue);
        f.Frames(1);
        EXPECT_TRUE(f.level.AreCompletionConditionsMet())
            << "sequence " << sequence << " is solved by its own parts, whatever the later ones show";
    };
    std::vector<int> completedInSequence;
    int sequence = 0;
    solve(0);
    f.gm.play.OnGoButtonPressed();
    // Gives up after 40 seconds of play, so a ball that gets stuck fails the checks below instead
    // of hanging the test.
    for (int frame = 0; frame < 60 * 40 && !f.gm.play.levelCompleted && !f.gm.play.levelFailed; ++frame) {
        f.Frames(1);
        // Waits for both signs of arrival, the new sequence number and the released Go button;
        // pressing Go while the earlier press still holds would not start the new sequence
        // cleanly.
        if (f.level.currentSequence != sequence && !f.gm.play.goButtonPressed) {
            sequence = f.level.currentSequence;
            solve(sequence);
            f.gm.play.OnGoButtonPressed();
        }
    }
    // Two more seconds, so that a second completion report would arrive in time to be counted.
    f.Frames(120);
    EXPECT_TRUE(f.gm.play.levelCompleted);
    EXPECT_FALSE(f.gm.play.levelFailed);
    EXPECT_EQ(sequence, 2);
    EXPECT_EQ(std::count(f.game.publisherCalls.begin(), f.game.publisherCalls.end(), "levelCompleted"), 1);
}

}  // namespace
}  // namespace ballroute::testing
