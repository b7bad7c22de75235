// A sound source in the scene: one named clip and its volume. PlayOneShot starts the clip on
// top of anything the source (or any other) is already playing.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace platform {

class AudioSource final : public Component {
public:
    std::string clip;  // a clip name of the Audio system
    float volume = 1.0f;

    template <class V>
    void fields(V& v) {
        v("clip", clip);
        v("volume", volume);
    }

    // Nothing happens without an Audio system or with an unknown clip.
    void PlayOneShot();
};

}  // namespace platform
