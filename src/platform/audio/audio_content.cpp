/*
 * Enters AudioSource in the caller's component registry under the type name "AudioSource".
 */
#include "platform/audio/audio_content.h"

#include "platform/audio/audio_source.h"
#include "platform/resources/component_registry.h"

namespace platform {

void RegisterAudioContent(ComponentRegistry& components) { components.Register<AudioSource>("AudioSource"); }

}  // namespace platform
