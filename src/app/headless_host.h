// The game loop without a window, GL or audio device: the fixed clock (every frame exactly
// 1/60 s, no sleeping), for tests, the driver and benchmarks; or real time, paced to the
// engine's target frame rate, for the driver's --real-clock.
#pragma once

#include <chrono>
#include <optional>

#include "platform/core/engine.h"

namespace ballroute {

class HeadlessHost {
public:
    explicit HeadlessHost(platform::Engine& engine) : engine_(engine) {}

    // Runs `frames` frames, or until SIGINT / SIGTERM when frames is negative.
    void Run(int frames);
    void RunOneFrame(bool fixedClock);

private:
    platform::Engine& engine_;
    std::optional<std::chrono::steady_clock::time_point> lastFrameStart_;
};

}  // namespace ballroute
