#include "app/headless_host.h"

#include <csignal>

namespace ballroute {

namespace {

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

}  // namespace ballroute
