/*
 * Scales its object up from elapsed real time, which OnEnable resets, and deactivates it at the
 * end.
 */
#include "elements/hit_burst_controller.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/tween/ease.h"

namespace ballroute {

void HitBurstController::OnEnable() {
    elapsed_ = 0.0f;
    transform().SetLocalScale(glm::vec3(startScale));
}

void HitBurstController::Update() {
    elapsed_ += engine().clock().unscaledDeltaTime();
    // With the default values, 0.25 s gives t = 0.5, eased 0.75, scale 1.175. A duration of zero
    // finishes on the first update.
    const float t = duration > 0.0f ? std::min(elapsed_ / duration, 1.0f) : 1.0f;
    const float eased = platform::ApplyEase(platform::Ease::OutQuad, t);
    transform().SetLocalScale(glm::vec3(startScale + (endScale - startScale) * eased));
    if (t >= 1.0f) gameObject().SetActive(false);
}

}  // namespace ballroute
