// Sways a decoration at random about the orientation it was made with, for as long as it lives.
// The sway runs on game time: it stands still while the game is stopped.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/tween/ease.h"

namespace ballroute {

class WindController final : public platform::Component {
public:
    float minMovementDuration = 1.0f;
    float maxMovementDuration = 3.0f;
    platform::Ease movementEase = platform::Ease::InOutQuad;
    // Largest turn away from defaultRotation about each axis, in degrees.
    float maxXDistance = 1.0f;
    float maxYDistance = 1.0f;
    float maxZDistance = 1.0f;
    // World Euler angles in degrees, taken from the object at creation.
    glm::vec3 defaultRotation{0.0f};

    template <class V>
    void fields(V& v) {
        v("minMovementDuration", minMovementDuration);
        v("maxMovementDuration", maxMovementDuration);
        v("movementEase", movementEase);
        v("maxXDistance", maxXDistance);
        v("maxYDistance", maxYDistance);
        v("maxZDistance", maxZDistance);
        v("defaultRotation", defaultRotation);
    }

    void Awake() override;
    void Start() override;

private:
    void Sway();
};

}  // namespace ballroute
