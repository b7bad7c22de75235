#include "elements/elements_components.h"

#include "elements/ball_controller.h"
#include "elements/ball_velocity_correct_controller.h"
#include "elements/goal_controller.h"
#include "platform/resources/component_registry.h"

namespace ballroute {

void RegisterElementsComponents(platform::ComponentRegistry& registry) {
    registry.Register<BallController>("BallController");
    registry.Register<BallVelocityCorrectController>("BallVelocityCorrectController");
    registry.Register<GoalController>("GoalController");
}

}  // namespace ballroute
