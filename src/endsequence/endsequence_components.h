// Registers the end sequence's components with the content loader.
#pragma once

namespace platform {
class ComponentRegistry;
}

namespace ballroute {

void RegisterEndSequenceComponents(platform::ComponentRegistry& registry);

}  // namespace ballroute
