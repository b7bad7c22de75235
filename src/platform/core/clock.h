// The engine's clocks: real time from the host, the time scale, scaled and unscaled frame
// deltas, and the fixed physics step run from an accumulator on scaled time.
#pragma once

#include <cstdint>

namespace platform {

class Clock {
public:
    static constexpr double kDefaultFixedStep = 1.0 / 60.0;

    // Starts a frame that lasted realDelta seconds of real time. Returns how many fixed steps
    // the frame must run (at most maxCatchUpSteps; time beyond that is dropped so that a long
    // stall never turns into a burst of physics).
    int BeginFrame(double realDelta);

    // Real time since start-up; unaffected by the time scale.
    double realtimeSinceStartup() const { return realtime_; }
    // Scaled time since start-up and since the last scene (level) load.
    double time() const { return scaledTime_; }
    double timeSinceLevelLoad() const { return scaledTime_ - levelLoadTime_; }
    void MarkLevelLoaded() { levelLoadTime_ = scaledTime_; }

    float deltaTime() const { return static_cast<float>(scaledDelta_); }
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }

    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

    float fixedDeltaTime() const { return static_cast<float>(fixedStep_); }
    void SetFixedDeltaTime(double step) { fixedStep_ = step > 0.0 ? step : kDefaultFixedStep; }

    // Frames per second the host should pace to; 0 or less means as fast as vsync allows.
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    int maxCatchUpSteps() const { return maxCatchUpSteps_; }
    void SetMaxCatchUpSteps(int steps) { maxCatchUpSteps_ = steps < 1 ? 1 : steps; }

    std::uint64_t frameCount() const { return frameCount_; }

private:
    double realtime_ = 0.0;
    double scaledTime_ = 0.0;
    double levelLoadTime_ = 0.0;
    double scaledDelta_ = 0.0;
    double unscaledDelta_ = 0.0;
    double accumulator_ = 0.0;
    double fixedStep_ = kDefaultFixedStep;
    float timeScale_ = 1.0f;
    int targetFrameRate_ = -1;
    int maxCatchUpSteps_ = 8;
    std::uint64_t frameCount_ = 0;
};

}  // namespace platform
