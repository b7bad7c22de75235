// Turns SDL's pointer events into the input model's events, in drawable pixels (origin top
// left), marking SDL's mirrored events (mouse from touch, touch from mouse) as synthetic.
#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "platform/input/input_event.h"

union SDL_Event;

namespace ballroute {

// pointScale: drawable pixels per window point; drawableSize: the drawable in pixels.
std::optional<platform::InputEvent> TranslateInputEvent(const SDL_Event& event, const glm::vec2& pointScale,
                                                        const glm::vec2& drawableSize);

}  // namespace ballroute
