/*
 * Swings a pointer between two markers in real time, easing each leg and turning round at its end.
 * InitCallout has to come first, because Update does nothing until it starts the bob; HideCallout
 * stops it again.
 */
#include "elements/bomb_callout_controller.h"

#include <glm/common.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/tween/ease.h"

namespace ballroute {

void BombCalloutController::InitCallout(const glm::vec3& position) {
    transform().SetPosition(position);
    if (sprite && lowPosition) sprite->SetPosition(lowPosition->position());
    bobbing_ = true;
    upward_ = true;
    legElapsed_ = 0.0f;
}

void BombCalloutController::HideCallout() {
    bobbing_ = false;
    if (sprite) sprite->gameObject().SetActive(false);
}

void BombCalloutController::Update() {
    if (!bobbing_ || !sprite || !lowPosition || !highPosition) return;
    legElapsed_ += engine().clock().unscaledDeltaTime();
    // A duration of zero or less counts as a finished leg, so nothing is divided by zero and the
    // pointer changes ends every frame.
    const float t = animationCycleDuration > 0.0f ? glm::min(legElapsed_ / animationCycleDuration, 1.0f) : 1.0f;
    const glm::vec3 from = upward_ ? lowPosition->position() : highPosition->position();
    const glm::vec3 to = upward_ ? highPosition->position() : lowPosition->position();
    sprite->SetPosition(glm::mix(from, to, platform::ApplyEase(platform::Ease::InOutQuad, t)));
    if (t < 1.0f) return;
    upward_ = !upward_;
    // Time past the end is dropped: a one-second leg that reaches 1.02 restarts at 0, not 0.02.
    legElapsed_ = 0.0f;
}

}  // namespace ballroute
