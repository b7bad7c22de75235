// A first-time callout: a pointer bobbing over an element the player meets for the first time
// (a bomb, hole, waypoint, portal or scale-up turret), until the player has moved a part. The
// game makes one from its template under the level, which it dies with.
//
// The bob runs on the callout's own clock rather than on tweens: callouts come and go with the
// player's history, and the run of the balls must not depend on whether they were shown (the
// tween scheduler advances its tweens in slot order, so extra tweens reorder the others).
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace platform {
class Transform;
}

namespace ballroute {

class BombCalloutController final : public platform::Component {
public:
    // The pointer that bobs, between the two markers.
    platform::Ref<platform::Transform> sprite;
    platform::Ref<platform::Transform> lowPosition;
    platform::Ref<platform::Transform> highPosition;
    // Seconds of real time for one leg, up or down.
    float animationCycleDuration = 1.0f;

    template <class V>
    void fields(V& v) {
        v("sprite", sprite);
        v("lowPosition", lowPosition);
        v("highPosition", highPosition);
        v("animationCycleDuration", animationCycleDuration);
    }

    // Places the callout and starts the bob upwards.
    void InitCallout(const glm::vec3& position);
    // Stops the bob and hides the pointer.
    void HideCallout();

    void Update() override;

private:
    bool bobbing_ = false;
    bool upward_ = true;
    float legElapsed_ = 0.0f;
};

}  // namespace ballroute
