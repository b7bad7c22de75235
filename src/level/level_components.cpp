/*
 * Enters the level, its movable parts, their meshes and the theme in the component registry, each
 * under its own text name.
 */
#include "level/level_components.h"

#include "elements/ball_turret_controller.h"
#include "elements/ball_velocity_correct_controller.h"
#include "elements/bomb_callout_controller.h"
#include "elements/bomb_controller.h"
#include "elements/escape_trigger_controller.h"
#include "elements/gem_controller.h"
#include "elements/hole_controller.h"
#include "elements/portal_controller.h"
#include "elements/waypoint_controller.h"
#include "level/theme_controller.h"
#include "level/level_controller.h"
#include "level/movable_part_controller.h"
#include "level/movable_part_mesh_controller.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/resources/component_registry.h"
#include "tutorial/tutorial_controller.h"

namespace ballroute {

// The strings are separate from the C++ type names, so renaming a class should leave its string
// alone. The element types included above get no entry from this function.
void RegisterLevelComponents(platform::ComponentRegistry& registry) {
    registry.Register<LevelController>("LevelController");
    registry.Register<MovablePartController>("MovablePartController");
    registry.Register<MovablePartMeshController>("MovablePartMeshController");
    registry.Register<ThemeController>("ThemeController");
}

}  // namespace ballroute
