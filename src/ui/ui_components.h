// The interface effects, by the names content uses.
#pragma once

namespace platform {
class ComponentRegistry;
}

namespace ballroute {

void RegisterUiComponents(platform::ComponentRegistry& registry);

}  // namespace ballroute
