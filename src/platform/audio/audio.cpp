/*
 * Registers named clips and plays them through a backend, scaled by a master volume. A clip's id
 * is its index in clips_, and AddClip hands new clips to the backend in that same order. Pausing
 * or a zero level keeps a play from the backend, but the played event still fires.
 */
#include "platform/audio/audio.h"

#include <algorithm>

namespace platform {

Audio::Audio(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

int Audio::AddClip(AudioClip clip) {
    // The first clip under a name stays; a later one is dropped and its caller gets the existing
    // id.
    if (const int existing = FindClip(clip.name); existing >= 0) return existing;
    const int id = static_cast<int>(clips_.size());
    backend_->AddClip(clip);
    clipIds_.emplace(clip.name, id);
    clips_.push_back(std::move(clip));
    return id;
}

void Audio::AddClips(std::vector<AudioClip> clips) {
    for (AudioClip& clip : clips) AddClip(std::move(clip));
}

int Audio::FindClip(std::string_view name) const {
    const auto it = clipIds_.find(name);
    return it == clipIds_.end() ? -1 : it->second;
}

void Audio::Play(int clip, float volume) {
    if (clip < 0 || clip >= static_cast<int>(clips_.size())) return;
    // A volume of 1.5 at master 0.5 is clamped to 1 and gives 0.5, while the event below reports
    // the 1.5 asked for.
    const float level = std::clamp(volume, 0.0f, 1.0f) * volume_;
    const bool audible = !paused_ && level > 0.0f && backend_->Play(clip, level);
    const SoundPlay play{clips_[static_cast<std::size_t>(clip)].name, volume, audible};
    played.Invoke(play);
}

// True means the name is known, even if nothing was audible.
bool Audio::Play(std::string_view name, float volume) {
    const int clip = FindClip(name);
    if (clip < 0) return false;
    Play(clip, volume);
    return true;
}

// Affects later plays only, since Play computes the level as it starts a clip.
void Audio::SetVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

void Audio::PauseAll() {
    paused_ = true;
    backend_->SetPaused(true);
}

void Audio::ResumeAll() {
    paused_ = false;
    backend_->SetPaused(false);
}

}  // namespace platform
