/*
 * Drives the engine from SDL's event queue and performance counter. Run either steps through a set
 * number of frames for a screenshot or repeats RunOneFrame until quit_ is set or the count is
 * reached. Both pump events before the engine's frame, so new input is there when that frame runs.
 * Engine systems are looked up at each use and may be absent, in which case their part is skipped.
 */
#include "app/desktop_host.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "app/sdl_input.h"
#include "platform/audio/audio.h"
#include "platform/canvas/canvas_system.h"
#include "platform/input/input.h"
#include "platform/render/gl_surface.h"
#include "platform/render/pixel_image.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"

namespace ballroute {

namespace {

// A stall (debugger, dragged window) counts as this much time at most.
constexpr double kMaxFrameDelta = 0.25;

double Seconds(Uint64 ticks) { return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency()); }

}  // namespace

DesktopHost::DesktopHost(platform::GlSurface& surface, platform::Engine& engine, platform::Renderer& renderer)
    : surface_(surface), engine_(engine), renderer_(renderer) {
    if (auto* input = engine_.FindSystem<platform::Input>()) input->SetTouchSupported(SDL_GetNumTouchDevices() > 0);
    // Reads the size once up front, so that the first frame does not depend on a size event having
    // come.
    RefreshScreenSize();
}

void DesktopHost::RefreshScreenSize() {
    int w = 0, h = 0;
    surface_.DrawableSize(w, h);
    if (auto* screen = engine_.FindSystem<platform::Screen>()) screen->SetSize(w, h);
    if (auto* canvas = engine_.FindSystem<platform::CanvasSystem>()) canvas->SetScreenSize({w, h});
}

void DesktopHost::SetForeground(bool foreground) {
    // Minimising can bring both a focus loss and a minimise event. The second one stops here, so
    // audio is paused or resumed once per real change.
    if (foreground == foreground_) return;
    foreground_ = foreground;
    if (!foreground)
        if (auto* input = engine_.FindSystem<platform::Input>()) input->CancelAll();
    if (auto* audio = engine_.FindSystem<platform::Audio>()) {
        if (foreground) audio->ResumeAll();
        else audio->PauseAll();
    }
}

void DesktopHost::PumpEvents() {
    int windowW = 0, windowH = 0, drawW = 0, drawH = 0;
    SDL_GetWindowSize(surface_.window(), &windowW, &windowH);
    surface_.DrawableSize(drawW, drawH);
    const glm::vec2 drawable(static_cast<float>(drawW), static_cast<float>(drawH));
    // SDL gives mouse positions in window units, while the picture is in pixels: a 1280 by 720
    // window with a 2560 by 1440 drawable gives a scale of 2. The lower bound of 1 avoids dividing
    // by zero when the window has no size.
    const glm::vec2 pointScale = drawable / glm::max(glm::vec2(static_cast<float>(windowW), static_cast<float>(windowH)), glm::vec2(1.0f));
    auto* input = engine_.FindSystem<platform::Input>();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: quit_ = true; break;
            case SDL_APP_WILLENTERBACKGROUND: SetForeground(false); break;
            case SDL_APP_DIDENTERFOREGROUND: SetForeground(true); break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED: RefreshScreenSize(); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED: SetForeground(false); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED: SetForeground(true); break;
                    default: break;
                }
                break;
            default:
                if (input)
                    if (auto translated = TranslateInputEvent(event, pointScale, drawable)) input->Push(*translated);
                break;
        }
    }
}

void DesktopHost::RunOneFrame(bool fixedClock) {
    const Uint64 start = SDL_GetPerformanceCounter();
    // The first frame has no predecessor, so its delta is 0 rather than the counter's whole value.
    if (lastFrameStart_ == 0) lastFrameStart_ = start;
    PumpEvents();
    const double delta =
        fixedClock ? platform::Clock::kDefaultFixedStep : std::min(Seconds(start - lastFrameStart_), kMaxFrameDelta);
    lastFrameStart_ = start;
    engine_.RunFrame(delta);
    surface_.Present();
    if (fixedClock) return;
    // Vsync usually holds the frame already; without it, or for a lower target, sleep.
    const int target = engine_.clock().targetFrameRate() > 0 ? engine_.clock().targetFrameRate() : 60;
    // A frame that took 5 ms at a target of 60 leaves 11.67 ms, which the cast turns into an 11 ms
    // sleep. Less than 1 ms would be cut to 0, so there is no call.
    const double remaining = 1.0 / target - Seconds(SDL_GetPerformanceCounter() - start);
    if (remaining > 0.001) SDL_Delay(static_cast<Uint32>(remaining * 1000.0));
}

void DesktopHost::SaveScreenshot(const std::filesystem::path& file) { platform::SavePng(renderer_.ReadPixels(), file); }

void DesktopHost::Run(int frames, const std::filesystem::path& screenshot) {
    if (!screenshot.empty()) {
        // A screenshot run is on the fixed clock, as headless, and shows nothing.
        for (int frame = 0; frame < frames; ++frame) {
            // quit_ is not looked at in this loop, so the picture comes after exactly the number
            // of frames asked for; zero or a negative count takes it at once.
            PumpEvents();
            engine_.RunFrame(platform::Clock::kDefaultFixedStep);
        }
        SaveScreenshot(screenshot);
        return;
    }
    for (int frame = 0; !quit_ && (frames < 0 || frame < frames); ++frame) RunOneFrame(false);
}

}  // namespace ballroute
