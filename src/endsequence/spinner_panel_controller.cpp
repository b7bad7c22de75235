/*
 * Each frame turns the spinner by its speed times the real frame time: at 90 degrees per second,
 * 0.02 seconds give 1.8 degrees.
 */
#include "endsequence/spinner_panel_controller.h"

#include "platform/canvas/image.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"

namespace ballroute {

void SpinnerPanelController::Update() {
    if (!spinner) return;
    spinner->transform().Rotate({0.0f, 0.0f, 1.0f}, spinnerRotationSpeed * engine().clock().unscaledDeltaTime(),
                                platform::Space::Self);
}

}  // namespace ballroute
