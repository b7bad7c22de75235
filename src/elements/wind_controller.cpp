/*
 * Keeps an endless chain of random turns going: Awake stores the rest orientation, Start begins
 * the first turn, and each finished turn draws the next.
 */
#include "elements/wind_controller.h"

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_scheduler.h"

namespace ballroute {

void WindController::Awake() { defaultRotation = transform().eulerAngles(); }

void WindController::Start() { Sway(); }

void WindController::Sway() {
    platform::Random& random = engine().random();
    // Drawn in this order, so that a seed gives the same sway.
    const float x = random.Range(-maxXDistance, maxXDistance);
    const float y = random.Range(-maxYDistance, maxYDistance);
    const float z = random.Range(-maxZDistance, maxZDistance);
    const float duration = random.Range(minMovementDuration, maxMovementDuration);
    // Targets are measured from defaultRotation, so offsets never add up: at rest 90 with a limit
    // of 1, each lies between 89 and 91.
    engine()
        .system<platform::TweenScheduler>()
        .Rotate(transform(), defaultRotation + glm::vec3(x, y, z), duration)
        .SetEase(movementEase)
        .OnComplete([this] { Sway(); });
}

}  // namespace ballroute
