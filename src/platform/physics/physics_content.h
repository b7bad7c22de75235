// The physics component types, for the content loader.
#pragma once

namespace platform {
class ComponentRegistry;
void RegisterPhysicsContent(ComponentRegistry& components);
}  // namespace platform
