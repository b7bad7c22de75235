#include "app/web/web_host.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>

#include "platform/audio/audio.h"
#include "platform/canvas/canvas_system.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/store/settings_store.h"
#include "platform/web/browser_storage.h"

namespace ballroute {

namespace {

// A stall (a tab in the background, a debugger) counts as this much time at most.
constexpr double kMaxFrameDelta = 0.25;

platform::Input& InputOf(platform::Engine& engine) {
    auto* input = engine.FindSystem<platform::Input>();
    if (!input) std::abort();  // every host installs it first
    return *input;
}

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
    static_cast<WebHost*>(user)->SetForeground(!event->hidden);
    return EM_FALSE;
}

void Frame(void* user) { static_cast<WebHost*>(user)->RunOneFrame(); }

}  // namespace

WebHost::WebHost(platform::WebGlCanvas& canvas, platform::Engine& engine, bool fixedClock)
    : canvas_(canvas), engine_(engine), pointerEvents_(canvas, InputOf(engine)), fixedClock_(fixedClock) {
    // Each written value comes after its commit; the values of one commit come together, so one
    // save at the end of the frame carries the whole change.
    if (auto* store = engine_.FindSystem<platform::SettingsStore>())
        writtenToken_ = store->written.Subscribe([this](std::string_view, int) { saveWanted_ = true; });
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibilityChange);
    RefreshScreenSize();
}

WebHost::~WebHost() {
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    if (auto* store = engine_.FindSystem<platform::SettingsStore>()) store->written.Unsubscribe(writtenToken_);
}

void WebHost::Start() {
    // 0: the browser's own frame rate (requestAnimationFrame); the loop never returns here.
    emscripten_set_main_loop_arg(Frame, this, 0, EM_TRUE);
    std::abort();
}

void WebHost::RefreshScreenSize() {
    int width = 0, height = 0;
    canvas_.DrawableSize(width, height);
    if (auto* screen = engine_.FindSystem<platform::Screen>()) screen->SetSize(width, height);
    if (auto* canvas = engine_.FindSystem<platform::CanvasSystem>()) canvas->SetScreenSize({width, height});
}

void WebHost::SetForeground(bool foreground) {
    if (foreground == foreground_) return;
    foreground_ = foreground;
    if (!foreground) InputOf(engine_).CancelAll();
    if (auto* audio = engine_.FindSystem<platform::Audio>()) {
        if (foreground) audio->ResumeAll();
        else audio->PauseAll();
    }
}

void WebHost::RunOneFrame() {
    const double start = emscripten_get_now() / 1000.0;
    if (lastFrameStart_ < 0.0) lastFrameStart_ = start;
    if (canvas_.FitToPage()) RefreshScreenSize();
    const double delta = fixedClock_ ? platform::Clock::kDefaultFixedStep : std::min(start - lastFrameStart_, kMaxFrameDelta);
    lastFrameStart_ = start;
    engine_.RunFrame(delta);
    if (saveWanted_) {
        saveWanted_ = false;
        platform::SaveBrowserStorage();
    }
}

}  // namespace ballroute
