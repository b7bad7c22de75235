/*
 * Kills the icon's running tweens before setting its scale, so that an older tween cannot
 * overwrite the jump, then eases the scale back to 1.
 */
#include "flow/icon_pulse.h"

#include "platform/core/transform.h"
#include "platform/tween/tween_scheduler.h"

namespace ballroute {
namespace {

constexpr float kPulseScale = 1.25f;
constexpr float kPulseSeconds = 0.5f;

}  // namespace

void PulseIcon(platform::TweenScheduler& tweens, platform::Transform& icon) {
    tweens.KillTweensOf(icon);
    icon.SetLocalScale(glm::vec3(kPulseScale));
    tweens.Scale(icon, 1.0f, kPulseSeconds).SetEase(platform::Ease::OutQuad).SetUnscaled();
}

}  // namespace ballroute
