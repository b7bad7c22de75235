// The game loop in a browser tab: one engine frame per animation frame the browser asks for
// (it presents the canvas when the frame returns), the canvas's size on the page into the
// screen, touches and the mouse into the input model, and every committed setting copied to the
// browser's storage. A hidden tab cancels held touches and pauses the sound, as a phone does for
// a game in the background.
#pragma once

#include <cstddef>

#include "platform/core/engine.h"
#include "platform/web/web_pointer_events.h"
#include "platform/web/webgl_canvas.h"

namespace ballroute {

class WebHost {
public:
    // fixedClock: every frame lasts exactly 1/60 s of game time, however long it really took.
    WebHost(platform::WebGlCanvas& canvas, platform::Engine& engine, bool fixedClock);
    ~WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // Hands the loop to the browser. Does not return: the browser calls back every frame, and
    // main()'s stack is gone by then, so the host and what it uses must live on the heap.
    [[noreturn]] void Start();
    void RunOneFrame();
    void SetForeground(bool foreground);

private:
    void RefreshScreenSize();

    platform::WebGlCanvas& canvas_;
    platform::Engine& engine_;
    platform::WebPointerEvents pointerEvents_;
    bool fixedClock_;
    bool foreground_ = true;
    bool saveWanted_ = false;
    std::size_t writtenToken_ = 0;
    double lastFrameStart_ = -1.0;
};

}  // namespace ballroute
