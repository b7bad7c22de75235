/*
 * Runs the pulse as one tween sequence per cycle, whose closing callback builds the next.
 */
#include "ui/button_pulse_controller.h"

#include <glm/vec3.hpp>

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_scheduler.h"

namespace ballroute {

// Only x is read, but StopPulse writes it to all three axes: the rest scale must be uniform.
void ButtonPulseController::Awake() { startingScale = transform().localScale().x; }

void ButtonPulseController::InitPulse() {
    // Without this, a second call would leave two cycles scaling the same transform.
    StopPulse();
    DoPulseCycle();
}

void ButtonPulseController::StopPulse() {
    seq.Kill();
    engine().system<platform::TweenScheduler>().KillTweensOf(transform());
    transform().SetLocalScale(glm::vec3(startingScale));
}

void ButtonPulseController::DoPulseCycle() {
    platform::TweenScheduler& tweens = engine().system<platform::TweenScheduler>();
    platform::Transform& t = transform();
    seq = tweens.Sequence();
    seq.AppendInterval(delayInterval);
    // Four tweens: at the default 0.6 seconds each, 2.4 seconds of movement.
    for (int swell = 0; swell < 2; ++swell) {
        seq.Append(tweens.Scale(t, scaleAmount, scaleDuration).SetEase(platform::Ease::InOutQuad));
        seq.Append(tweens.Scale(t, startingScale, scaleDuration).SetEase(platform::Ease::InOutQuad));
    }
    seq.AppendCallback([this] { DoPulseCycle(); });
    seq.SetTarget(t).SetUnscaled();
}

}  // namespace ballroute
