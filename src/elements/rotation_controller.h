// Spins its object about its own axes at a constant rate on game time, so it stands still
// while the game is stopped.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/component.h"

namespace ballroute {

class RotationController final : public platform::Component {
public:
    // Degrees per second about the object's own x, y and z axes.
    glm::vec3 rotation{0.0f};

    template <class V>
    void fields(V& v) {
        v("rotation", rotation);
    }

    void Update() override;
};

}  // namespace ballroute
