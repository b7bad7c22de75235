// The skin and shop components and their press handlers, by the names content uses.
#pragma once

namespace platform {
class ButtonHandlers;
class ComponentRegistry;
}  // namespace platform

namespace ballroute {

void RegisterSkinsComponents(platform::ComponentRegistry& registry);
void RegisterSkinsButtonHandlers(platform::ButtonHandlers& handlers);

}  // namespace ballroute
