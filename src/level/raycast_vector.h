// Where a raycast point stood at the last pre-move snapshot.
#pragma once

#include <glm/vec3.hpp>

namespace ballroute {

struct RaycastVector {
    glm::vec3 position{0.0f};
    // World Euler angles in degrees.
    glm::vec3 eulerAngles{0.0f};

    template <class V>
    void fields(V& v) {
        v("position", position);
        v("eulerAngles", eulerAngles);
    }
};

}  // namespace ballroute
