/*
 * Drives the dial with two tween chains that restart themselves on completion: the sweep and the
 * flashing. StartMiniGame resets the dial and launches the sweep; each sweep step goes through
 * UpdateCycle, which moves the hand, looks up the segment under it and, on a change, fades the old
 * one to dark, the new one to its highlight, and tells the host. StopMiniGame belongs before
 * PulseActiveSegment, since a running sweep would go on changing the active segment, which the
 * flashing reads afresh at each step.
 */
#include "endsequence/mini_game_controller.h"

#include <cstddef>

#include "endsequence/mini_game_host.h"
#include "platform/canvas/canvas_tweens.h"
#include "platform/canvas/image.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_scheduler.h"
#include "shared/find_game_host.h"

namespace ballroute {
namespace {

// One whole flash, to dark and back, takes two steps: 0.2 seconds.
constexpr float kPulseStepSeconds = 0.1f;

}  // namespace

void MiniGameController::Awake() {
    gameManager = FindGameHost<MiniGameHost>(engine().scene());
}

int MiniGameController::SegmentIndexAt(const std::vector<Segment>& segments, float angle) {
    for (std::size_t i = 0; i < segments.size(); ++i)
        if (segments[i].Contains(angle)) return static_cast<int>(i);
    return -1;
}

void MiniGameController::StartMiniGame() {
    // Killed ahead of the early return, so a dial without segments ends with no sweep running, and
    // a restart does not leave two sweeps moving the same hand.
    cycleTween.Kill();
    if (segments.empty()) return;
    SetHandAngle(cycleAngle);
    cycleDirection = false;
    // Segment 0 is taken to lie at +cycleAngle without a test; if another segment holds that
    // angle, the first sweep step there switches to it.
    activeSegmentIndex = 0;
    activeSegment = segments[0];
    auto& tweens = engine().system<platform::TweenScheduler>();
    for (std::size_t i = 0; i < segments.size(); ++i) {
        platform::Image* image = segments[i].segmentImage.get();
        if (!image) continue;
        // Also ends the flashing left over from the previous win.
        tweens.KillTweensOf(*image);
        image->color = i == 0 ? segments[i].highlightColor : segments[i].darkColor;
    }
    StartCycle();
}

void MiniGameController::StopMiniGame() { cycleTween.Kill(); }

void MiniGameController::StartCycle() {
    // With cycleAngle 40, false sweeps from 40 to -40 and true from -40 to 40. The flag flips
    // before the tween starts, so the completion callback sends the hand back the other way.
    const bool direction = cycleDirection;
    cycleDirection = !direction;
    const float from = direction ? -cycleAngle : cycleAngle;
    cycleTween = engine()
                     .system<platform::TweenScheduler>()
                     .Float(from, -from, cycleDuration, [this](float value) { UpdateCycle(value); })
                     .SetEase(cycleEase)
                     .SetTarget(*this)
                     .OnComplete([this] { StartCycle(); });
}

void MiniGameController::UpdateCycle(float value) {
    SetHandAngle(value);
    const int index = SegmentIndexAt(segments, value);
    // In a gap between segments the last one stays lit and active. Leaving on an unchanged index
    // keeps the fades, the host call and the haptic to one per change instead of one per step.
    if (index < 0 || index == activeSegmentIndex) return;
    DeactivateSegment(activeSegmentIndex);
    ActivateSegment(index);
}

void MiniGameController::ActivateSegment(int index) {
    activeSegmentIndex = index;
    activeSegment = segments[static_cast<std::size_t>(index)];
    if (platform::Image* image = activeSegment.segmentImage.get()) {
        auto& tweens = engine().system<platform::TweenScheduler>();
        // The image may still be fading to dark when the hand turns back into its segment; two
        // tweens would then write the same colour.
        tweens.KillTweensOf(*image);
        platform::ColorTo(tweens, *image, activeSegment.highlightColor, segmentColorChangeDuration)
            .SetEase(segmentColorChangeEase);
    }
    if (MiniGameHost* manager = gameManager.get()) {
        manager->OnMiniGameSegmentChanged(activeSegment);
        manager->DoHaptic(platform::HapticKind::Selection);
    }
}

void MiniGameController::DeactivateSegment(int index) {
    if (index < 0 || index >= static_cast<int>(segments.size())) return;
    const Segment& segment = segments[static_cast<std::size_t>(index)];
    platform::Image* image = segment.segmentImage.get();
    if (!image) return;
    auto& tweens = engine().system<platform::TweenScheduler>();
    tweens.KillTweensOf(*image);
    platform::ColorTo(tweens, *image, segment.darkColor, segmentColorChangeDuration).SetEase(segmentColorChangeEase);
}

void MiniGameController::PulseActiveSegment() {
    const bool direction = segmentPulseDirection;
    segmentPulseDirection = !direction;
    platform::Image* image = activeSegment.segmentImage.get();
    if (!image) return;
    platform::ColorTo(engine().system<platform::TweenScheduler>(), *image,
                      direction ? activeSegment.highlightColor : activeSegment.darkColor, kPulseStepSeconds)
        .SetEase(platform::Ease::InOutQuad)
        .OnComplete([this] { PulseActiveSegment(); });
}

void MiniGameController::SetHandAngle(float degrees) {
    if (handPivot) handPivot->SetLocalEulerAngles({0.0f, 0.0f, degrees});
}

}  // namespace ballroute
