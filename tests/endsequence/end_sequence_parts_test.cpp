// The moving parts of the end-sequence obstacle sets on a bare engine with the tween scheduler,
// on the fixed clock: how turns add up in each rotation mode, moves that go out and back, what a
// group hands out to its parts, and waves that run backwards every other time.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "endsequence/end_sequence_obstacle_set_controller.h"
#include "endsequence/end_sequence_part_container.h"
#include "endsequence/end_sequence_part_controller.h"
#include "endsequence/end_sequence_part_group_controller.h"
#include "level/level_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_scheduler.h"

namespace ballroute::testing {
namespace {

using RotationMode = EndSequencePartController::RotationMode;

class PartsTest : public ::testing::Test {
protected:
    PartsTest() {
        engine.AddSystem(std::make_unique<platform::TweenScheduler>());
        level = &engine.scene().CreateGameObject("Level").AddComponent<LevelController>();
        set = &engine.scene().CreateGameObject("Set").AddComponent<EndSequenceObstacleSetController>();
    }

    EndSequencePartController& AddPart(platform::Transform& parent) {
        platform::GameObject& object = engine.scene().CreateGameObject("Part");
        object.transform().SetParent(&parent);
        return object.AddComponent<EndSequencePartController>();
    }
    static float Yaw(const EndSequencePartController& part) {
        const float y = part.transform().localEulerAngles().y;
        return y > 180.5f ? y - 360.0f : y;
    }
    void Seconds(float seconds) { engine.RunFixedFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    platform::Engine engine;
    LevelController* level = nullptr;
    EndSequenceObstacleSetController* set = nullptr;
};

// Each action takes 0.5 s and the next starts 0.05 s after it; Continuous turns always the same
// way, Alternating turns back every other time; a move goes out and comes back, in step with the turn.
TEST_F(PartsTest, TurnsAddUpByModeAndMovesGoOutAndBack) {
    EndSequencePartController& continuous = AddPart(set->transform());
    continuous.rotationChangeValue = 90.0f;
    EndSequencePartController& alternating = AddPart(set->transform());
    alternating.rotationChangeValue = 90.0f;
    alternating.rotationMode = RotationMode::Alternating;
    alternating.positionChangeValue = {2.0f, 0.0f, 0.0f};
    set->InitObstacleSet(*level);
    EXPECT_TRUE(set->isInitialized);

    std::vector<float> continuousYaws, alternatingYaws, alternatingX;
    for (int action = 0; action < 4; ++action) {
        Seconds(0.55f);
        continuousYaws.push_back(Yaw(continuous));
        alternatingYaws.push_back(Yaw(alternating));
        alternatingX.push_back(alternating.transform().localPosition().x);
    }
    const std::vector<float> expectedContinuous{90.0f, 180.0f, -90.0f, 0.0f};
    const std::vector<float> expectedAlternating{90.0f, 0.0f, 90.0f, 0.0f};
    const std::vector<float> expectedX{2.0f, 0.0f, 2.0f, 0.0f};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(continuousYaws[i], expectedContinuous[i], 0.5f) << "action " << i;
        EXPECT_NEAR(alternatingYaws[i], expectedAlternating[i], 0.5f) << "action " << i;
        EXPECT_NEAR(alternatingX[i], expectedX[i], 0.05f) << "action " << i;
    }
}

// Five parts, two modes, three starting turns: the group hands them out in turn, from the start
// again when an array runs out; the parts then turn only with the group's waves.
TEST_F(PartsTest, AGroupHandsOutItsArraysInTurn) {
    platform::GameObject& groupObject = engine.scene().CreateGameObject("Group");
    groupObject.transform().SetParent(&set->transform());
    auto& group = groupObject.AddComponent<EndSequencePartGroupController>();
    std::vector<EndSequencePartController*> parts;
    for (int i = 0; i < 5; ++i) {
        parts.push_back(&AddPart(set->transform()));
        group.parts.emplace_back(parts.back());
    }
    group.startingRotations = {10.0f, 20.0f, 30.0f};
    group.rotationChangeValues = {45.0f};
    group.rotationModes = {RotationMode::Continuous, RotationMode::Alternating};
    group.startingPositions = {glm::vec3(0.0f)};
    group.positionChangeValues = {glm::vec3(0.0f)};
    group.changeDuration = 0.3f;
    set->InitObstacleSet(*level);

    const float startYaws[] = {10.0f, 20.0f, 30.0f, 10.0f, 20.0f};
    const RotationMode modes[] = {RotationMode::Continuous, RotationMode::Alternating, RotationMode::Continuous,
                                  RotationMode::Alternating, RotationMode::Continuous};
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(parts[static_cast<std::size_t>(i)]->groupControlled);
        EXPECT_EQ(parts[static_cast<std::size_t>(i)]->rotationMode, modes[i]) << "part " << i;
        EXPECT_NEAR(Yaw(*parts[static_cast<std::size_t>(i)]), startYaws[i], 0.01f) << "part " << i;
        EXPECT_FLOAT_EQ(parts[static_cast<std::size_t>(i)]->changeDuration, 0.3f);
    }
    // incrementalDelay 0: the whole wave in one frame.
    engine.RunFixedFrames(3);
    const float turned = Yaw(*parts[0]) - startYaws[0];
    EXPECT_GT(turned, 0.1f);
    for (int i = 1; i < 5; ++i)
        EXPECT_NEAR(Yaw(*parts[static_cast<std::size_t>(i)]) - startYaws[i], turned, 1e-3f) << "part " << i;
}

// With reverseEveryOtherLoop the second wave starts at the last part; a disabled group leaves
// its parts still; destroying the set cancels every pending wave.
TEST_F(PartsTest, WavesRunForwardsThenBackwardsAndStopWithTheSet) {
    auto makeGroup = [&](bool enabled) {
        platform::GameObject& groupObject = engine.scene().CreateGameObject("Group");
        groupObject.transform().SetParent(&set->transform());
        auto& group = groupObject.AddComponent<EndSequencePartGroupController>();
        group.groupEnabled = enabled;
        group.startingRotations = {0.0f};
        group.rotationChangeValues = {0.0f};
        group.rotationModes = {RotationMode::Continuous};
        group.startingPositions = {glm::vec3(0.0f)};
        group.positionChangeValues = {glm::vec3(1.0f, 0.0f, 0.0f)};
        group.changeDuration = 0.1f;
        group.incrementalDelay = 0.5f;
        group.reverseEveryOtherLoop = true;
        return &group;
    };
    EndSequencePartGroupController* group = makeGroup(true);
    EndSequencePartGroupController* idle = makeGroup(false);
    std::vector<EndSequencePartController*> parts;
    for (int i = 0; i < 3; ++i) {
        parts.push_back(&AddPart(set->transform()));
        group->parts.emplace_back(parts.back());
    }
    EndSequencePartController& still = AddPart(set->transform());
    still.groupControlled = true;
    still.positionChangeValue = {1.0f, 0.0f, 0.0f};
    idle->parts.emplace_back(&still);
    set->InitObstacleSet(*level);

    // Where each part stands: 1 once its move out is done, back at 0 after the move back.
    auto xs = [&] {
        std::vector<float> out;
        for (auto* part : parts) out.push_back(part->transform().localPosition().x);
        return out;
    };
    Seconds(0.25f);
    EXPECT_EQ(xs(), (std::vector<float>{1.0f, 0.0f, 0.0f})) << "the first wave starts at the first part";
    EXPECT_EQ(group->loopCount, 1);
    Seconds(1.25f);
    EXPECT_EQ(xs(), (std::vector<float>{1.0f, 1.0f, 1.0f}));
    // The next wave follows 3 x 0.5 + 0.1 + 0.05 s after the first.
    Seconds(0.4f);
    EXPECT_EQ(group->loopCount, 2);
    EXPECT_EQ(xs(), (std::vector<float>{1.0f, 1.0f, 0.0f})) << "the second wave starts at the last part";
    EXPECT_FLOAT_EQ(still.transform().localPosition().x, 0.0f) << "a disabled group leaves its parts still";

    engine.scene().Destroy(set->gameObject());
    engine.RunFixedFrames(2);
    EXPECT_EQ(engine.system<platform::TweenScheduler>().activeCount(), 0);
    Seconds(5.0f);
}

}  // namespace
}  // namespace ballroute::testing
