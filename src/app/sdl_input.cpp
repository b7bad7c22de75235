/*
 * Each SDL pointer event becomes one InputEvent, and a single switch on the event type fills in
 * only the fields that type carries. Positions are scaled by one of two factors, because SDL
 * reports the mouse in window points and fingers as fractions of the window.
 */
#include "app/sdl_input.h"

#include <SDL2/SDL.h>

namespace ballroute {

using platform::InputEvent;
using platform::InputEventType;

std::optional<InputEvent> TranslateInputEvent(const SDL_Event& event, const glm::vec2& pointScale,
                                              const glm::vec2& drawableSize) {
    InputEvent out;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            out.type = event.type == SDL_MOUSEBUTTONDOWN ? InputEventType::MouseDown : InputEventType::MouseUp;
            // With a pointScale of 2, a click at (100, 50) becomes (200, 100).
            out.position = glm::vec2(event.button.x, event.button.y) * pointScale;
            out.button = event.button.button;
            out.synthetic = event.button.which == SDL_TOUCH_MOUSEID;
            return out;
        case SDL_MOUSEMOTION:
            out.type = InputEventType::MouseMotion;
            out.position = glm::vec2(event.motion.x, event.motion.y) * pointScale;
            out.synthetic = event.motion.which == SDL_TOUCH_MOUSEID;
            return out;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            out.type = event.type == SDL_FINGERDOWN ? InputEventType::FingerDown
                       : event.type == SDL_FINGERUP ? InputEventType::FingerUp
                                                    : InputEventType::FingerMotion;
            // Finger coordinates run from 0 to 1, so (0.5, 0.25) on an 800 by 600 drawable becomes
            // (400, 150).
            out.position = glm::vec2(event.tfinger.x, event.tfinger.y) * drawableSize;
            out.fingerId = event.tfinger.fingerId;
            out.synthetic = event.tfinger.touchId == SDL_MOUSE_TOUCHID;
            return out;
        // The caller gets no event for other types.
        default:
            return std::nullopt;
    }
}

}  // namespace ballroute
