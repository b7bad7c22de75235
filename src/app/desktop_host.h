// The game loop in a window: SDL events into the input model, window size into the screen,
// one engine frame per displayed frame, paced by vsync or, where the driver gives none, by
// the engine's target frame rate (60 when unset). Losing focus or being minimised (a phone
// going to the background) cancels held touches and pauses the audio device.
#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/core/engine.h"

namespace platform {
class GlSurface;
class Renderer;
}  // namespace platform

namespace ballroute {

class DesktopHost {
public:
    DesktopHost(platform::GlSurface& surface, platform::Engine& engine, platform::Renderer& renderer);

    // Runs until the window closes, or for `frames` frames when that is not negative. With a
    // screenshot file the clock is fixed (1/60 s a frame, as headless) and the last frame is
    // written there as PNG instead of being shown.
    void Run(int frames, const std::filesystem::path& screenshot);

    // One frame: events, the engine, the picture. fixedClock: the frame lasts exactly 1/60 s
    // and nothing sleeps; otherwise real time, paced to the target frame rate.
    void RunOneFrame(bool fixedClock);
    // The current frame as PNG.
    void SaveScreenshot(const std::filesystem::path& file);
    bool quitRequested() const { return quit_; }

private:

    void PumpEvents();
    void RefreshScreenSize();
    void SetForeground(bool foreground);

    platform::GlSurface& surface_;
    platform::Engine& engine_;
    platform::Renderer& renderer_;
    bool quit_ = false;
    bool foreground_ = true;
    std::uint64_t lastFrameStart_ = 0;
};

}  // namespace ballroute
