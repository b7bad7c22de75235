// Registers the level model's components with the content loader.
#pragma once

namespace platform {
class ComponentRegistry;
}

namespace ballroute {

void RegisterLevelComponents(platform::ComponentRegistry& registry);

}  // namespace ballroute
