// A sound as PCM samples: mono, 32-bit float in [-1, 1].
#pragma once

#include <string>
#include <vector>

namespace platform {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;

    float duration() const { return static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }
};

}  // namespace platform
