// The page's touch and mouse events on the canvas, as the input model's raw events: each finger
// a finger (the first one down also drives the pointer, as on a phone), the mouse a mouse. Touch
// events are taken whole, so the browser sends no mouse events made up from them and does not
// scroll or zoom the page under a drag.
#pragma once

#include "platform/input/input.h"
#include "platform/web/webgl_canvas.h"

namespace platform {

class WebPointerEvents {
public:
    WebPointerEvents(const WebGlCanvas& canvas, Input& input);
    ~WebPointerEvents();
    WebPointerEvents(const WebPointerEvents&) = delete;
    WebPointerEvents& operator=(const WebPointerEvents&) = delete;

    // Called by the event callbacks.
    void PushTouch(InputEventType type, long identifier, double cssX, double cssY);
    void PushMouse(InputEventType type, int button, double cssX, double cssY);

private:
    const WebGlCanvas& canvas_;
    Input& input_;
};

}  // namespace platform
