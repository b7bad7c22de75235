// The settings panel: it stops game time while open and keeps the sound and haptics switches,
// which take effect at once and are stored at once.
#include "flow/game_manager.h"
#include "flow/interface_visibility.h"
#include "flow/stored_progress.h"
#include "platform/canvas/image.h"
#include "platform/core/engine.h"
#include "platform/services/publisher_sdk.h"
#include "platform/store/settings_store.h"

namespace ballroute {

void GameManager::ShowHapticButtons() {
    SetShown(vibrateButton, sound.enableHaptic);
    SetShown(noVibrateButton, !sound.enableHaptic);
}

void GameManager::ShowAudioButtons() {
    SetShown(audioButton, sound.enableAudio);
    SetShown(noAudioButton, !sound.enableAudio);
}

void GameManager::OnSettingsButtonPressed() {
    PlaySound(SoundType::UiButtonPressed);
    popupOpen = true;
    ShowHapticButtons();
    ShowAudioButtons();
    SetShown(panelSettings, true);
    SetShown(tutorialHand, false);
    engine().clock().SetTimeScale(0.0f);
}

void GameManager::OnSettingsCloseButtonPressed() {
    // Back to 1, not to what ran before: nothing else runs the game at another speed while the
    // panel can be opened.
    engine().clock().SetTimeScale(1.0f);
    PlaySound(SoundType::UiButtonPressed);
    SetShown(panelSettings, false);
    popupOpen = false;
}

void GameManager::OnVibrateButtonPressed() {
    PlaySound(SoundType::UiButtonPressed);
    stored::WriteFlag(settings(), stored::kHapticsEnabled, false);
    sound.enableHaptic = false;
    ShowHapticButtons();
}

void GameManager::OnNoVibrateButtonPressed() {
    PlaySound(SoundType::UiButtonPressed);
    stored::WriteFlag(settings(), stored::kHapticsEnabled, true);
    sound.enableHaptic = true;
    ShowHapticButtons();
}

void GameManager::OnAudioOnButtonPressed() {
    PlaySound(SoundType::UiButtonPressed);
    stored::WriteFlag(settings(), stored::kAudioEnabled, false);
    sound.enableAudio = false;
    ShowAudioButtons();
}

void GameManager::OnAudioOffButtonPressed() {
    PlaySound(SoundType::UiButtonPressed);
    stored::WriteFlag(settings(), stored::kAudioEnabled, true);
    sound.enableAudio = true;
    ShowAudioButtons();
}

void GameManager::OnPrivacyButtonPressed() {
    PlaySound(SoundType::UiButtonPressed);
    publisherSdk().OpenPrivacyPolicy();
}

}  // namespace ballroute
