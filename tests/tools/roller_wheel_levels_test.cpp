// [RollerWheelLevels] The catalogue's roller-wheel levels, played with their solution: the balls
// kept at the closed door turn the wheel long enough to raise it, and every ball then reaches the
// hole. A scale-up level is also won once its delay runs out, so the verifier alone would pass a
// door that never opens.
#include <gtest/gtest.h>

#include <string>

#include "elements/roller_wheel_controller.h"
#include "flow/game_manager.h"
#include "level/level_controller.h"
#include "platform/core/game_object.h"
#include "tools/catalogue_levels.h"
#include "tools/level_session.h"
#include "tools/scratch_folder.h"

namespace ballroute {
namespace {

RollerWheelController* WheelOf(LevelController& level) {
    for (platform::Transform* child : level.transform().children())
        if (auto* wheel = child->gameObject().GetComponent<RollerWheelController>()) return wheel;
    return nullptr;
}

TEST(RollerWheelLevels, EachSolutionRaisesTheDoorAndCapturesEveryBall) {
    const ScratchFolder scratch("ballroute-test-roller-wheel-levels");
    std::vector<CatalogueLevel> catalogue = LevelSession::ListCatalogue({BALLROUTE_CONTENT_DIR, scratch.path() / "catalogue"});
    int checked = 0;
    for (const CatalogueLevel& entry : catalogue) {
        if (entry.path.find("/Wheel") == std::string::npos) continue;
        SCOPED_TRACE(entry.path);
        ++checked;
        LevelSession session({BALLROUTE_CONTENT_DIR, scratch.path() / std::to_string(checked)});
        session.Start(entry);
        RollerWheelController* wheel = WheelOf(session.level());
        ASSERT_NE(wheel, nullptr);
        session.SetPartsToSolution();
        session.game().play.OnGoButtonPressed();
        LevelController& level = session.level();
        for (int frame = 0; frame < 20 * 60 && level.ballCapturedInHoleCount < level.ballCount; ++frame)
            session.RunFrame();
        EXPECT_TRUE(wheel->animationComplete);
        EXPECT_NEAR(wheel->door->localPosition().y, wheel->doorRaiseHeight, 1e-4f);
        EXPECT_EQ(level.ballCapturedInHoleCount, level.ballCount);
    }
    EXPECT_GE(checked, 4);
}

}  // namespace
}  // namespace ballroute
