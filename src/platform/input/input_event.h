// One raw pointer event as the host (SDL today, a phone host later) or the automation driver
// hands it to the input model. No SDL type appears here: the host translates.
//
// Positions are window pixels, origin top left, y down. The host multiplies SDL's normalised
// finger coordinates by the window size in pixels (the drawable size when they differ, so that
// pointer and canvas share one pixel space).
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

namespace platform {

enum class InputEventType : std::uint8_t {
    MouseDown,
    MouseUp,
    MouseMotion,
    FingerDown,
    FingerUp,
    FingerMotion,
    FingerCancel,  // the system took the touch away (a phone's incoming call, focus loss)
};

struct InputEvent {
    InputEventType type = InputEventType::MouseMotion;
    glm::vec2 position{0.0f};
    // Mouse events: 1 is the primary (left) button; other buttons are ignored.
    int button = 1;
    // Finger events: the touch's id, stable from down to up (SDL_TouchFingerEvent::fingerId).
    std::int64_t fingerId = 0;
    // SDL mirrors input both ways: a mouse event it made from a touch (which == SDL_TOUCH_MOUSEID)
    // or a finger event it made from the mouse (touchId == SDL_MOUSE_TOUCHID). The host passes
    // them on with this flag set and the input model drops them, so nothing counts twice.
    bool synthetic = false;
};

}  // namespace platform
