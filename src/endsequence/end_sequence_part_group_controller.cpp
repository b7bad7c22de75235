/*
 * Drives a list of parts from one timer chain. InitGroupController deals out settings from the
 * arrays and books the first wave; each SendActions runs or books one action per part, raises
 * loopCount and books the next wave. Claimed parts don't schedule themselves, so the group alone
 * sets the pace.
 */
#include "endsequence/end_sequence_part_group_controller.h"

#include <cstddef>

#include "platform/core/engine.h"
#include "platform/tween/tween_scheduler.h"

namespace ballroute {
namespace {

// After the last action's tween of a wave, before the next wave.
constexpr float kWaveGap = 0.05f;

// The entry at index, then the index moved on, wrapping; the fallback for an empty array (the
// content check refuses those on an enabled group).
template <class T>
T TakeNext(const std::vector<T>& values, int& index, T fallback) {
    if (values.empty()) return fallback;
    // Each array has its own index, so their lengths may differ. With values 10 and 20, three
    // parts get 10, 20 and 10.
    if (index < 0 || static_cast<std::size_t>(index) >= values.size()) index = 0;
    const T value = values[static_cast<std::size_t>(index)];
    index = static_cast<std::size_t>(index) + 1 >= values.size() ? 0 : index + 1;
    return value;
}

}  // namespace

void EndSequencePartGroupController::InitGroupController() {
    if (!groupEnabled) return;
    for (const auto& part : parts) {
        // An empty slot takes no entries from the arrays; the next part gets them.
        if (!part) continue;
        const float rotation = TakeNext(startingRotations, currentStartingRotationIndex, 0.0f);
        const float rotationChange = TakeNext(rotationChangeValues, currentRotationChangeValueIndex, 0.0f);
        const RotationMode mode = TakeNext(rotationModes, currentRotationModeIndex, RotationMode::Continuous);
        const glm::vec3 position = TakeNext(startingPositions, currentStartingPositionIndex, glm::vec3(0.0f));
        const glm::vec3 positionChange = TakeNext(positionChangeValues, currentpositionChangeValueIndex, glm::vec3(0.0f));
        part->InitGroupControlledAction(*this, rotation, rotationChange, mode, position, positionChange);
    }
    cycleTween = engine().system<platform::TweenScheduler>()
                     .DelayedCall(startingDelay, [this] { SendActions(); })
                     .SetUnscaled()
                     .SetTarget(*this);
}

void EndSequencePartGroupController::SendActions() {
    auto& tweens = engine().system<platform::TweenScheduler>();
    // Odd counts run backwards: starting from 0, the second wave is the first reversed one.
    const bool backwards = reverseEveryOtherLoop && loopCount % 2 == 1;
    const std::size_t count = parts.size();
    float delay = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        EndSequencePartController* part = parts[backwards ? count - 1 - i : i].get();
        if (!part) continue;
        if (incrementalDelay > 0.0f) {
            tweens.DelayedCall(delay, [part] { part->DoAction(); }).SetUnscaled().SetTarget(*part);
            delay += incrementalDelay;
        } else {
            part->DoAction();
        }
    }
    loopCount += 1;
    // With three parts 0.2 apart and default times, actions start at 0, 0.2 and 0.4, and delay
    // ends at 0.6. The next wave comes at 0.6 + 0 + 0.5 + 0.05 = 1.15, after the last action ends
    // at 0.9.
    cycleTween = tweens.DelayedCall(delay + afterChangeDelay + changeDuration + kWaveGap, [this] { SendActions(); })
                     .SetUnscaled()
                     .SetTarget(*this);
}

}  // namespace ballroute
