/*
 * Makes the game manager known to content, first as a component type and then through the press
 * handlers of its concerns. Most handlers are a name with two member pointers, one picking the
 * concern inside GameManager and one the method to run on it. The developer panel has a single
 * method that takes a number, so a loop builds one named handler per valid number. Neither
 * function keeps state; each only fills the registry it is given.
 */
#include "flow/flow_components.h"

#include <string>

#include "flow/game_manager.h"
#include "level/level_controller.h"
#include "level/movable_part_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/canvas/button_handlers.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/text.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/resources/component_registry.h"
#include "services/android_in_app_review_controller.h"
#include "services/iron_source_controller.h"

namespace ballroute {

// One registration covers the whole flow: the concerns are plain members of GameManager, and its
// fields visitor passes the flat field names on to them.
void RegisterFlowComponents(platform::ComponentRegistry& registry) {
    registry.Register<GameManager>("GameManager");
}

void RegisterFlowButtonHandlers(platform::ButtonHandlers& handlers) {
    handlers.Register("GameManager.OnGoButtonPressed", &GameManager::play, &PlayPhase::OnGoButtonPressed);
    handlers.Register("GameManager.OnRetryLevelButtonPressed", &GameManager::play,
                      &PlayPhase::OnRetryLevelButtonPressed);
    // The string is the key that content binds by, so its spelling has to stay equal to the one in
    // the content.
    handlers.Register("GameManager.OnRestartLeveButtonPressed", &GameManager::play,
                      &PlayPhase::OnRestartLeveButtonPressed);
    handlers.Register("GameManager.OnSettingsButtonPressed", &GameManager::settingsPanel,
                      &SettingsPanel::OnSettingsButtonPressed);
    handlers.Register("GameManager.OnSettingsCloseButtonPressed", &GameManager::settingsPanel,
                      &SettingsPanel::OnSettingsCloseButtonPressed);
    handlers.Register("GameManager.OnVibrateButtonPressed", &GameManager::settingsPanel,
                      &SettingsPanel::OnVibrateButtonPressed);
    handlers.Register("GameManager.OnNoVibrateButtonPressed", &GameManager::settingsPanel,
                      &SettingsPanel::OnNoVibrateButtonPressed);
    handlers.Register("GameManager.OnAudioOnButtonPressed", &GameManager::settingsPanel,
                      &SettingsPanel::OnAudioOnButtonPressed);
    handlers.Register("GameManager.OnAudioOffButtonPressed", &GameManager::settingsPanel,
                      &SettingsPanel::OnAudioOffButtonPressed);
    handlers.Register("GameManager.OnPrivacyButtonPressed", &GameManager::settingsPanel,
                      &SettingsPanel::OnPrivacyButtonPressed);
    handlers.Register("GameManager.OnNextLevelButtonPressed", &GameManager::win,
                      &WinSequence::OnNextLevelButtonPressed);
    handlers.Register("GameManager.OnDoubleCoinsOnWinButtonPressed", &GameManager::win,
                      &WinSequence::OnDoubleCoinsOnWinButtonPressed);
    handlers.Register("GameManager.OnSkipLevelButtonPressed", &GameManager::rewards,
                      &RewardVideos::OnSkipLevelButtonPressed);
    handlers.Register("GameManager.OnShowDxUiTapStarted", &GameManager::developerPanel,
                      &DeveloperPanel::OnShowDxUiTapStarted);
    handlers.Register("GameManager.OnShowDxUiTapEnded", &GameManager::developerPanel,
                      &DeveloperPanel::OnShowDxUiTapEnded);
    // One handler per function of the developer panel, named with its number.
    for (int function = 0; function <= DeveloperPanel::kCloseFunction; ++function) {
        // The loop's range includes kCloseFunction, but numbers within it need not all be in use;
        // those that IsFunction rejects get no handler name.
        if (!DeveloperPanel::IsFunction(function)) continue;
        // The number is captured by value because the press comes long after the loop has ended.
        // For function 3, if valid, the name is "GameManager.DoDxUIFunction3".
        handlers.Register("GameManager.DoDxUIFunction" + std::to_string(function),
                          [function](platform::Button& pressed) {
                              // The manager is looked up at press time in the pressed button's own
                              // scene, so no pointer outlives a scene. Without a manager there the
                              // press does nothing.
                              if (auto* game = pressed.gameObject().scene().FindObjectOfType<GameManager>())
                                  game->developerPanel.DoDxUIFunction(function);
                          });
    }
}

}  // namespace ballroute
