/*
 * Opens a hidden panel and lets its buttons read and change live settings of the game, each button
 * known by a function number. The press and release handlers time a hold on the scene clock, and a
 * long enough hold closes the settings panel and calls ShowDxUI, which fills the button texts from
 * the current state. DoDxUIFunction then checks the number, changes the state and refreshes the
 * text at that same number. Functions that need a fresh level go through Reload.
 */
#include "flow/developer_panel.h"

#include <charconv>
#include <cmath>
#include <string>

#include "elements/ball_controller.h"
#include "flow/game_manager.h"
#include "flow/interface_visibility.h"
#include "platform/canvas/text.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/settings_store.h"

namespace ballroute {
namespace {

constexpr double kShortPhysicsStep = 0.01666667;
constexpr double kLongPhysicsStep = 0.03333334;
constexpr float kMassStep = 0.01f;
// What the ball mass wraps back to once a step would take it to zero or below.
constexpr float kWrappedMass = 0.1f;
// The cadence button steps through 1 to this value and then returns to 1.
constexpr int kLastEndSequenceCadence = 5;
// The hold is measured on the scene clock, a sum of frame steps: a hold of exactly the duration
// may come out a rounding error short.
constexpr double kHoldTolerance = 1e-4;

// The numbers double as indexes into dxUiButtonTexts, so a changed number also moves the text it
// writes to. There is no 5, and IsFunction rejects it.
enum Function {
    kSkipLevel = 0,
    kFrameRate = 1,
    kPhysicsStep = 2,
    kBallMass = 3,
    kPreventLevelProgression = 4,
    kEraseProgress = 6,
    kDisableTutorials = 7,
    kAutoComplete = 8,
    kEndSequence = 9,
    kEndSequenceCadence = 10,
    kThemes = 11,
};

// A tolerance, because the clock's step may not compare exactly equal to the constant. The two
// steps lie about 0.0167 apart, so 1e-6 cannot confuse them; a step that is neither counts as
// long.
bool IsShortPhysicsStep(double step) { return std::fabs(step - kShortPhysicsStep) < 1e-6; }

// The shortest text that reads back as the same float ("0.09", not "0.0900000036").
std::string FloatText(float value) {
    // The shortest form of a float fits well within 32 characters, so the error code is not
    // checked. to_chars writes no terminating zero, hence the end taken from result.ptr.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// The first pool entry stands for all the balls, since the mass function gives them one common
// mass. Null when the pool is empty or that entry lacks a ball controller or body.
platform::Rigidbody* FirstBallBody(const GamePools& pools) {
    if (pools.ballPool.empty() || !pools.ballPool.front()) return nullptr;
    auto* ball = pools.ballPool.front()->GetComponent<BallController>();
    return ball ? ball->rb.get() : nullptr;
}

}  // namespace

void DeveloperPanel::OnShowDxUiTapStarted() {
    // The settings panel, which holds the control, has stopped the clock the hold is timed on.
    engine().clock().SetTimeScale(1.0f);
    showDxUiTapStartTime_ = engine().clock().time();
}

void DeveloperPanel::OnShowDxUiTapEnded() {
    const double now = engine().clock().time();
    // Pressed at 12.0, a release at 19.99995 passes thanks to the tolerance and one at 19.9 does
    // not. The check against 0 ignores a release without a press.
    if (showDxUiTapStartTime_ > 0.0 && now + kHoldTolerance >= showDxUiTapStartTime_ + showDxUiTapDuration_) {
        game_.settingsPanel.OnSettingsCloseButtonPressed();
        ShowDxUI();
    }
    // Cleared after short and long holds alike, so a stray second release cannot reuse the old
    // start.
    showDxUiTapStartTime_ = 0.0;
}

void DeveloperPanel::Hide() { SetShown(panelDx, false); }

// An index beyond the list or an unset text is ignored, so a scene may leave out some of the
// texts.
void DeveloperPanel::ShowValue(int index, const std::string& value) {
    if (index < 0 || index >= static_cast<int>(dxUiButtonTexts.size())) return;
    if (platform::Text* text = dxUiButtonTexts[static_cast<std::size_t>(index)].get()) text->text = value;
}

void DeveloperPanel::ShowFlag(int index, bool value) { ShowValue(index, value ? "Yes" : "No"); }

void DeveloperPanel::ShowBallMass() {
    if (const platform::Rigidbody* body = FirstBallBody(game_.pools)) ShowValue(kBallMass, FloatText(body->mass()));
}

void DeveloperPanel::ShowDxUI() {
    SetShown(panelDx, true);
    const platform::Clock& clock = engine().clock();
    ShowValue(kSkipLevel, std::to_string(game_.loading.GetConsolidatedLevelNumber()));
    ShowValue(kFrameRate, std::to_string(clock.targetFrameRate()));
    ShowValue(kPhysicsStep, IsShortPhysicsStep(clock.fixedDeltaTime()) ? ".016" : ".033");
    ShowBallMass();
    ShowFlag(kPreventLevelProgression, game_.win.preventLevelProgression);
    ShowFlag(kDisableTutorials, game_.disableTutorials);
    ShowFlag(kAutoComplete, game_.play.enableAutoComplete);
    ShowFlag(kEndSequence, game_.loading.enableEndSequence);
    ShowValue(kEndSequenceCadence, std::to_string(game_.loading.showEndSequenceEveryNLevels));
    ShowFlag(kThemes, game_.loading.enableThemes);
}

void DeveloperPanel::Reload() {
    game_.loading.ClearLevel();
    game_.loading.LoadLevel();
}

bool DeveloperPanel::IsFunction(int functionID) {
    return (functionID >= kSkipLevel && functionID <= kThemes && functionID != 5) || functionID == kCloseFunction;
}

void DeveloperPanel::DoDxUIFunction(int functionID) {
    if (!IsFunction(functionID)) {
        game_.WriteToDebugText("Developer panel: no function " + std::to_string(functionID));
        return;
    }
    if (functionID != kSkipLevel) game_.PlaySound(SoundType::UiButtonPressed);

    platform::Clock& clock = engine().clock();
    switch (functionID) {
    case kSkipLevel:
        // ShowDxUI comes last so that the level number and ball mass are read after the reload.
        game_.rewards.DoLevelSkip();
        Reload();
        ShowDxUI();
        break;
    case kFrameRate:
        // 60 becomes 30, and whatever else is set becomes 60.
        clock.SetTargetFrameRate(clock.targetFrameRate() == 60 ? 30 : 60);
        ShowValue(kFrameRate, std::to_string(clock.targetFrameRate()));
        break;
    case kPhysicsStep:
        if (IsShortPhysicsStep(clock.fixedDeltaTime())) {
            clock.SetFixedDeltaTime(kLongPhysicsStep);
            ShowValue(kPhysicsStep, ".033");
        } else {
            clock.SetFixedDeltaTime(kShortPhysicsStep);
            ShowValue(kPhysicsStep, ".016");
        }
        break;
    case kBallMass: {
        const platform::Rigidbody* first = FirstBallBody(game_.pools);
        if (!first) break;
        // Counted from the first ball and given to all, so masses that differed end up equal: 0.05
        // becomes about 0.04, while 0.01 gives 0 and wraps to 0.1.
        float mass = first->mass() - kMassStep;
        // A mass of zero or below (or one that is not a number) would break the physics.
        if (!(mass > 0.0f) || !std::isfinite(mass)) mass = kWrappedMass;
        // Inactive balls are included, so one activated later has the same mass.
        for (const auto& object : game_.pools.ballPool) {
            auto* ball = object ? object->GetComponent<BallController>() : nullptr;
            if (ball && ball->rb) ball->rb->SetMass(mass);
        }
        ShowValue(kBallMass, FloatText(mass));
        break;
    }
    case kPreventLevelProgression:
        game_.win.preventLevelProgression = !game_.win.preventLevelProgression;
        ShowFlag(kPreventLevelProgression, game_.win.preventLevelProgression);
        break;
    case kEraseProgress:
        // One statement, so one commit: a crash leaves either all the progress or none of it.
        settings().DeleteAll();
        Reload();
        break;
    case kDisableTutorials:
        game_.disableTutorials = !game_.disableTutorials;
        ShowFlag(kDisableTutorials, game_.disableTutorials);
        break;
    case kAutoComplete:
        game_.play.enableAutoComplete = !game_.play.enableAutoComplete;
        ShowFlag(kAutoComplete, game_.play.enableAutoComplete);
        break;
    case kEndSequence:
        game_.loading.enableEndSequence = !game_.loading.enableEndSequence;
        ShowFlag(kEndSequence, game_.loading.enableEndSequence);
        break;
    case kEndSequenceCadence: {
        // A reference, so the assignment changes the loading setting itself: 4 becomes 5, while 5,
        // 0 and 9 all become 1.
        int& cadence = game_.loading.showEndSequenceEveryNLevels;
        // Anything outside 1 to 5 starts the cycle again.
        cadence = cadence >= 1 && cadence < kLastEndSequenceCadence ? cadence + 1 : 1;
        ShowValue(kEndSequenceCadence, std::to_string(cadence));
        break;
    }
    case kThemes:
        game_.loading.enableThemes = !game_.loading.enableThemes;
        ShowFlag(kThemes, game_.loading.enableThemes);
        break;
    case kCloseFunction:
        // Closing reloads the level, so it starts afresh under the switches as they now stand.
        Hide();
        Reload();
        break;
    }
}

}  // namespace ballroute
