/*
 * Opens and closes the settings panel and flips the haptics and audio switches. A switch handler
 * writes the flag to the store, updates the copy in game_.sound and then redraws its button pair
 * from that copy. Opening stops the clock and hides the tutorial hand, and closing starts the
 * clock again. popupOpen is shared with the skin shop and is read when a video's reply sets the
 * clock.
 */
#include "flow/settings_panel.h"

#include "flow/game_manager.h"
#include "flow/interface_visibility.h"
#include "flow/stored_progress.h"
#include "platform/canvas/image.h"
#include "platform/core/engine.h"
#include "platform/services/publisher_sdk.h"
#include "platform/store/settings_store.h"
#include "tutorial/tutorial_controller.h"

namespace ballroute {

// The button shown stands for the current state, so pressing it asks for the opposite.
void SettingsPanel::ShowHapticButtons() {
    SetShown(vibrateButton, game_.sound.enableHaptic);
    SetShown(noVibrateButton, !game_.sound.enableHaptic);
}

void SettingsPanel::ShowAudioButtons() {
    SetShown(audioButton, game_.sound.enableAudio);
    SetShown(noAudioButton, !game_.sound.enableAudio);
}

void SettingsPanel::OnSettingsButtonPressed() {
    game_.PlaySound(SoundType::UiButtonPressed);
    popupOpen = true;
    ShowHapticButtons();
    ShowAudioButtons();
    SetShown(panelSettings, true);
    SetShown(game_.tutorialHand, false);
    engine().clock().SetTimeScale(0.0f);
}

void SettingsPanel::OnSettingsCloseButtonPressed() {
    // Back to 1, not to what ran before: nothing else runs the game at another speed while the
    // panel can be opened.
    engine().clock().SetTimeScale(1.0f);
    game_.PlaySound(SoundType::UiButtonPressed);
    SetShown(panelSettings, false);
    // The hand was hidden on opening whatever the tutorial's state, so it returns only when a
    // tutorial is current and enabled.
    if (const TutorialController* tutorial = game_.hand.CurrentTutorial(); tutorial && tutorial->tutorialEnabled)
        game_.hand.ShowTutorialHand();
    popupOpen = false;
}

void SettingsPanel::OnVibrateButtonPressed() {
    game_.PlaySound(SoundType::UiButtonPressed);
    stored::WriteFlag(settings(), stored::kHapticsEnabled, false);
    game_.sound.enableHaptic = false;
    ShowHapticButtons();
}

void SettingsPanel::OnNoVibrateButtonPressed() {
    game_.PlaySound(SoundType::UiButtonPressed);
    stored::WriteFlag(settings(), stored::kHapticsEnabled, true);
    game_.sound.enableHaptic = true;
    ShowHapticButtons();
}

// Pressed while audio is on, so it turns audio off; the press sound is requested before the flag
// changes.
void SettingsPanel::OnAudioOnButtonPressed() {
    game_.PlaySound(SoundType::UiButtonPressed);
    stored::WriteFlag(settings(), stored::kAudioEnabled, false);
    game_.sound.enableAudio = false;
    ShowAudioButtons();
}

void SettingsPanel::OnAudioOffButtonPressed() {
    game_.PlaySound(SoundType::UiButtonPressed);
    stored::WriteFlag(settings(), stored::kAudioEnabled, true);
    game_.sound.enableAudio = true;
    ShowAudioButtons();
}

void SettingsPanel::OnPrivacyButtonPressed() {
    game_.PlaySound(SoundType::UiButtonPressed);
    publisherSdk().OpenPrivacyPolicy();
}

}  // namespace ballroute
