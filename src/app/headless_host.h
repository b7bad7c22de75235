// The game loop without a window, GL or audio device: the fixed clock (every frame exactly
// 1/60 s, no sleeping), for tests, the driver and benchmarks.
#pragma once

#include "platform/core/engine.h"

namespace ballroute {

class HeadlessHost {
public:
    explicit HeadlessHost(platform::Engine& engine) : engine_(engine) {}

    // Runs `frames` frames, or until SIGINT / SIGTERM when frames is negative.
    void Run(int frames);

private:
    platform::Engine& engine_;
};

}  // namespace ballroute
