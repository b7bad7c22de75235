// Sounds through the browser's Web Audio: every clip becomes an AudioBuffer once, every play a
// buffer source through its own gain. Browsers start audio only after the player touches the
// page; until then plays are reported as not audible.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_backend.h"

namespace platform {

class WebAudioBackend final : public AudioBackend {
public:
    // Voices that may sound at once; a play beyond them starts nothing, as on the mixer.
    static constexpr int kMaxVoices = 32;

    // Null when the browser has no Web Audio; reason says why.
    static std::unique_ptr<WebAudioBackend> Open(std::string& reason);
    ~WebAudioBackend() override;

    std::string name() const override { return "web audio"; }
    void AddClip(const AudioClip& clip) override;
    bool Play(int clip, float volume) override;
    void SetPaused(bool paused) override;
    int activeVoices() const override;

private:
    WebAudioBackend() = default;
    int clipCount_ = 0;
};

}  // namespace platform
