// A very small synthesiser: a sound is a few tones (or noise bursts) with a pitch glide and an
// envelope, mixed into one clip. Enough for clicks, pops, chimes, thumps and jingles.
#pragma once

#include <span>
#include <string>

#include "platform/audio/audio_clip.h"

namespace platform {

enum class Wave { Sine, Triangle, Square, Noise };

struct Tone {
    float start = 0.0f;     // seconds into the clip
    float duration = 0.1f;  // seconds
    // Pitch glides exponentially from one to the other; for noise they are the cut-off of its
    // low-pass filter, so a rising pair gives a whoosh.
    float fromHz = 440.0f;
    float toHz = 440.0f;
    Wave wave = Wave::Sine;
    float gain = 0.5f;
    float attack = 0.003f;  // seconds of fade-in
    float decay = 0.0f;     // time constant of an exponential fall, seconds; 0: none
    float release = 0.01f;  // seconds of fade-out at the end
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;  // share of the pitch
};

// Mixes the tones; a clip whose peak would clip is scaled down to a peak of 0.9.
AudioClip Synthesise(std::string name, std::span<const Tone> tones, int sampleRate = 44100);

}  // namespace platform
