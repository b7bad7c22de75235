// SDL_mixer on the audio device SDL picks, or on SDL's dummy driver when there is no device
// (a server, a container): the dummy driver consumes sound in real time without output, so
// voices start, overlap and finish as they would on a device.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

struct Mix_Chunk;

namespace platform {

class MixerAudioBackend final : public AudioBackend {
public:
    // Null when SDL_mixer opens neither the chosen driver nor the dummy one; reason says why.
    static std::unique_ptr<MixerAudioBackend> Open(std::string& reason);
    ~MixerAudioBackend() override;

    std::string name() const override { return "sdl_mixer (" + driver_ + ")"; }
    void AddClip(const AudioClip& clip) override;
    bool Play(int clip, float volume) override;
    void SetPaused(bool paused) override;
    int activeVoices() const override;

private:
    MixerAudioBackend(std::string driver, int frequency, unsigned short format, int channels);

    struct Chunk {
        std::vector<unsigned char> pcm;  // in the device's format; the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };

    std::string driver_;
    int frequency_;
    unsigned short format_;
    int channels_;
    bool paused_ = false;
    std::vector<std::unique_ptr<Chunk>> chunks_;
};

}  // namespace platform
