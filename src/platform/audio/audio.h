// The audio system: named clips, one-shot plays that overlap freely, a master volume, pause
// and resume of everything (the host pauses when the window loses focus, as a phone does when
// the game goes to the background), and a report of every play for the automation driver.
//
//   auto audio = platform::Audio::OpenDefault();  // the mixer, or a silent stand-in
//   audio->Play("coin_collected");
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"
#include "platform/core/event.h"

namespace platform {

// One play as the observers see it.
struct SoundPlay {
    std::string_view clip;
    float volume;  // the play's own volume, before the master volume
    bool audible;  // a voice started (false: silent backend, paused, muted, or all voices busy)
};

class Audio final : public EngineSystem {
public:
    explicit Audio(std::unique_ptr<AudioBackend> backend);

    // SDL_mixer on the default device, else on SDL's dummy driver, else silent (the reason goes
    // to standard error); loaded with the game's synthesised sounds. In the browser: Web Audio.
    static std::unique_ptr<Audio> OpenDefault();

    // Clip names are unique; adding a name again replaces nothing and returns the existing id.
    int AddClip(AudioClip clip);
    void AddClips(std::vector<AudioClip> clips);
    // -1 for an unknown name.
    int FindClip(std::string_view name) const;
    const AudioClip& clip(int id) const { return clips_[static_cast<std::size_t>(id)]; }

    // Plays once, on top of whatever else plays (the same clip included). volume 0..1.
    void Play(int clip, float volume = 1.0f);
    // False for an unknown name (nothing is played or reported).
    bool Play(std::string_view name, float volume = 1.0f);

    float volume() const { return volume_; }
    void SetVolume(float volume);
    void PauseAll();
    void ResumeAll();
    bool paused() const { return paused_; }

    // Raised for every play, in order.
    Event<const SoundPlay&> played;

    std::string backendName() const { return backend_->name(); }
    int activeVoices() const { return backend_->activeVoices(); }

private:
    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioClip> clips_;
    // Looked up by string_view without building a string: plays happen every frame.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> clipIds_;
    float volume_ = 1.0f;
    bool paused_ = false;
};

}  // namespace platform
