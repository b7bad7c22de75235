// Scene components outside a level (obstacles, containment triggers, the ad controller, the
// multiplier dial) reach the game through the scene object named "GameManager", by the host
// interface they need of it.
#pragma once

#include "platform/core/game_object.h"

namespace platform {
class Scene;
}

namespace ballroute {

// Null when the scene has no such object.
platform::GameObject* FindGameManagerObject(const platform::Scene& scene);

// Null when the scene has no game manager, or it does not implement Host.
template <class Host>
Host* FindGameHost(const platform::Scene& scene) {
    platform::GameObject* object = FindGameManagerObject(scene);
    return object ? object->GetComponent<Host>() : nullptr;
}

}  // namespace ballroute
