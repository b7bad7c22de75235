// One moving obstacle of an end-sequence obstacle set: every action turns it about its own up
// axis and/or moves it out and back along its own axes. An ungrouped part acts on its own timer;
// a grouped one waits for its group (EndSequencePartGroupController) to send it a wave.
//
// Turns and moves run on game time; the waits between actions run on real time.
#pragma once

#include <array>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/resources/enum_names.h"
#include "platform/resources/field_range.h"
#include "platform/tween/ease.h"

namespace platform {
class MeshRenderer;
}

namespace ballroute {

class EndSequencePartGroupController;
class LevelController;

class EndSequencePartController final : public platform::Component {
public:
    // Continuous: every action turns the same way. Alternating: one way, then back.
    enum class RotationMode { Continuous = 0, Alternating = 1 };
    friend constexpr auto EnumNames(RotationMode) {
        return std::array{platform::EnumName<RotationMode>{RotationMode::Continuous, "Continuous"},
                          platform::EnumName<RotationMode>{RotationMode::Alternating, "Alternating"}};
    }

    bool partAnimationEnabled = true;
    float startingRotation = 0.0f;
    // Degrees added about the local up axis by each action; 0: no turning.
    float rotationChangeValue = 0.0f;
    RotationMode rotationMode = RotationMode::Continuous;
    glm::vec3 startingPosition{0.0f};
    // Local offset of each move, out and then back; zero: no moving.
    glm::vec3 positionChangeValue{0.0f};
    float startingDelay = 0.0f;
    float changeDuration = 0.5f;
    platform::Ease changeEase = platform::Ease::InOutQuad;
    float afterChangeDelay = 0.0f;
    std::vector<platform::Ref<platform::MeshRenderer>> meshes;
    bool groupControlled = false;
    platform::Ref<EndSequencePartGroupController> groupController;

    // Run-time state, not content.
    // Alternating: the next turn goes back. The next move goes back.
    bool currentRotationState = false;
    bool currentPositionState = false;
    platform::Ref<LevelController> level;

    template <class V>
    void fields(V& v) {
        v("partAnimationEnabled", partAnimationEnabled);
        v("startingRotation", startingRotation, platform::Range(-3600.0f, 3600.0f));
        v("rotationChangeValue", rotationChangeValue, platform::Range(-3600.0f, 3600.0f));
        v("rotationMode", rotationMode);
        v("startingPosition", startingPosition);
        v("positionChangeValue", positionChangeValue);
        v("startingDelay", startingDelay, platform::Range(0.0f, 600.0f));
        v("changeDuration", changeDuration, platform::Range(0.0f, 600.0f));
        v("changeEase", changeEase);
        v("afterChangeDelay", afterChangeDelay, platform::Range(0.0f, 600.0f));
        v("meshes", meshes);
        v("groupControlled", groupControlled);
        v("groupController", groupController);
    }

    // Colours the part and, unless a group drives it or it is switched off, starts its cycle.
    void InitPart(LevelController& owner);
    // A group claims the part and hands it its settings.
    void InitGroupControlledAction(EndSequencePartGroupController& group, float rotation, float rotationChange,
                                   RotationMode mode, const glm::vec3& position, const glm::vec3& positionChange);
    // One turn and/or move; an ungrouped part schedules its next.
    void DoAction();

private:
    void ApplyStartingPlacement();
};

}  // namespace ballroute
