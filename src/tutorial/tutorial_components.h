// The tutorial's component types, for the content loader.
#pragma once

namespace platform {
class ComponentRegistry;
}

namespace ballroute {

void RegisterTutorialComponents(platform::ComponentRegistry& registry);

}  // namespace ballroute
