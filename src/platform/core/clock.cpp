#include "platform/core/clock.h"

#include <algorithm>

namespace platform {
namespace {
// Absorbs rounding so that a frame of exactly one fixed step always runs exactly one step.
constexpr double kStepTolerance = 1e-9;
// A frame longer than this is treated as this long (a debugger pause, a slow load).
constexpr double kMaxFrameDelta = 1.0 / 3.0;
}  // namespace

int Clock::BeginFrame(double realDelta) {
    realDelta = std::clamp(realDelta, 0.0, kMaxFrameDelta);
    ++frameCount_;
    realtime_ += realDelta;
    unscaledDelta_ = realDelta;
    scaledDelta_ = realDelta * timeScale_;
    scaledTime_ += scaledDelta_;

    accumulator_ += scaledDelta_;
    int steps = 0;
    while (accumulator_ + kStepTolerance >= fixedStep_ && steps < maxCatchUpSteps_) {
        accumulator_ -= fixedStep_;
        ++steps;
    }
    if (steps == maxCatchUpSteps_ && accumulator_ >= fixedStep_) accumulator_ = 0.0;
    if (accumulator_ < 0.0) accumulator_ = 0.0;
    return steps;
}

}  // namespace platform
