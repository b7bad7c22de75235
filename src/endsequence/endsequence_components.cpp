/*
 * Ties each end-sequence component class to the string under which the registry knows it, in one
 * function that fills the registry it is given and keeps no state of its own. MiniGameController's
 * header only forward-declares Image and Transform; the includes here bring in their full
 * definitions at the place where the Register templates are instantiated.
 */
#include "endsequence/endsequence_components.h"

#include "endsequence/end_sequence_capture_controller.h"
#include "endsequence/end_sequence_chute_controller.h"
#include "endsequence/end_sequence_fall_through_controller.h"
#include "endsequence/end_sequence_obstacle_set_controller.h"
#include "endsequence/end_sequence_part_container.h"
#include "endsequence/end_sequence_part_controller.h"
#include "endsequence/end_sequence_part_group_controller.h"
#include "endsequence/mini_game_controller.h"
#include "endsequence/spinner_panel_controller.h"
#include "level/level_controller.h"
#include "platform/canvas/image.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/resources/component_registry.h"

namespace ballroute {

// Each string is a key of its own that the compiler does not compare with the class beside it.
// Renaming a class therefore leaves its key as it was, and changing a key changes the name that
// content has to use.
void RegisterEndSequenceComponents(platform::ComponentRegistry& registry) {
    registry.Register<MiniGameController>("MiniGameController");
    registry.Register<SpinnerPanelController>("SpinnerPanelController");
    registry.Register<EndSequenceChuteController>("EndSequenceChuteController");
    registry.Register<EndSequenceCaptureController>("EndSequenceCaptureController");
    registry.Register<EndSequenceFallThroughController>("EndSequenceFallThroughController");
    registry.Register<EndSequenceObstacleSetController>("EndSequenceObstacleSetController");
    registry.Register<EndSequencePartContainer>("EndSequencePartContainer");
    registry.Register<EndSequencePartController>("EndSequencePartController");
    registry.Register<EndSequencePartGroupController>("EndSequencePartGroupController");
}

}  // namespace ballroute
