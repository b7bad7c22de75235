// Every component type and asset kind that content may name, engine and game alike, and the
// press handlers that content binds by name. The hosts and the content checker register the
// same list.
#pragma once

namespace platform {
class ButtonHandlers;
class Resources;
}  // namespace platform

namespace ballroute {

void RegisterGameContent(platform::Resources& resources);
void RegisterGameButtonHandlers(platform::ButtonHandlers& handlers);

}  // namespace ballroute
