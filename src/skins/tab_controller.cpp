/*
 * Holds one tab's active flag and paints its parts from it. A press does not change the flag here:
 * it goes to the container, which unselects the other tabs and then calls SelectTab back with
 * isUserInteraction false.
 */
#include "skins/tab_controller.h"

#include "platform/canvas/image.h"
#include "platform/canvas/shadow.h"
#include "platform/canvas/text.h"
#include "platform/core/game_object.h"
#include "skins/tab_container_controller.h"

namespace ballroute {

void TabController::OnUserSelectedTab() { SelectTab(true, false); }

void TabController::SelectTab(bool isUserInteraction, bool force) {
    // Pressing the tab that is already active stops here, so there is no click sound and no
    // rebind.
    if (buttonSelected && !force) return;
    if (isUserInteraction) {
        if (container) container->OnTabSelected(*this);
        return;
    }
    buttonSelected = true;
    UpdateButtonUI();
}

void TabController::UnselectTab(bool force) {
    if (!buttonSelected && !force) return;
    buttonSelected = false;
    UpdateButtonUI();
}

void TabController::UpdateButtonUI() {
    // Each reference is checked separately, so a tab without an icon or text still paints the
    // rest.
    if (tabButton) {
        tabButton->color = buttonSelected ? buttonActiveColor : buttonInactiveColor;
        if (auto* shadow = tabButton->gameObject().GetComponent<platform::Shadow>())
            shadow->effectColor = buttonSelected ? outlineActiveColor : outlineInactiveColor;
    }
    if (text) text->color = buttonSelected ? textActiveColor : textInactiveColor;
    if (buttonImage) buttonImage->color.a = buttonSelected ? 1.0f : inactiveAlpha;
}

}  // namespace ballroute
