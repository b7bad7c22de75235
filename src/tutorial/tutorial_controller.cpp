/*
 * Decides which tutorial step is shown and when the tutorial is finished. InitTutorial must come
 * first, since it finds the level and binds the steps; StartTutorial then shows the first open
 * step. A drag hides the shown step, and the finished move updates the steps of that part and
 * offers the earliest open one. Completion is passed to the level, which is also the way to the
 * game manager.
 */
#include "tutorial/tutorial_controller.h"

#include <cmath>

#include "level/level_controller.h"
#include "level/movable_part_controller.h"
#include "platform/core/game_object.h"
#include "tutorial/tutorial_step_controller.h"

namespace ballroute {
namespace {

constexpr float kScenarioYawTolerance = 5.0f;

}  // namespace

// A scenario fails at its first rotate part out of place. With no scenarios the level never counts
// as solved; a scenario with no rotate parts to check matches at once.
bool TutorialController::LevelCompletionConfig::IsLevelComplete() const {
    for (const CompletionScenario& scenario : completionScenarios) {
        bool matches = true;
        for (std::size_t j = 0; j < parts.size() && matches; ++j) {
            const MovablePartController* part = parts[j].get();
            if (!part || part->movableType != MovablePartController::MovableType::Rotate) continue;
            // For a target of 90, a yaw of 86 passes (4 off) and 96 fails (6 off). A rotate part
            // without an entry in the scenario fails it, and the size test also guards the index.
            matches = j < scenario.partPositions.size() &&
                      std::fabs(part->GetPartPositionValue() - scenario.partPositions[j].partRotation) <=
                          kScenarioYawTolerance;
        }
        if (matches) return true;
    }
    return false;
}

void TutorialController::InitTutorial() {
    level = gameObject().GetComponent<LevelController>();
    for (const auto& step : tutorialSteps) {
        if (!step) continue;
        step->InitStep(*this);
        step->SetStepAsActive(false);
    }
}

void TutorialController::StartTutorial() { SetNextActiveStep(); }

void TutorialController::StopTutorial() {
    tutorialEnabled = false;
    for (const auto& step : tutorialSteps)
        if (step) step->SetStepAsActive(false);
}

void TutorialController::HideAllStepsDuringPlayerMove() {
    // stepComplete is left alone, so a hidden step stays open and can be offered again.
    for (const auto& step : tutorialSteps)
        if (step && step->stepActive) step->SetStepAsActive(false);
}

bool TutorialController::LevelSolved() const { return levelCompleteConfig.IsLevelComplete(); }

void TutorialController::SetNextActiveStep() {
    if (!tutorialEnabled) return;
    bool activated = false;
    std::size_t completed = 0;
    for (std::size_t i = 0; i < tutorialSteps.size(); ++i) {
        TutorialStepController* step = tutorialSteps[i].get();
        if (!step) continue;
        if (step->stepComplete) completed += 1;
        // The loop runs on after a step is shown, to count the completed ones and hide any later
        // step still active. If step 0 is reopened while step 2 is shown, 0 appears and 2 goes.
        if (!activated) {
            if (step->stepComplete || step->stepActive) continue;
            step->SetStepAsActive(true);
            activeStep = step;
            activeStepIndex = static_cast<int>(i);
            activeTouchPoint = step->HandPoint();
            activated = true;
        } else if (step->stepActive) {
            step->SetStepAsActive(false);
        }
    }
    // An empty list completes at once, as 0 >= 0.
    if (completed >= tutorialSteps.size()) OnAllStepsComplete();
}

void TutorialController::OnUserPartRepositionComplete(MovablePartController& part) {
    if (!tutorialEnabled) return;
    if (LevelSolved()) {
        OnAllStepsComplete();
        return;
    }
    if (!level || !level->gameManager || !level->gameManager->OnFirstPass()) return;
    for (const auto& step : tutorialSteps) {
        if (!step || step->assignedPart.get() != &part) continue;
        const bool inPlace = step->IsPartComplete();
        // Only a change counts. Moving a part out of its place reopens its step, and that step may
        // then be offered again.
        if (inPlace == step->stepComplete) continue;
        step->SetStepComplete(inPlace);
        SetNextActiveStep();
    }
    // A move that changed no step still had its hint hidden by the drag, so the hint is brought
    // back here.
    if (!ThereIsAnActiveStep()) SetNextActiveStep();
}

void TutorialController::OnAllStepsComplete() {
    activeStep = nullptr;
    activeTouchPoint = nullptr;
    if (level) level->OnAllTutorialStepsComplete();
}

bool TutorialController::ThereIsAnActiveStep() const {
    for (const auto& step : tutorialSteps)
        if (step && step->stepActive) return true;
    return false;
}

}  // namespace ballroute
