#include "elements/elements_components.h"

#include "elements/ball_controller.h"
#include "platform/resources/component_registry.h"

namespace ballroute {

void RegisterElementsComponents(platform::ComponentRegistry& registry) {
    registry.Register<BallController>("BallController");
}

}  // namespace ballroute
