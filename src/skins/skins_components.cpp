/*
 * Ties string names to C++ component types and to the member functions that run on a press. Each
 * handler name is the component's registered name, a dot and the method, so the strings must match
 * the content exactly.
 */
#include "skins/skins_components.h"

#include "platform/canvas/button_handlers.h"
#include "platform/resources/component_registry.h"
#include "platform/canvas/image.h"
#include "platform/canvas/shadow.h"
#include "platform/canvas/text.h"
#include "skins/skin_catalogue.h"
#include "skins/skin_select_button_controller.h"
#include "skins/tab_container_controller.h"
#include "skins/tab_controller.h"

namespace ballroute {

void RegisterSkinsComponents(platform::ComponentRegistry& registry) {
    registry.Register<SkinCatalogue>("SkinCatalogue");
    registry.Register<SkinSelectButtonController>("SkinSelectButtonController");
    registry.Register<TabController>("TabController");
    registry.Register<TabContainerController>("TabContainerController");
}

// Both handlers take no parameters. A tab's press therefore goes through OnUserSelectedTab, which
// fills in SelectTab's two flags.
void RegisterSkinsButtonHandlers(platform::ButtonHandlers& handlers) {
    handlers.Register("SkinSelectButtonController.OnButtonPressed", &SkinSelectButtonController::OnButtonPressed);
    handlers.Register("TabController.OnUserSelectedTab", &TabController::OnUserSelectedTab);
}

}  // namespace ballroute
