/*
 * Remembers where the badge rests at Awake, then at Start begins a chain of punch tweens, each of
 * which starts the next when it completes.
 */
#include "ui/alert_jumper_controller.h"

#include "platform/canvas/rect_transform.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/tween/tween_scheduler.h"

namespace ballroute {
namespace {

constexpr float kPauseSeconds = 2.0f;
constexpr float kJumpSeconds = 1.0f;
constexpr int kJumpVibrato = 10;
constexpr float kJumpElasticity = 1.0f;

}  // namespace

void AlertJumperController::Awake() {
    rect = gameObject().GetComponent<platform::RectTransform>();
    // Read before the first hop can displace the badge, so the value is its rest position.
    if (rect) startPos = rect->anchoredPosition();
}

void AlertJumperController::Start() {
    if (!rect) return;
    rect->SetAnchoredPosition(startPos);
    DoJumpCycle();
}

void AlertJumperController::DoJumpCycle() {
    platform::RectTransform* r = rect.get();
    if (!r) return;
    // The two-second delay belongs to the tween, so it comes before the first hop as well as
    // between later ones.
    jump_ = engine()
                .system<platform::TweenScheduler>()
                .Punch(
                    r->handle(), [r] { return r->anchoredPosition(); }, [r](glm::vec2 p) { r->SetAnchoredPosition(p); },
                    glm::vec2(0.0f, jumpAmount), kJumpSeconds, kJumpVibrato, kJumpElasticity)
                .SetDelay(kPauseSeconds)
                .SetUnscaled()
                .OnComplete([this] { DoJumpCycle(); });
}

}  // namespace ballroute
