/*
 * Gives the registry the name of each tutorial component type, so that content can refer to it;
 * the names must be registered before content that uses them is loaded.
 */
#include "tutorial/tutorial_components.h"

#include "level/movable_part_controller.h"
#include "platform/canvas/rect_transform.h"
#include "platform/resources/component_registry.h"
#include "tutorial/hand_slide_controller.h"
#include "tutorial/tutorial_controller.h"
#include "tutorial/tutorial_step_controller.h"

namespace ballroute {

void RegisterTutorialComponents(platform::ComponentRegistry& registry) {
    registry.Register<HandSlideController>("HandSlideController");
    registry.Register<TutorialController>("TutorialController");
    registry.Register<TutorialStepController>("TutorialStepController");
}

}  // namespace ballroute
