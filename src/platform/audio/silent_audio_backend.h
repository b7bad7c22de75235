// A backend that plays nothing, for hosts without an audio device: the game runs the same, and
// the Audio system still reports every play.
#pragma once

#include "platform/audio/audio_backend.h"

namespace platform {

class SilentAudioBackend final : public AudioBackend {
public:
    std::string name() const override { return "silent"; }
    void AddClip(const AudioClip&) override {}
    bool Play(int, float) override { return false; }
    void SetPaused(bool) override {}
    int activeVoices() const override { return 0; }
};

}  // namespace platform
