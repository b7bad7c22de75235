/*
 * Turns browser touch and mouse callbacks on the canvas into InputEvents. The constructor
 * registers OnTouch and OnMouse with this object as their user data; they pick the event type and
 * call PushTouch or PushMouse, which scale the position and push the event into the input model.
 * The canvas and the input are held by reference, so both must outlive this object.
 */
#include "platform/web/web_pointer_events.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace platform {

namespace {

// Any event type without its own case is a move, the only other one registered.
EM_BOOL OnTouch(int eventType, const EmscriptenTouchEvent* event, void* user) {
    auto& self = *static_cast<WebPointerEvents*>(user);
    InputEventType type = InputEventType::FingerMotion;
    switch (eventType) {
        case EMSCRIPTEN_EVENT_TOUCHSTART: type = InputEventType::FingerDown; break;
        case EMSCRIPTEN_EVENT_TOUCHEND: type = InputEventType::FingerUp; break;
        case EMSCRIPTEN_EVENT_TOUCHCANCEL: type = InputEventType::FingerCancel; break;
        default: break;
    }
    // One event can list fingers that did nothing, and isChanged marks those it is about. With two
    // fingers resting and one lifted, only the lifted one is pushed as FingerUp.
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (touch.isChanged) self.PushTouch(type, touch.identifier, touch.targetX, touch.targetY);
    }
    return EM_TRUE;
}

// The input model numbers mouse buttons as SDL does: 1 left, 2 middle, 3 right.
int InputButton(unsigned short domButton) { return domButton + 1; }

// The DOM reports button 0 for a move, so a MouseMotion event carries button 1 even when nothing
// is held; only MouseDown and MouseUp tell of a press.
EM_BOOL OnMouse(int eventType, const EmscriptenMouseEvent* event, void* user) {
    auto& self = *static_cast<WebPointerEvents*>(user);
    InputEventType type = InputEventType::MouseMotion;
    if (eventType == EMSCRIPTEN_EVENT_MOUSEDOWN) type = InputEventType::MouseDown;
    if (eventType == EMSCRIPTEN_EVENT_MOUSEUP) type = InputEventType::MouseUp;
    self.PushMouse(type, InputButton(event->button), event->targetX, event->targetY);
    return EM_TRUE;
}

}  // namespace

// The browser side keeps the raw this pointer, so the object must stay at its address while
// registered, which the deleted copy operations help to ensure.
WebPointerEvents::WebPointerEvents(const WebGlCanvas& canvas, Input& input) : canvas_(canvas), input_(input) {
    const char* target = canvas_.selector().c_str();
    emscripten_set_touchstart_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(target, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(target, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(target, this, EM_TRUE, OnMouse);
    input_.SetTouchSupported(EM_ASM_INT({ return navigator.maxTouchPoints > 0 ? 1 : 0; }) != 0);
}

// A null callback removes the handler. All seven registered above must be removed here, on the
// same target, or a later event would reach a destroyed object.
WebPointerEvents::~WebPointerEvents() {
    const char* target = canvas_.selector().c_str();
    emscripten_set_touchstart_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(target, nullptr, EM_TRUE, nullptr);
}

// Event positions come in CSS pixels, while the canvas is sized in device pixels. The same ratio
// that FitToPage uses brings them together: at ratio 2, a touch at (100, 50) becomes (200, 100).
void WebPointerEvents::PushTouch(InputEventType type, long identifier, double cssX, double cssY) {
    InputEvent event;
    event.type = type;
    event.fingerId = identifier;
    event.position = glm::vec2(static_cast<float>(cssX), static_cast<float>(cssY)) *
                     static_cast<float>(canvas_.pixelsPerCssPixel());
    input_.Push(event);
}

void WebPointerEvents::PushMouse(InputEventType type, int button, double cssX, double cssY) {
    InputEvent event;
    event.type = type;
    event.button = button;
    event.position = glm::vec2(static_cast<float>(cssX), static_cast<float>(cssY)) *
                     static_cast<float>(canvas_.pixelsPerCssPixel());
    input_.Push(event);
}

}  // namespace platform
