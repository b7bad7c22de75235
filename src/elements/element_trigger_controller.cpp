/*
 * Passes trigger entries on this object to each component of another one.
 */
#include "elements/element_trigger_controller.h"

#include "platform/core/game_object.h"

namespace ballroute {

void ElementTriggerController::OnTriggerEnter(platform::Collider& other) {
    // Relaying to its own object would call this method again without end.
    if (!element || element.get() == &gameObject()) return;
    for (const auto& component : element->components()) component->OnTriggerEnter(other);
}

}  // namespace ballroute
