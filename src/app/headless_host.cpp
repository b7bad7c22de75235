/*
 * Steps the engine without a window: a set number of fixed frames, fixed frames until a stop
 * signal, or one frame at a time for a caller that picks the clock.
 */
#include "app/headless_host.h"

#include <csignal>
#include <thread>

namespace ballroute {

namespace {

// volatile sig_atomic_t is a type a signal handler may write. The handler only sets this flag, and
// the loop in Run tests it between frames, so a frame is not cut off halfway.
volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) { stopRequested = 1; }

}  // namespace

void HeadlessHost::Run(int frames) {
    if (frames >= 0) {
        engine_.RunFixedFrames(frames);
        return;
    }
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    while (!stopRequested) engine_.RunFixedFrames(1);
}

void HeadlessHost::RunOneFrame(bool fixedClock) {
    if (fixedClock) {
        engine_.RunFrame(platform::Clock::kDefaultFixedStep);
        return;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    // The first real-time frame has no earlier start to measure from and advances by 0 seconds.
    const double delta = lastFrameStart_ ? std::chrono::duration<double>(start - *lastFrameStart_).count() : 0.0;
    lastFrameStart_ = start;
    engine_.RunFrame(delta);
    // A target rate of 0 or less falls back to 60. The wait counts from the frame's start, so 5 ms
    // of work at 60 leaves about 11.7 ms of sleep, and a late frame does not sleep.
    const int target = engine_.clock().targetFrameRate() > 0 ? engine_.clock().targetFrameRate() : 60;
    std::this_thread::sleep_until(start + std::chrono::duration<double>(1.0 / target));
}

}  // namespace ballroute
