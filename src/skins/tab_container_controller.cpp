/*
 * Keeps the row's active tab and passes every change on to the game. No index is stored: the state
 * lives in each tab's buttonSelected flag and is found again by scanning. Until InitTabs has set
 * gameManager, tabs still change their look but no rebind is requested.
 */
#include "skins/tab_container_controller.h"

#include "platform/core/engine.h"
#include "shared/find_game_host.h"
#include "skins/skin_shop_host.h"
#include "skins/tab_controller.h"

namespace ballroute {

void TabContainerController::InitTabs() {
    gameManager = FindGameHost<SkinShopHost>(engine().scene());
    SelectTab(0);
}

void TabContainerController::SelectTab(int index) {
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        if (!tabs[i]) continue;
        // Written directly, not through the tab's SelectTab, so setting the tab that is already
        // active still redraws and rebinds.
        tabs[i]->buttonSelected = static_cast<int>(i) == index;
        tabs[i]->UpdateButtonUI();
    }
    DoSelectedTabAction();
}

int TabContainerController::GetActiveSkinTabIndex() const {
    int active = 0;
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i] && tabs[i]->buttonSelected) active = static_cast<int>(i);
    return active;
}

void TabContainerController::OnTabSelected(TabController& tab) {
    const int before = GetActiveSkinTabIndex();
    bool activated = false;
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        if (!tabs[i]) continue;
        if (tabs[i].get() != &tab) {
            if (tabs[i]->buttonSelected) tabs[i]->UnselectTab(false);
        } else if (static_cast<int>(i) != before) {
            // The first false keeps this from being a user press, which would call back into
            // OnTabSelected without end.
            tabs[i]->SelectTab(false, false);
            activated = true;
        }
    }
    if (!activated) return;
    if (gameManager) gameManager->PlaySound(SoundType::UiButtonPressed);
    DoSelectedTabAction();
}

void TabContainerController::DoSelectedTabAction() {
    if (gameManager) gameManager->OnSkinTabSelected();
}

}  // namespace ballroute
