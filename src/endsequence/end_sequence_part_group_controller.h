// Drives several obstacles of an obstacle set in step: it hands each part its starting turn and
// offset, its turn per action and its mode from arrays reused from their start when shorter than
// the parts, then sends waves of actions through the parts in order (or backwards every other
// wave), one part after another by incrementalDelay. The waits run on real time.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "endsequence/end_sequence_part_controller.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/resources/field_range.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_handle.h"

namespace ballroute {

class EndSequencePartGroupController final : public platform::Component {
public:
    using RotationMode = EndSequencePartController::RotationMode;

    bool groupEnabled = true;
    // In wave order.
    std::vector<platform::Ref<EndSequencePartController>> parts;
    std::vector<float> startingRotations;
    std::vector<glm::vec3> startingPositions;
    std::vector<float> rotationChangeValues;
    std::vector<glm::vec3> positionChangeValues;
    std::vector<RotationMode> rotationModes;
    float startingDelay = 0.0f;
    float changeDuration = 0.5f;
    platform::Ease changeEase = platform::Ease::InOutQuad;
    float afterChangeDelay = 0.0f;
    // Between successive parts within a wave; 0: all at once.
    float incrementalDelay = 0.0f;
    bool reverseEveryOtherLoop = false;
    // Waves sent so far.
    int loopCount = 0;

    // Run-time state, not content.
    platform::TweenHandle cycleTween;
    int currentStartingRotationIndex = 0;
    int currentStartingPositionIndex = 0;
    int currentRotationChangeValueIndex = 0;
    int currentpositionChangeValueIndex = 0;
    int currentRotationModeIndex = 0;

    template <class V>
    void fields(V& v) {
        v("groupEnabled", groupEnabled);
        v("parts", parts);
        v("startingRotations", startingRotations);
        v("startingPositions", startingPositions);
        v("rotationChangeValues", rotationChangeValues);
        v("positionChangeValues", positionChangeValues);
        v("rotationModes", rotationModes);
        v("startingDelay", startingDelay, platform::Range(0.0f, 600.0f));
        v("changeDuration", changeDuration, platform::Range(0.0f, 600.0f));
        v("changeEase", changeEase);
        v("afterChangeDelay", afterChangeDelay, platform::Range(0.0f, 600.0f));
        v("incrementalDelay", incrementalDelay, platform::Range(0.0f, 600.0f));
        v("reverseEveryOtherLoop", reverseEveryOtherLoop);
        v("loopCount", loopCount, platform::Range(0, 1000000));
    }

    // Claims and configures the parts and schedules the first wave.
    void InitGroupController();

private:
    void SendActions();
};

}  // namespace ballroute
