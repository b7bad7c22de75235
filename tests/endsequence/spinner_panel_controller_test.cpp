#include "endsequence/spinner_panel_controller.h"

#include <gtest/gtest.h>

#include "../flow/game_fixture.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace ballroute::testing {
namespace {

// The waiting panel of the main scene turns its image while the publisher SDK gets ready, on
// real time: a stopped game clock does not stop it.
TEST(SpinnerPanel, TheWaitingImageTurnsOnRealTime) {
    GameFixture game({FreshDataDir(), 2.0});
    game.engine.clock().SetTimeScale(0.0f);
    platform::GameObject* panel = game.engine.scene().Find("panelSpinner");
    ASSERT_NE(panel, nullptr);
    const SpinnerPanelController& spinner = *panel->GetComponent<SpinnerPanelController>();
    const platform::Transform& image = spinner.spinner->transform();
    const float before = image.localEulerAngles().z;
    game.engine.RunFixedFrames(30);
    EXPECT_FALSE(game.gameManager.tesselIsReady);
    EXPECT_NEAR(image.localEulerAngles().z - before, spinner.spinnerRotationSpeed * 0.5f, 0.5f);
}

}  // namespace
}  // namespace ballroute::testing
