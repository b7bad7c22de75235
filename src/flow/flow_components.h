// What the game flow adds to the engine's content and interface: its component types, for
// templates to name, and the game manager's button handlers, for buttons to bind by name
// ("GameManager.OnSettingsButtonPressed"). Hosts and the content checker call these at start-up.
#pragma once

namespace platform {
class ButtonHandlers;
class ComponentRegistry;
}  // namespace platform

namespace ballroute {

void RegisterFlowComponents(platform::ComponentRegistry& registry);
void RegisterFlowButtonHandlers(platform::ButtonHandlers& handlers);

}  // namespace ballroute
