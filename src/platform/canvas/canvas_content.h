// The interface's component types, for the content loader.
#pragma once

namespace platform {
class ComponentRegistry;
void RegisterCanvasContent(ComponentRegistry& components);
}  // namespace platform
