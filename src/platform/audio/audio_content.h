// The audio component types, for the content loader.
#pragma once

namespace platform {
class ComponentRegistry;
void RegisterAudioContent(ComponentRegistry& components);
}  // namespace platform
