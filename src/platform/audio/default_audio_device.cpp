// The desktop's default device: SDL_mixer, else silence. The browser build has its own.
#include <iostream>

#include "platform/audio/audio.h"
#include "platform/audio/game_sounds.h"
#include "platform/audio/mixer_audio_backend.h"
#include "platform/audio/silent_audio_backend.h"

namespace platform {

std::unique_ptr<Audio> Audio::OpenDefault() {
    std::string reason;
    std::unique_ptr<AudioBackend> backend = MixerAudioBackend::Open(reason);
    // Null means that the dummy driver failed as well, and reason then holds both errors.
    if (!backend) {
        std::cerr << "audio: no device (" << reason << "); playing silently\n";
        backend = std::make_unique<SilentAudioBackend>();
    } else if (!reason.empty()) {
        // A backend can come with a reason: Open leaves the first driver's error there when it
        // fell back to the dummy driver, so the message names both.
        std::cerr << "audio: no device (" << reason << "); using " << backend->name() << "\n";
    }
    auto audio = std::make_unique<Audio>(std::move(backend));
    audio->AddClips(SynthesiseGameSounds());
    return audio;
}

}  // namespace platform
