// Registers the level elements' components with the content loader.
#pragma once

namespace platform {
class ComponentRegistry;
}

namespace ballroute {

void RegisterElementsComponents(platform::ComponentRegistry& registry);

}  // namespace ballroute
