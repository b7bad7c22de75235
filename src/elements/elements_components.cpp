#include "elements/elements_components.h"

#include "platform/resources/component_registry.h"

namespace ballroute {

void RegisterElementsComponents(platform::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace ballroute
