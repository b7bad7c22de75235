#include "services/services_components.h"

#include "platform/resources/component_registry.h"
#include "services/iron_source_controller.h"

namespace ballroute {

void RegisterServicesComponents(platform::ComponentRegistry& registry) {
    registry.Register<IronSourceController>("IronSourceController");
}

}  // namespace ballroute
