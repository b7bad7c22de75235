/*
 * Forwards a source's clip name and volume to the engine's Audio system, looked up anew on each
 * call.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio.h"

namespace platform {

void AudioSource::PlayOneShot() {
    if (auto* audio = engine().FindSystem<Audio>()) audio->Play(clip, volume);
}

}  // namespace platform
