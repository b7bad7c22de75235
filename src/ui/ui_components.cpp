/*
 * Ties the two effect classes to the registry names that content refers to, so a changed string
 * breaks that content.
 */
#include "ui/ui_components.h"

#include "platform/resources/component_registry.h"
#include "ui/alert_jumper_controller.h"
#include "ui/button_pulse_controller.h"

namespace ballroute {

void RegisterUiComponents(platform::ComponentRegistry& registry) {
    registry.Register<ButtonPulseController>("ButtonPulseController");
    registry.Register<AlertJumperController>("AlertJumperController");
}

}  // namespace ballroute
