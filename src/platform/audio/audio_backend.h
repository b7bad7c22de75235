// Where sounds go: a real mixer or nowhere. The Audio system owns one.
#pragma once

#include <string>

#include "platform/audio/audio_clip.h"

namespace platform {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // "sdl_mixer (pulseaudio)", "sdl_mixer (dummy)", "silent"...
    virtual std::string name() const = 0;
    // Takes a clip in; clips are numbered from 0 in the order they were added.
    virtual void AddClip(const AudioClip& clip) = 0;
    // Starts the clip on a free voice, on top of whatever plays. False when nothing started (all
    // voices busy, or a backend that makes no sound).
    virtual bool Play(int clip, float volume) = 0;
    virtual void SetPaused(bool paused) = 0;
    // Voices sounding now.
    virtual int activeVoices() const = 0;
};

}  // namespace platform
