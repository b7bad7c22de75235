// The tutorial of an early level, on the level root: steps, each tied to one part, offered one at
// a time in list order, skipping those done. When the level is solved (or every step is done) the
// game points the hand at the Go button. It runs only on the player's first pass through the
// levels, and stops for good at Go.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace platform {
class Transform;
}

namespace ballroute {

class LevelController;
class MovablePartController;
class TutorialStepController;

class TutorialController final : public platform::Component {
public:
    // One part's place in a scenario; only the rotation is checked.
    struct PartPosition {
        float partRotation = 0.0f;
        glm::vec3 partPosition{0.0f};

        template <class V>
        void fields(V& v) {
            v("partRotation", partRotation);
            v("partPosition", partPosition);
        }
    };

    // One entry per part of the config, in the same order.
    struct CompletionScenario {
        std::vector<PartPosition> partPositions;

        template <class V>
        void fields(V& v) {
            v("partPositions", partPositions);
        }
    };

    // The positions in which the whole level counts as solved for the tutorial.
    struct LevelCompletionConfig {
        std::vector<platform::Ref<MovablePartController>> parts;
        std::vector<CompletionScenario> completionScenarios;

        template <class V>
        void fields(V& v) {
            v("parts", parts);
            v("completionScenarios", completionScenarios);
        }

        // Some scenario whose rotate parts all stand within 5 degrees of their yaw (plain
        // difference); slide parts are not checked.
        bool IsLevelComplete() const;
    };

    std::vector<platform::Ref<TutorialStepController>> tutorialSteps;
    // Go stays hidden while a step is shown, and shows once the tutorial is complete.
    bool hideGoButtonUntilSolved = false;
    LevelCompletionConfig levelCompleteConfig;

    // Run-time state, not content.
    platform::Ref<TutorialStepController> activeStep;
    // The world point the hand follows.
    platform::Ref<platform::Transform> activeTouchPoint;
    bool tutorialEnabled = true;
    platform::Ref<LevelController> level;
    int activeStepIndex = 0;

    template <class V>
    void fields(V& v) {
        v("tutorialSteps", tutorialSteps);
        v("hideGoButtonUntilSolved", hideGoButtonUntilSolved);
        v("levelCompleteConfig", levelCompleteConfig);
    }

    // Binds the steps and hides them all.
    void InitTutorial();
    void StartTutorial();
    // At Go: off for good.
    void StopTutorial();
    void OnUserPartRepositionComplete(MovablePartController& part);
    // The drag hides the shown step; the finished move shows the next open one.
    void HideAllStepsDuringPlayerMove();
    bool LevelSolved() const;

private:
    void SetNextActiveStep();
    void OnAllStepsComplete();
    bool ThereIsAnActiveStep() const;
};

}  // namespace ballroute
