// The hidden developer panel: held for 8 s, the hidden control of the settings panel opens it.
// Its buttons inspect and change a few run-time settings (frame rate, physics step, ball mass,
// level progression, tutorials, auto-complete, the end-sequence cadence, themes), skip the level
// or erase all stored progress. The switches are not stored: the next start-up forces its own.
#pragma once

#include <string>
#include <vector>

#include "flow/game_concern.h"
#include "platform/core/handle.h"

namespace platform {
class GameObject;
class Image;
class Text;
}  // namespace platform

namespace ballroute {

class DeveloperPanel final : public GameConcern {
public:
    using GameConcern::GameConcern;

    // The function numbers the panel's buttons call.
    static constexpr int kCloseFunction = 100;

    platform::Ref<platform::GameObject> panelDx;
    std::vector<platform::Ref<platform::Text>> dxUiLabels;
    std::vector<platform::Ref<platform::Image>> dxUiButtons;
    // The value shown on each button, by function number.
    std::vector<platform::Ref<platform::Text>> dxUiButtonTexts;

    template <class V>
    void fields(V& v) {
        v("panelDx", panelDx);
        v("dxUiLabels", dxUiLabels);
        v("dxUiButtons", dxUiButtons);
        v("dxUiButtonTexts", dxUiButtonTexts);
    }

    // The hidden control: pressed, then released.
    void OnShowDxUiTapStarted();
    void OnShowDxUiTapEnded();
    // Unknown numbers do nothing but say so in the developer log.
    void DoDxUIFunction(int functionID);
    static bool IsFunction(int functionID);
    void Hide();

private:
    void ShowDxUI();
    void ShowValue(int index, const std::string& value);
    void ShowFlag(int index, bool value);
    void ShowBallMass();
    void Reload();

    // Scene time of the press; 0 while the control is not held.
    double showDxUiTapStartTime_ = 0.0;
    float showDxUiTapDuration_ = 8.0f;
};

}  // namespace ballroute
