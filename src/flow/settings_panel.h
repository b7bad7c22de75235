// The settings panel: it stops game time while open and keeps the sound and haptics switches,
// which take effect at once and are stored at once.
#pragma once

#include "flow/game_concern.h"
#include "platform/core/handle.h"

namespace platform {
class GameObject;
class Image;
}  // namespace platform

namespace ballroute {

class SettingsPanel final : public GameConcern {
public:
    using GameConcern::GameConcern;

    platform::Ref<platform::GameObject> panelSettings;
    platform::Ref<platform::Image> vibrateButton;
    platform::Ref<platform::Image> noVibrateButton;
    platform::Ref<platform::Image> audioButton;
    platform::Ref<platform::Image> noAudioButton;

    // Run-time state, not content.
    bool popupOpen = false;

    template <class V>
    void fields(V& v) {
        v("panelSettings", panelSettings);
        v("vibrateButton", vibrateButton);
        v("noVibrateButton", noVibrateButton);
        v("audioButton", audioButton);
        v("noAudioButton", noAudioButton);
    }

    // The panel's buttons.
    void OnSettingsButtonPressed();
    void OnSettingsCloseButtonPressed();
    void OnVibrateButtonPressed();
    void OnNoVibrateButtonPressed();
    void OnAudioOnButtonPressed();
    void OnAudioOffButtonPressed();
    void OnPrivacyButtonPressed();

private:
    void ShowHapticButtons();
    void ShowAudioButtons();
};

}  // namespace ballroute
