// The component types of the game's services, for templates to name. Hosts and the content
// checker call this at start-up.
#pragma once

namespace platform {
class ComponentRegistry;
}  // namespace platform

namespace ballroute {

void RegisterServicesComponents(platform::ComponentRegistry& registry);

}  // namespace ballroute
