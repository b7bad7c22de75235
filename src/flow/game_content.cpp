/*
 * Gathers the separate registration functions of the engine and the game into two calls. The first
 * passes one Resources object's component registry through the engine modules and then the game's
 * own, and the second forwards to the flow's button handlers. A new module with component types
 * needs its line here before content can name them.
 */
#include "flow/game_content.h"

#include "elements/elements_components.h"
#include "endsequence/endsequence_components.h"
#include "flow/flow_components.h"
#include "level/level_components.h"
#include "platform/audio/audio_content.h"
#include "platform/canvas/canvas_content.h"
#include "platform/physics/physics_content.h"
#include "platform/render/render_content.h"
#include "platform/resources/resources.h"
#include "services/services_components.h"
#include "tutorial/tutorial_components.h"

namespace ballroute {

void RegisterGameContent(platform::Resources& resources) {
    // Rendering is the one module that also receives the asset registry.
    platform::RegisterRenderContent(resources.components(), resources.assets());
    platform::RegisterCanvasContent(resources.components());
    platform::RegisterPhysicsContent(resources.components());
    platform::RegisterAudioContent(resources.components());
    RegisterFlowComponents(resources.components());
    RegisterLevelComponents(resources.components());
    RegisterElementsComponents(resources.components());
    RegisterEndSequenceComponents(resources.components());
    RegisterServicesComponents(resources.components());
    RegisterTutorialComponents(resources.components());
}

void RegisterGameButtonHandlers(platform::ButtonHandlers& handlers) { RegisterFlowButtonHandlers(handlers); }

}  // namespace ballroute
