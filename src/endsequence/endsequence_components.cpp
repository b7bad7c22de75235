#include "endsequence/endsequence_components.h"

#include "endsequence/mini_game_controller.h"
#include "endsequence/spinner_panel_controller.h"
#include "platform/canvas/image.h"
#include "platform/core/transform.h"
#include "platform/resources/component_registry.h"

namespace ballroute {

void RegisterEndSequenceComponents(platform::ComponentRegistry& registry) {
    registry.Register<MiniGameController>("MiniGameController");
    registry.Register<SpinnerPanelController>("SpinnerPanelController");
}

}  // namespace ballroute
