/*
 * Enters the level elements' component classes in a registry that the caller passes in, so that
 * each can be looked up by name. A single function makes one Register call per class: the template
 * argument picks the C++ type and the string gives the name it is filed under. Nothing is created
 * or kept here; whatever results from the calls lives in the registry. The element headers above
 * supply the class definitions that the template arguments name.
 */
#include "elements/elements_components.h"

#include "elements/ball_catcher_controller.h"
#include "elements/ball_controller.h"
#include "elements/ball_turret_controller.h"
#include "elements/ball_velocity_correct_controller.h"
#include "elements/bomb_callout_controller.h"
#include "elements/bomb_controller.h"
#include "elements/containment_trigger_controller.h"
#include "elements/element_trigger_controller.h"
#include "elements/escape_trigger_controller.h"
#include "elements/gem_controller.h"
#include "elements/hit_burst_controller.h"
#include "elements/goal_controller.h"
#include "elements/hole_controller.h"
#include "elements/hole_gravity_controller.h"
#include "elements/obstacle_hit_controller.h"
#include "elements/portal_controller.h"
#include "elements/portal_trigger_controller.h"
#include "elements/roller_wheel_controller.h"
#include "elements/rotation_controller.h"
#include "elements/waypoint_controller.h"
#include "elements/wind_controller.h"
#include "level/level_controller.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/component_registry.h"

namespace ballroute {

// A new element component needs both its header included above and a call in this list; without
// the call this function leaves the registry unaware of it.
void RegisterElementsComponents(platform::ComponentRegistry& registry) {
    // Type and name are tied only by this call. Each string here repeats its class name exactly,
    // but the compiler does not compare the two: a renamed class keeps its old string, and a
    // mistyped string still builds.
    registry.Register<BallCatcherController>("BallCatcherController");
    registry.Register<BallController>("BallController");
    registry.Register<BallTurretController>("BallTurretController");
    registry.Register<BallVelocityCorrectController>("BallVelocityCorrectController");
    registry.Register<BombCalloutController>("BombCalloutController");
    registry.Register<BombController>("BombController");
    registry.Register<ContainmentTriggerController>("ContainmentTriggerController");
    registry.Register<ElementTriggerController>("ElementTriggerController");
    registry.Register<EscapeTriggerController>("EscapeTriggerController");
    registry.Register<GemController>("GemController");
    registry.Register<HitBurstController>("HitBurstController");
    registry.Register<GoalController>("GoalController");
    registry.Register<HoleController>("HoleController");
    registry.Register<HoleGravityController>("HoleGravityController");
    registry.Register<ObstacleHitController>("ObstacleHitController");
    registry.Register<PortalController>("PortalController");
    registry.Register<PortalTriggerController>("PortalTriggerController");
    registry.Register<RollerWheelController>("RollerWheelController");
    registry.Register<RotationController>("RotationController");
    registry.Register<WaypointController>("WaypointController");
    registry.Register<WindController>("WindController");
}

}  // namespace ballroute
